// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "server/BaseApiServices.h"

#include <QByteArray>

#include <chrono>

class QNetworkAccessManager;

// One HTTP answer as the client judges it.
struct HttpAnswer {
    int statusCode = 0;
    QByteArray contentType; // the Content-Type header, empty when absent
    QByteArray body;
};

// The GET client of the catalogue service. It holds nothing between calls;
// each caller makes its own. Each request has a network access manager of its
// own unless the caller shares one (for many small requests to one host, which
// then reuse its connections). A request whose shared manager is deleted
// before the answer fails with TransportException.
//
// getApiResponse(url) sends one GET (no headers or body of its own; TLS peers
// always verified, see ServiceTls.h; redirects are not followed) and returns
// at once. The future is fulfilled on the UI thread with the answer's JSON
// value, or fails with one of these exceptions (all std::exception, whose
// what() is the string form in UTF-8):
//   - FetchDataException "No Internet Connection": no connection could be
//     made (no network, host not found, connection refused);
//   - the kinds of returnResponse() for the status of an answer;
//   - RequestTimeoutException: no complete answer within the deadline (a
//     total deadline, ten seconds unless given otherwise);
//   - AnswerFormatException: bytes invalid in the answer's character set, or
//     text that is not one JSON value;
//   - AnswerTooLargeException: an answer larger than maxAnswerBytes;
//   - TransportException: anything else (a refused certificate, an unusable
//     URL, a connection broken mid-answer).
//
// Typical use from a state object that lives for the run:
//   service.getApiResponse(AppUrl::allModelInfoUrl())
//       .then(this, [](const QJsonValue &answer) { ... })
//       .onFailed(this, [](const std::exception &failure) { ... failure.what() ... });
// The context object of then()/onFailed() must outlive the request: Qt does
// not drop a continuation whose context was deleted.
class NetworkApiService : public BaseApiServices {
  public:
    static constexpr std::chrono::milliseconds defaultDeadline{10'000};
    // Far above any catalogue; keeps a runaway answer from filling memory.
    static constexpr qint64 defaultMaxAnswerBytes = 8 * 1024 * 1024;

    explicit NetworkApiService(std::chrono::milliseconds deadline = defaultDeadline,
                               qint64 maxAnswerBytes = defaultMaxAnswerBytes,
                               QNetworkAccessManager *sharedManager = nullptr);

    QFuture<QJsonValue> getApiResponse(const QString &url) override;

    // The same GET, delivering the answer of any status as it came (for
    // bytes that are not JSON, such as pictures); the failures are those
    // above except the kinds of returnResponse().
    QFuture<HttpAnswer> getAnswer(const QString &url);

    // 200 and 201: the body decoded as text (decodeBody) and parsed as JSON.
    // 400: BadRequestException, 404: UnauthorisedException, 500:
    // InternalServerException, each with the body text as message. Any other
    // status: FetchDataException naming the status code.
    static QJsonValue returnResponse(const HttpAnswer &answer);

    // The body as text in the character set named by the Content-Type's
    // charset parameter: UTF-8 or US-ASCII when it names one of them,
    // otherwise (another set, or none) Latin-1; JSON without a charset is
    // UTF-8 (application/json, +json). Bytes the set does not allow
    // throw AnswerFormatException.
    static QString decodeBody(const QByteArray &body, const QByteArray &contentType);

  private:
    std::chrono::milliseconds deadline_;
    qint64 maxAnswerBytes_;
    QNetworkAccessManager *sharedManager_;
};
