// SPDX-License-Identifier: Apache-2.0
#include "documents/DocumentConversion.h"

#include "documents/DocumentLog.h"
#include "server/ServiceTls.h"
#include "shell/WholeFileWrite.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <QTimer>
#include <QUrl>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace document_conversion {
namespace {

using Kind = ConversionError::Kind;

// The file name as a quoted-string of a Content-Disposition header.
QByteArray quotedFileName(const QString &path)
{
    QByteArray name = QFileInfo(path).fileName().toUtf8();
    // Backslashes are doubled first; done after the quotes, this would double the ones just added.
    // A file named a"b.doc goes out as "a\"b.doc". Line breaks are dropped because they would end
    // the header line.
    name.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', "").replace('\n', "");
    return '"' + name + '"';
}

// An address or a message holding one, short enough for a log line or a
// toast: a service may answer with a link of megabytes.
QString shortened(const QString &text)
{
    constexpr qsizetype kShown = 120;
    if (text.size() <= kShown)
        return text;
    // Gives the full length next to the cut text, so a text of 5000 characters ends in "… (5000
    // characters)".
    return text.left(kShown) + QStringLiteral("… (%1 characters)").arg(text.size());
}

// The converted document is fetched only from the service that converted it.
bool sameServer(const QUrl &link, const QUrl &service)
{
    // A missing port counts as 443, so addresses with and without ":443" match. The scheme is not
    // compared here; uploaded() has already insisted on https for the link.
    return link.host().compare(service.host(), Qt::CaseInsensitive) == 0 &&
           link.port(443) == service.port(443);
}

QNetworkRequest serviceRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setSslConfiguration(serviceSslConfiguration());
    // Redirects are not followed: a 3xx status comes back as the answer and fails the check for
    // 200. Following one could lead the download away from the server that sameServer() approved.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    return request;
}

// One conversion in flight; owns its network manager and deletes itself
// once the future is settled.
class Conversion : public QObject {
  public:
    // A child of the application object, so a conversion still running at exit is destroyed with
    // it. The promise starts here, which lets future() be handed out before any work is done.
    Conversion(QString uploadUrl, QString destination, Limits limits)
        : QObject(QCoreApplication::instance()), uploadUrl_(std::move(uploadUrl)),
          destination_(std::move(destination)), limits_(limits)
    {
        promise_.start();
        deadline_.setSingleShot(true);
        connect(&deadline_, &QTimer::timeout, this, [this] {
            // Set before abort(), which makes the reply finish: the finished handler has to see
            // the flag to tell a timeout from a broken connection.
            timedOut_ = true;
            if (reply_)
                reply_->abort();
        });
    }

    QFuture<QString> future() { return promise_.future(); }

