// SPDX-License-Identifier: Apache-2.0
// The ovrinta-convert program under hostile and careless clients: chunked
// uploads over the limit, clients that send a byte now and then, converted
// PDFs nobody fetches, and the address-space cap of the converter. A small
// shell script stands in for LibreOffice: it writes a PDF that tells the
// address-space limit it ran under.

#include "support/SlowClients.h"

#include <httplib.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace {

const QString certs = QStringLiteral(TEST_CERTS_DIR);
const char *const uploadPath = "/ToPDF-API-dev/pdf/upload";

const char *const fakeOffice = R"sh(#!/bin/sh
out=""
while [ $# -gt 0 ]; do
  case "$1" in --outdir) out="$2"; shift ;; esac
  shift
done
printf '%%PDF-1.4\n%% address space %s\n' "$(ulimit -v)" > "$out/document.pdf"
)sh";

// The service with the stand-in converter; port 0 when it did not start.
int startService(QProcess &service, const QString &office, const QStringList &more = {})
{
    service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    service.start(QStringLiteral(CONVERT_PROGRAM),
                  QStringList{QStringLiteral("--cert"), certs + QStringLiteral("/trusted.pem"),
                              QStringLiteral("--key"), certs + QStringLiteral("/trusted.key"),
                              QStringLiteral("--port"), QStringLiteral("0"),
                              QStringLiteral("--soffice"), office} +
                      more);
    if (!service.waitForStarted() || !service.waitForReadyRead(10000))
        return 0;
    const auto match =
        QRegularExpression(QStringLiteral(R"(^Listening on https://127\.0\.0\.1:(\d+)/)"))
            .match(QString::fromUtf8(service.readLine()).trimmed());
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

std::unique_ptr<httplib::SSLClient> client(int port)
{
    auto made = std::make_unique<httplib::SSLClient>("127.0.0.1", port);
    made->set_ca_cert_path((certs + QStringLiteral("/trusted.pem")).toStdString());
    made->enable_server_certificate_verification(true);
    made->set_connection_timeout(30);
    made->set_read_timeout(60);
    return made;
}

// Uploads a small document; the link the service answers, or empty.
std::string upload(int port)
{
    const httplib::MultipartFormDataItems items{
        {"file", "some words", "letter.docx", "application/octet-stream"}};
    const httplib::Result result = client(port)->Post(uploadPath, items);
    if (!result || result->status != 200)
        return {};
    const auto match = QRegularExpression(QStringLiteral(R"(/files/[0-9a-f]{32}\.pdf)"))
                           .match(QString::fromStdString(result->body));
    return match.hasMatch() ? match.captured(0).toStdString() : std::string();
}

int fetchStatus(int port, const std::string &link, std::string *body = nullptr)
{
    const httplib::Result result = client(port)->Get(link);
    if (!result)
        return -1;
    if (body)
        *body = result->body;
    return result->status;
}

} // namespace

class ConvertServiceTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        QVERIFY(work_.isValid());
        office_ = work_.filePath(QStringLiteral("soffice"));
        QFile script(office_);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(fakeOffice);
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    // A chunked body announces no length: it is counted as it arrives and
    // answered 413 once it passes the limit, not buffered to its end.
    void chunkedUploadOverTheLimitIsRefusedWhileItArrives()
    {
        QProcess service;
        const int port = startService(service, office_, {QStringLiteral("--max-upload"), "1"});
        QVERIFY(port > 0);
        std::unique_ptr<QSslSocket> socket = tlsConnection(port);
        QVERIFY(socket->waitForEncrypted(10000));
        socket->write(QByteArray("POST ") + uploadPath +
                      " HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n"
                      "Content-Type: multipart/form-data; boundary=b\r\n\r\n");
        const QByteArray head("--b\r\nContent-Disposition: form-data; name=\"file\"; "
                              "filename=\"big.docx\"\r\n\r\n");
        socket->write(QByteArray::number(head.size(), 16) + "\r\n" + head + "\r\n");
        const QByteArray chunk(64 * 1024, 'x');
        qint64 sent = 0;
        const qint64 giveUp = 32 << 20;
        while (socket->bytesAvailable() == 0 && sent < giveUp &&
               socket->state() == QAbstractSocket::ConnectedState) {
            socket->write(QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n");
            sent += chunk.size();
            socket->waitForBytesWritten(1000);
            socket->waitForReadyRead(1);
        }
        QVERIFY(socket->bytesAvailable() > 0 || socket->waitForReadyRead(10000));
        const QByteArray answer = socket->readAll();
        QVERIFY2(answer.startsWith("HTTP/1.1 413 "), answer.left(200).constData());
        QVERIFY2(sent < 4 << 20, qPrintable(QStringLiteral("answered after %1 bytes").arg(sent)));
        service.terminate();
        QVERIFY(service.waitForFinished(10000));
    }

    // Clients sending a byte now and then, during the TLS handshake or in
    // their request, do not keep an upload from being converted; each is cut
    // off at its request deadline.
    void slowClientsDoNotStopTheService()
    {
        QProcess service;
        const int port =
            startService(service, office_, {QStringLiteral("--request-deadline"), "4"});
        QVERIFY(port > 0);
        const SlowClients slow(port, 10,
                               QByteArray("POST ") + uploadPath +
                                   " HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\n" +
                                   QByteArray(1000, 'x'),
                               std::chrono::milliseconds(500));
        QVERIFY(slow.opened());
        QTest::qWait(1500);

        // The upload waits on its own thread while this one keeps dribbling.
        std::future<std::string> uploaded = std::async(std::launch::async, upload, port);
        QVERIFY(QTest::qWaitFor(
            [&] { return uploaded.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            60000));
        const std::string link = uploaded.get();
        QVERIFY(!link.empty());
        QCOMPARE(fetchStatus(port, link), 200);

        QVERIFY(QTest::qWaitFor([&] { return slow.allCutOff(); }, 15000));
        service.terminate();
        QVERIFY(service.waitForFinished(10000));
    }

    // A converted PDF is served once; one nobody fetches is gone after the
    // keeping time, so they do not pile up until the disk is full.
    void convertedPdfsDoNotPileUp()
    {
        QProcess service;
        const int port = startService(service, office_, {QStringLiteral("--keep-files"), "1"});
        QVERIFY(port > 0);
        const std::string fetched = upload(port);
        QVERIFY(!fetched.empty());
        std::string pdf;
        QCOMPARE(fetchStatus(port, fetched, &pdf), 200);
        QVERIFY(pdf.rfind("%PDF-", 0) == 0);
        QCOMPARE(fetchStatus(port, fetched), 404);

        const std::string forgotten = upload(port);
        QVERIFY(!forgotten.empty());
        QTest::qWait(2500);
        QVERIFY(!upload(port).empty());
        QCOMPARE(fetchStatus(port, forgotten), 404);
        service.terminate();
        QVERIFY(service.waitForFinished(10000));
    }

    // The converter runs with its address space capped as asked.
    void converterRunsUnderTheMemoryCap()
    {
        QProcess service;
        const int port = startService(service, office_, {QStringLiteral("--memory-limit"), "300"});
        QVERIFY(port > 0);
        const std::string link = upload(port);
        QVERIFY(!link.empty());
        std::string pdf;
        QCOMPARE(fetchStatus(port, link, &pdf), 200);
        QVERIFY2(pdf.find("% address space 307200\n") != std::string::npos, pdf.c_str());
        service.terminate();
        QVERIFY(service.waitForFinished(10000));
    }

    void refusesBadLimits_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("memory too small") << QStringList{"--memory-limit", "10"};
        QTest::newRow("deadline 0") << QStringList{"--request-deadline", "0"};
        QTest::newRow("keep not a number") << QStringList{"--keep-files", "soon"};
    }

    void refusesBadLimits()
    {
        QFETCH(QStringList, arguments);
        QProcess program;
        program.start(QStringLiteral(CONVERT_PROGRAM),
                      QStringList{QStringLiteral("--cert"), certs + QStringLiteral("/trusted.pem"),
                                  QStringLiteral("--key"), certs + QStringLiteral("/trusted.key"),
                                  QStringLiteral("--port"), QStringLiteral("0")} +
                          arguments);
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitCode(), 2);
        QVERIFY(program.readAllStandardError().startsWith("ovrinta-convert: " +
                                                          arguments.first().toUtf8()));
    }

  private:
    QTemporaryDir work_;
    QString office_;
};

QTEST_GUILESS_MAIN(ConvertServiceTest)
#include "ConvertServiceTest.moc"
