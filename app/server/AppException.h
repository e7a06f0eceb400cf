// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

// The failures of the catalogue client. what() is the string form in UTF-8,
// so a caller can show any of them through std::exception alone.

// The answers the client maps to a fixed kind. The string form is the prefix
// directly followed by the message, with nothing between them.
class AppException : public std::exception {
  public:
    AppException(QString prefix, QString message);

    const QString &prefix() const { return prefix_; }
    const QString &message() const { return message_; }
    QString toString() const { return prefix_ + message_; }
    const char *what() const noexcept override { return what_.constData(); }

  private:
    QString prefix_;
    QString message_;
    QByteArray what_;
};

// No connection (the request never reached a server), or a status the other
// kinds do not cover.
class FetchDataException : public AppException {
  public:
    explicit FetchDataException(const QString &message);
};

// Status 400.
class BadRequestException : public AppException {
  public:
    explicit BadRequestException(const QString &message);
};

// Status 404.
class UnauthorisedException : public AppException {
  public:
    explicit UnauthorisedException(const QString &message);
};

// Status 500.
class InternalServerException : public AppException {
  public:
    explicit InternalServerException(const QString &message);
};

// The failures below are not mapped; they reach the caller as they are.

// The complete answer did not arrive within the deadline.
class RequestTimeoutException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The answer's bytes are not valid in its character set, or its text is not
// one JSON value.
class AnswerFormatException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The answer is larger than the client accepts.
class AnswerTooLargeException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Any other failure of the transfer: the secure connection could not be
// established (an untrusted or mismatched certificate), an unusable address,
// a broken connection.
class TransportException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