    // Sends the document as one form part and gathers the answer in memory; uploaded() takes over
    // when the reply finishes.
    void upload(const QString &documentPath, const QByteArray &bytes)
    {
        // Written out by hand: the body is exactly one part, and the request
        // carries no header beyond the content type and length.
        const QByteArray boundary =
            "ovrinta-" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
        QByteArray body =
            "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=" +
            quotedFileName(documentPath) + "\r\nContent-Type: application/octet-stream\r\n\r\n";
        body += bytes;
        // The closing boundary ends in two more dashes, which tells the server that no part
        // follows.
        body += "\r\n--" + boundary + "--\r\n";
        QNetworkRequest request = serviceRequest(QUrl(uploadUrl_));
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArray("multipart/form-data; boundary=") + boundary);
        start(manager_.post(request, body), limits_.uploadDeadline, limits_.maxAnswerBytes);
        // start() aborts the reply once it passes maxAnswerBytes, which keeps this buffer from
        // growing without limit.
        connect(reply_, &QNetworkReply::readyRead, this, [this] { answer_ += reply_->readAll(); });
        connect(reply_, &QNetworkReply::finished, this, &Conversion::uploaded);
    }

    void fail(Kind kind, const QString &what, UserFileContent file = {})
    {
        settle(ConversionError(kind, what.toStdString(), std::move(file)));
    }

    // The one way to fail. Only the first call counts, since a promise can be settled once;
    // deleteLater() lets the handler that is running finish before the object goes.
    void settle(const ConversionError &error)
    {
        if (settled_)
            return;
        settled_ = true;
        deadline_.stop();
        target_.reset(); // the old document stays; the partial download goes
        promise_.setException(std::make_exception_ptr(error));
        promise_.finish();
        deleteLater();
    }

  private:
    // Sets up either transfer with its own deadline and size limit. The flags are cleared because
    // the download uses them again after the upload.
    void start(QNetworkReply *reply, std::chrono::milliseconds deadline, qint64 maxBytes)
    {
        reply_ = reply;
        // Ties the reply's lifetime to this object instead of the network manager that created it.
        reply_->setParent(this);
        timedOut_ = false;
        tooLarge_ = false;
        // Counts what really arrives, for answers that declare no length or a false one. Exactly
        // maxBytes is still allowed.
        connect(reply_, &QNetworkReply::downloadProgress, this,
                [this, maxBytes](qint64 received, qint64) {
                    if (received > maxBytes && !tooLarge_) {
                        tooLarge_ = true;
                        reply_->abort();
                    }
                });
        connect(reply_, &QNetworkReply::metaDataChanged, this, [this, maxBytes] {
            const QVariant declared = reply_->header(QNetworkRequest::ContentLengthHeader);
            // Refuses a body declared too large as soon as its headers arrive, without waiting for
            // the bytes.
            if (declared.isValid() && declared.toLongLong() > maxBytes && !tooLarge_) {
                tooLarge_ = true;
                reply_->abort();
            }
        });
        deadline_.start(deadline);
    }

    // A failure of the transfer itself, or false when the answer arrived.
    bool failedTransfer(Kind tooLargeKind)
    {
        // The flags are looked at before the reply's own error, because abort() leaves only a
        // general "cancelled" error that would be reported as a network failure.
        if (timedOut_) {
            fail(Kind::TimedOut, QStringLiteral("No complete answer from %1 in time")
                                     .arg(shortened(reply_->url().toString())));
            return true;
        }
        if (tooLarge_) {
            fail(tooLargeKind, QStringLiteral("The answer from %1 is too large")
                                   .arg(shortened(reply_->url().toString())));
            return true;
        }
        const QNetworkReply::NetworkError error = reply_->error();
        // Qt numbers connection errors below 100 and proxy errors from 101 to 199. Errors drawn
        // from an HTTP status start at 201 and are left to the caller, which looks at the status.
        if (error > 0 && error < 200) { // network and proxy errors: no whole answer
            fail(Kind::Network, shortened(reply_->errorString()));
            return true;
        }
        return false;
    }

    void uploaded()
    {
        deadline_.stop();
        // A refusal may come before the whole upload was read, with the
        // connection closed after it: its status is the answer.
        const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Status 0 means that no HTTP answer came, so it is not a refusal and failedTransfer()
        // gets to name the cause. A 413 with a dropped connection is reported as 413.
        const bool refused = status != 0 && status != 200;
        if (!refused && failedTransfer(Kind::BadAnswer))
            return;
        if (status != 200) {
            qCWarning(lcDocuments).noquote() << "Upload failed Server error";
            settle(ConversionError::rejected(
                status,
                QStringLiteral("The conversion service answered %1").arg(status).toStdString()));
            return;
        }
        qCDebug(lcDocuments).noquote() << "Uploaded successfully";
        QJsonParseError parseError{};
        const QJsonDocument answer = QJsonDocument::fromJson(answer_, &parseError);
        if (parseError.error != QJsonParseError::NoError || !answer.isObject()) {
            fail(Kind::BadAnswer, QStringLiteral("The conversion service's answer is not a JSON "
                                                 "object"));
            return;
        }
        // The key is matched to the letter, with its colon and trailing space. A missing key gives
        // an undefined value, which fails the string test just as null does.
        const QJsonValue link = answer.object().value(QStringLiteral("link: "));
        if (!link.isString()) {
            qCWarning(lcDocuments).noquote() << "The link key does not exist or is null";
            fail(Kind::NoLink, QStringLiteral("The link key does not exist or is null"));
            return;
        }
        // Strict parsing makes a malformed address invalid instead of quietly repairing it.
        const QUrl url(link.toString(), QUrl::StrictMode);
        if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
            fail(Kind::LinkNotHttps,
                 QStringLiteral("The converted document's address is not https: %1")
                     .arg(shortened(link.toString())));
            return;
        }
        // Runs after the https check and before any request, so nothing is sent to an address that
        // fails either one.
        if (!sameServer(url, QUrl(uploadUrl_))) {
            fail(Kind::LinkElsewhere,
                 QStringLiteral("The converted document's address is on another server: %1")
                     .arg(shortened(link.toString())));
            return;
        }
        download(url);
    }

    void download(const QUrl &url)
    {
        // Opened before the request, so a destination that cannot be written fails without
        // downloading anything.
        target_ = std::make_unique<WholeFileWriter>(destination_);
        if (const QString problem = target_->open(); !problem.isEmpty()) {
            fail(Kind::WriteFailed, problem);
            return;
        }
        // The upload's reply is done with, but its finished signal is still being handled, so it
        // may only be deleted later. start() then points reply_ at the download.
        reply_->deleteLater();
        start(manager_.get(serviceRequest(url)), limits_.downloadDeadline, limits_.maxPdfBytes);
        connect(reply_, &QNetworkReply::readyRead, this, [this] {
            const QByteArray chunk = reply_->readAll();
            // Collects the first five bytes however they are split: chunks "%P" and "DF-1.7" leave
            // "%PDF-".
            if (head_.size() < 5)
                head_ += chunk.left(5 - head_.size());
            received_ += chunk.size();
            // After the first write error the chunks are still counted but no longer written;
            // downloaded() reports the problem.
            if (writeProblem_.isEmpty())
                writeProblem_ = target_->write(chunk);
        });
        connect(reply_, &QNetworkReply::downloadProgress, this, [](qint64 received, qint64 total) {
            qCDebug(lcDocuments).noquote()
                << "Rec: " + QString::number(received) + " , Total: " + QString::number(total);
        });
        connect(reply_, &QNetworkReply::finished, this, &Conversion::downloaded);
    }

    void downloaded()
    {
        deadline_.stop();
        const QVariant declared = reply_->header(QNetworkRequest::ContentLengthHeader);
        // Comes before failedTransfer() so that a connection lost partway is reported with its
        // byte counts. Timeouts and oversized files are left out here and keep their own kinds.
        if (!timedOut_ && !tooLarge_ && reply_->error() != QNetworkReply::NoError &&
            declared.isValid() && received_ < declared.toLongLong()) {
            fail(Kind::DownloadIncomplete,
                 QStringLiteral("The download ended after %1 of %2 bytes: %3")
                     .arg(received_)
                     .arg(declared.toLongLong())
                     .arg(shortened(reply_->errorString())));
            return;
        }
        if (failedTransfer(Kind::DownloadTooLarge))
            return;
        const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // The status must be exactly 200, so a redirect or an error page is not taken for the
        // document.
        if (status != 200 || reply_->error() != QNetworkReply::NoError) {
            fail(Kind::Network, QStringLiteral("The download answered %1 %2")
                                    .arg(status)
                                    .arg(shortened(reply_->errorString())));
            return;
        }
        // Catches a shortfall that raised no error: 900 bytes received of 1000 declared is still
        // incomplete.
        if (declared.isValid() && declared.toLongLong() != received_) {
            fail(Kind::DownloadIncomplete, QStringLiteral("The download ended after %1 of %2 bytes")
                                               .arg(received_)
                                               .arg(declared.toLongLong()));
            return;
        }
        if (head_ != "%PDF-") {
            fail(Kind::NotPdf, QStringLiteral("The downloaded file is not a PDF"));
            return;
        }
        // Commits last, after the length and the "%PDF-" start have been checked and only if each
        // write succeeded, so a failed download does not replace the old document.
        if (writeProblem_.isEmpty())
            writeProblem_ = target_->commit();
        if (!writeProblem_.isEmpty()) {
            fail(Kind::WriteFailed, writeProblem_);
            return;
        }
        // Marks the promise as used, so a late fail() does nothing.
        settled_ = true;
        promise_.addResult(destination_);
        promise_.finish();
        deleteLater();
    }

    QString uploadUrl_;
    QString destination_;
    Limits limits_;
    QPromise<QString> promise_;
    QNetworkAccessManager manager_;
    QNetworkReply *reply_ = nullptr;
    QTimer deadline_;
    QByteArray answer_;
    std::unique_ptr<WholeFileWriter> target_;
    QByteArray head_;
    qint64 received_ = 0;
    bool timedOut_ = false;
    bool tooLarge_ = false;
    QString writeProblem_;
    bool settled_ = false;
};

} // namespace

// Returns at once; every failure arrives through the future. The file is read on a worker, and the
// continuation runs in the conversion's thread, where its network objects live. The upload
// deadline starts only with the request, so reading time does not count.
QFuture<QString> convert(const QString &documentPath, const QString &uploadUrl,
                         const QString &destination, const Limits &limits)
{
    auto *conversion = new Conversion(uploadUrl, destination, limits);
    QFuture<QString> result = conversion->future();
    const qint64 cap = limits.maxDocumentBytes;
    QtConcurrent::run([documentPath, cap] {
        return readUserFile(documentPath, cap);
    }).then(conversion, [conversion, documentPath](const UserFileContent &content) {
        if (!content.ok()) {
            // fail() also makes the conversion delete itself, so nothing may use it after this
            // call.
            conversion->fail(Kind::File, userFileErrorMessage(documentPath, content), content);
            return;
        }
        conversion->upload(documentPath, content.bytes);
    });
    return result;
}

} // namespace document_conversion
