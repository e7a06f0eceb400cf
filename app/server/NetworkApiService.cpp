// SPDX-License-Identifier: Apache-2.0
#include "server/NetworkApiService.h"

#include "server/AppException.h"
#include "server/ServiceTls.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

namespace {

using namespace std::string_view_literals;

// Registered names of the two sets decoded on their own; every other set is
// read as Latin-1, as is an answer without a charset unless it is JSON.
constexpr std::array utf8Names{
    "utf-8"sv,         "utf8"sv,          "csutf8"sv,         "unicode-1-1-utf-8"sv,
    "unicode11utf8"sv, "unicode20utf8"sv, "x-unicode20utf8"sv};
// isOneOf() compares exactly and charsetOf() returns lower case, so entries in both tables must be
// lower case to match.
constexpr std::array asciiNames{"us-ascii"sv,       "ascii"sv,    "ansi_x3.4-1968"sv,
                                "ansi_x3.4-1986"sv, "iso-ir-6"sv, "iso_646.irv:1991"sv,
                                "iso646-us"sv,      "us"sv,       "ibm367"sv,
                                "cp367"sv,          "csascii"sv};

template <std::size_t N>
bool isOneOf(const QByteArray &name, const std::array<std::string_view, N> &names)
{
    const std::string_view view(name.constData(), std::size_t(name.size()));
    return std::find(names.begin(), names.end(), view) != names.end();
}

// The charset parameter of a Content-Type value, lower case, or empty.
QByteArray charsetOf(const QByteArray &contentType)
{
    const QList<QByteArray> parts = contentType.split(';');
    // Part 0 is the media type, so the search starts at 1; the first charset parameter wins. The
    // value `Text/Plain; Charset="UTF-8"` gives "utf-8".
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const qsizetype equals = parts[i].indexOf('=');
        if (equals < 0 || parts[i].left(equals).trimmed().toLower() != "charset")
            continue;
        QByteArray value = parts[i].mid(equals + 1).trimmed();
        // The size check keeps a lone quote from counting as both the opening and the closing one.
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value.toLower();
    }
    return {};
}

// JSON is UTF-8 by its own definition: application/json and the +json types.
bool isJsonMediaType(const QByteArray &contentType)
{
    // split() yields at least one part even for an empty header, so constFirst() has an element to
    // return.
    const QByteArray type = contentType.split(';').constFirst().trimmed().toLower();
    return type == "application/json" || type.endsWith("+json");
}

// Parses exactly one JSON value of any type. Qt's parser takes only arrays
// and objects at the top, so the text is parsed as the only element of an
// array.
QJsonValue parseJson(const QString &text)
{
    const QByteArray wrapped = '[' + text.toUtf8() + ']';
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(wrapped, &error);
    if (error.error != QJsonParseError::NoError) {
        // The parser counts from the added '[', hence the minus one; the upper bound is the text's
        // own length, so an error at the added ']' stays in range. Five bytes of text wrap to
        // seven, and a reported offset of 7 becomes 5. The bytes counted are those of the UTF-8
        // form, which can differ from the received body.
        const qsizetype offset =
            qBound(qsizetype(0), qsizetype(error.offset) - 1, wrapped.size() - 2);
        throw AnswerFormatException(QStringLiteral("The answer is not valid JSON: %1 at byte %2")
                                        .arg(error.errorString())
                                        .arg(offset)
                                        .toStdString());
    }
    const QJsonArray items = document.array();
    // The wrapping lets two cases through the parser that are not one value: blank text becomes an
    // empty array, and "1,2" becomes an array of two.
    if (items.size() != 1)
        throw AnswerFormatException(items.isEmpty() ? "The answer is empty, not JSON"
                                                    : "The answer holds more than one JSON value");
    return items.first();
}

// Picks the errors that outcome() reports as "No Internet Connection". All of them also satisfy
// isTransferError(), so this test has to come first. A connection closed by the remote host is not
// among them and ends as a TransportException.
bool isSocketLevel(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
        return true;
    default:
        return false;
    }
}

// Network layer (1-99) and proxy (101-199) errors: the answer, if any, is not
// to be judged by its status.
bool isTransferError(QNetworkReply::NetworkError error)
{
    // Qt reports HTTP statuses such as 404 and 500 as errors from 201 up. Those stay outside this
    // range, so returnResponse() can judge them by status.
    return error > 0 && error < 200;
}

// One GET in flight, deleting itself once the future is settled. Without a
// shared manager it makes its own, so no connection or TLS session is shared
// between requests. A shared manager that goes first takes the reply with it:
// the request then fails.
class PendingGet : public QObject {
  public:
    PendingGet(const QUrl &url, std::chrono::milliseconds deadline, qint64 maxAnswerBytes,
               QNetworkAccessManager *shared)
        : QObject(QCoreApplication::instance()), deadline_(deadline),
          maxAnswerBytes_(maxAnswerBytes)
    {
        // The promise is finished in one of two places: settle(), or the destroyed handler below
        // when the reply goes first.
        promise_.start();
        QNetworkRequest request(url);
        request.setSslConfiguration(serviceSslConfiguration());
        // A 3xx answer therefore arrives like any other, and returnResponse() turns it into a
        // FetchDataException with its status code.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        if (!shared)
            ownManager_ = std::make_unique<QNetworkAccessManager>();
        reply_ = (shared ? shared : ownManager_.get())->get(request);
        connect(reply_, &QObject::destroyed, this, [this] {
            if (settled_)
                return;
            // The timer must stop here, because its timeout would call abort() on a reply that no
            // longer exists.
            timer_.stop();
            settled_ = true;
            promise_.setException(std::make_exception_ptr(
                TransportException("The request was cancelled before its answer")));
            promise_.finish();
            deleteLater();
        });
        // A declared length above the limit ends the request without waiting for the body.
        connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
            const QVariant declared = reply_->header(QNetworkRequest::ContentLengthHeader);
            if (declared.isValid() && declared.toLongLong() > maxAnswerBytes_)
                abortFor(Abort::TooLarge);
        });
        // Catches answers whose length header is absent or too small. A body of exactly
        // maxAnswerBytes_ still passes.
        connect(reply_, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
            if (received > maxAnswerBytes_)
                abortFor(Abort::TooLarge);
        });
        connect(reply_, &QNetworkReply::finished, this, &PendingGet::settle);
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, [this] { abortFor(Abort::TimedOut); });
        // Started once and not restarted on progress, so a slow but steady download also runs into
        // the deadline.
        timer_.start(deadline);
    }

    QFuture<HttpAnswer> future() { return promise_.future(); }

  private:
    enum class Abort { None, TimedOut, TooLarge };

    // The first reason wins. It is stored before abort(), because abort() makes the reply emit
    // finished(), and settle() may then run and read abort_ before the call returns.
    void abortFor(Abort reason)
    {
        if (abort_ != Abort::None)
            return;
        abort_ = reason;
        reply_->abort();
    }

    // Carries the result or the exception of outcome() into the future, so that nothing is thrown
    // out of a slot into the event loop.
    void settle()
    {
        timer_.stop();
        // Tells the destroyed handler that the promise is already dealt with when the reply is
        // deleted later.
        settled_ = true;
        try {
            promise_.addResult(outcome());
        } catch (...) {
            promise_.setException(std::current_exception());
        }
        promise_.finish();
        // An own manager takes its reply along when this object is deleted. Under a shared
        // manager, finished replies would pile up for as long as that manager lives. Deletion is
        // deferred because the reply is still emitting its signal.
        if (!ownManager_)
            reply_->deleteLater();
        deleteLater();
    }

    // Checks abort_ before the reply's error, since an aborted reply carries a cancellation error
    // that would otherwise come out as a TransportException.
    HttpAnswer outcome()
    {
        switch (abort_) {
        case Abort::TimedOut:
            // The deadline is shown in seconds: 10000 ms reads "10 s" and 1500 ms reads "1.5 s".
            throw RequestTimeoutException(QStringLiteral("No complete answer from %1 within %2 s")
                                              .arg(reply_->url().host())
                                              .arg(double(deadline_.count()) / 1000.0)
                                              .toStdString());
        case Abort::TooLarge:
            throw AnswerTooLargeException(QStringLiteral("The answer is larger than %1 bytes")
                                              .arg(maxAnswerBytes_)
                                              .toStdString());
        case Abort::None:
            break;
        }
        const QNetworkReply::NetworkError error = reply_->error();
        if (isSocketLevel(error))
            throw FetchDataException(QStringLiteral("No Internet Connection"));
        const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Errors above the transfer range can also lack an HTTP status, for example an unknown URL
        // scheme; without a status there is no answer to judge.
        if (isTransferError(error) || !status.isValid())
            throw TransportException(reply_->errorString().toStdString());
        return {status.toInt(), reply_->rawHeader("Content-Type"), reply_->readAll()};
    }

    std::chrono::milliseconds deadline_;
    qint64 maxAnswerBytes_;
    QPromise<HttpAnswer> promise_;
    // Null when the caller shares a manager; settle() uses this to decide who disposes of the
    // reply.
    std::unique_ptr<QNetworkAccessManager> ownManager_;
    QNetworkReply *reply_ = nullptr; // owned by its manager
    QTimer timer_;
    Abort abort_ = Abort::None;
    bool settled_ = false;
};

} // namespace

NetworkApiService::NetworkApiService(std::chrono::milliseconds deadline, qint64 maxAnswerBytes,
                                     QNetworkAccessManager *sharedManager)
    : deadline_(deadline), maxAnswerBytes_(maxAnswerBytes), sharedManager_(sharedManager)
{
}

QFuture<QJsonValue> NetworkApiService::getApiResponse(const QString &url)
{
    // An exception from returnResponse() fails the returned future; a failed getAnswer() skips
    // this step and passes its exception on. The lambda captures nothing, so the service need not
    // outlive the request.
    return getAnswer(url).then([](const HttpAnswer &answer) { return returnResponse(answer); });
}

QFuture<HttpAnswer> NetworkApiService::getAnswer(const QString &url)
{
    // The request deletes itself and holds copies of the deadline, the limit and the manager
    // pointer, so this service may be destroyed while it runs.
    auto *request = new PendingGet(QUrl(url), deadline_, maxAnswerBytes_, sharedManager_);
    return request->future();
}

QJsonValue NetworkApiService::returnResponse(const HttpAnswer &answer)
{
    // In the cases that decode the body, bytes invalid in its character set throw
    // AnswerFormatException in place of the exception for the status.
    switch (answer.statusCode) {
    case 200:
    case 201:
        return parseJson(decodeBody(answer.body, answer.contentType));
    case 400:
        throw BadRequestException(decodeBody(answer.body, answer.contentType));
    case 404:
        throw UnauthorisedException(decodeBody(answer.body, answer.contentType));
    case 500:
        throw InternalServerException(decodeBody(answer.body, answer.contentType));
    default:
        throw FetchDataException(
            QStringLiteral("Error accrued while communicating with server: with status code") +
            QString::number(answer.statusCode));
    }
}

QString NetworkApiService::decodeBody(const QByteArray &body, const QByteArray &contentType)
{
    const QByteArray charset = charsetOf(contentType);
    // A named charset takes precedence over the JSON rule: "application/json; charset=iso-8859-1"
    // is read as Latin-1.
    if (isOneOf(charset, utf8Names) || (charset.isEmpty() && isJsonMediaType(contentType))) {
        // Stateless: the body is complete, so a sequence cut off at its end is an error.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decoder.decode(body);
        if (decoder.hasError())
            throw AnswerFormatException("The answer is not valid UTF-8");
        return text;
    }
    if (isOneOf(charset, asciiNames)) {
        // char may be signed, in which case byte 0xE9 would be negative and slip past the
        // comparison without the cast.
        const auto wide =
            std::find_if(body.begin(), body.end(), [](char c) { return uchar(c) > 0x7F; });
        if (wide != body.end())
            throw AnswerFormatException(
                QStringLiteral("The answer is not valid US-ASCII (byte 0x%1 at %2)")
                    .arg(uchar(*wide), 2, 16, QLatin1Char('0'))
                    .arg(wide - body.begin())
                    .toStdString());
        return QString::fromLatin1(body);
    }
    // Latin-1 gives each byte a character, so this path has no decoding error to report.
    return QString::fromLatin1(body);
}
