// SPDX-License-Identifier: Apache-2.0
// The ovrinta-catalogue program with the sample catalogue, through the
// application's client, and its refusal of paths that leave the data folder.

#include "ClientOutcome.h"
#include "support/SlowClients.h"

#include "server/AppUrl.h"
#include "server/NetworkApiService.h"
#include "server/ServiceTls.h"

#include <httplib.h>

#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Runs the catalogue program as a child process and talks to it over TLS in three ways: through
// the application's own client, through httplib where the path must arrive unchanged, and through
// a bare socket where the request must stay incomplete. initTestCase starts the shared service,
// learns its port from the first line it prints and publishes address and certificate in the
// environment, where AppUrl and the client find them. cleanupTestCase stops it and checks the
// exit. The slow-client and bad-argument tests start processes of their own.
const QString certs = QStringLiteral(TEST_CERTS_DIR);

// The port is text so that tests can pass values that are no valid port. The order matters to
// refusesBadArguments_data, which replaces the data folder by its index, 1.
QStringList serviceArguments(const QString &port,
                             const QString &address = QStringLiteral("127.0.0.1"))
{
    return {QStringLiteral("--data"),    QStringLiteral(SAMPLE_DATA_DIR),
            QStringLiteral("--cert"),    certs + QStringLiteral("/trusted.pem"),
            QStringLiteral("--key"),     certs + QStringLiteral("/trusted.key"),
            QStringLiteral("--address"), address,
            QStringLiteral("--port"),    port};
}

// A failed request and an answer that is no JSON array both come back as an empty array, so
// callers must check for emptiness before looping, or their checks would pass without testing
// anything. The warning keeps the real reason visible.
QJsonArray fetchArray(const QString &url)
{
    NetworkApiService service;
    const ClientOutcome outcome = awaitOutcome(service.getApiResponse(url));
    if (outcome.kind != QStringLiteral("value")) {
        qWarning().noquote() << url << outcome.kind << outcome.text;
        return {};
    }
    return QJsonDocument::fromJson(outcome.text.toUtf8()).array();
}

// A missing key has the type Undefined, so this is false for it as well and no separate check for
// presence is needed.
bool hasType(const QJsonObject &object, const char *key, QJsonValue::Type type)
{
    return object.value(QLatin1String(key)).type() == type;
}

// Starts the service on a free port with more arguments; 0 when it did not start.
int startService(QProcess &service, const QStringList &more = {})
{
    // Errors go straight to the test's own output, while standard output stays readable here for
    // the line with the port.
    service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Port 0 lets the system choose a free one, so parallel runs do not collide; the real number
    // is known only from the printed line.
    service.start(QStringLiteral(CATALOGUE_PROGRAM), serviceArguments(QStringLiteral("0")) + more);
    // The first output doubles as the sign that the service is ready, so no fixed pause is needed
    // before connecting.
    if (!service.waitForStarted() || !service.waitForReadyRead(10000))
        return 0;
    const auto match =
        QRegularExpression(QStringLiteral(R"(^Listening on https://127\.0\.0\.1:(\d+)/qvx/$)"))
            .match(QString::fromUtf8(service.readLine()).trimmed());
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// The event loop keeps running during the wait. Qt sockets and replies in this process make
// progress only through it, so a plain sleep would leave them stuck.
bool waitUntil(const std::function<bool()> &condition, int milliseconds)
{
    return QTest::qWaitFor(condition, milliseconds);
}

} // namespace

class CatalogueServiceTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs this before the test functions and skips them all if it fails, so they can rely
    // on the port and the environment set here.
    void initTestCase()
    {
        service_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        service_.start(QStringLiteral(CATALOGUE_PROGRAM), serviceArguments(QStringLiteral("0")));
        QVERIFY(service_.waitForStarted());
        // Reading before any output has arrived would give an empty line and fail the match below.
        QVERIFY(service_.waitForReadyRead(10000));
        const QString line = QString::fromUtf8(service_.readLine()).trimmed();
        const auto match =
            QRegularExpression(QStringLiteral(R"(^Listening on https://127\.0\.0\.1:(\d+)/qvx/$)"))
                .match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        port_ = match.captured(1).toInt();
        qputenv("OVRINTA_CATALOGUE_HOST", QByteArray("127.0.0.1:") + QByteArray::number(port_));
        // The service uses a test certificate that the system does not know, so the client has to
        // be told to trust it.
        qputenv("OVRINTA_CA_CERTS", (certs + QStringLiteral("/trusted.pem")).toUtf8());
    }

    void cleanupTestCase()
    {
        // On Unix this sends SIGTERM. Dying from the signal would be reported as a crash exit, so
        // the checks below require the service to handle it and finish with 0.
        service_.terminate();
        QVERIFY(service_.waitForFinished(10000));
        QCOMPARE(service_.exitStatus(), QProcess::NormalExit);
        QCOMPARE(service_.exitCode(), 0);
    }

    void modelCatalogueHasTheVirtualPrinterAndAn80mmHead()
    {
        const QJsonArray models = fetchArray(AppUrl::allModelInfoUrl());
        // Without this an empty answer would skip the loop, and the failure would point at the
        // missing models instead of the request.
        QVERIFY(models.size() >= 2);
        bool virtualPrinter = false;
        bool head640 = false;
        for (const QJsonValue &entry : models) {
            const QJsonObject model = entry.toObject();
            for (const char *key : {"id", "defaultHight", "defaultWidth", "maxHight", "maxWidth"})
                QVERIFY2(hasType(model, key, QJsonValue::Double), key);
            for (const char *key : {"modelNo", "pidNo", "command"})
                QVERIFY2(hasType(model, key, QJsonValue::String), key);
            // The same digits as the default product id of the virtual printer, 0x0832, written as
            // a string without a prefix.
            virtualPrinter |= model.value(u"pidNo").toString() == QStringLiteral("0832");
            // The catalogue gives the width in millimetres; at 8 dots per millimetre 80 becomes
            // the 640 dots looked for.
            head640 |= model.value(u"maxWidth").toInt() * 8 == 640;
        }
        QVERIFY(virtualPrinter);
        QVERIFY(head640);
    }

    void everyCategoryHasIconsWithPictures()
    {
        const QJsonArray categories = fetchArray(AppUrl::iconCategoriesListUrl());
        QVERIFY(!categories.isEmpty());
        QNetworkAccessManager manager;
        for (const QJsonValue &entry : categories) {
            const QJsonObject category = entry.toObject();
            QVERIFY(hasType(category, "en", QJsonValue::String));
            QVERIFY(hasType(category, "zh", QJsonValue::String));
            // The English name is both a label and the path segment of the icon list, so a name
            // without a matching list fails on the next line.
            const QJsonArray icons = fetchArray(AppUrl::emojiUrl(category.value(u"en").toString()));
            QVERIFY2(!icons.isEmpty(), qPrintable(category.value(u"en").toString()));
            for (const QJsonValue &icon : icons) {
                QNetworkRequest request(
                    QUrl(AppUrl::iconImageUrl(icon.toObject().value(u"icon").toString())));
                // Guards the double slash: if it were lost while the address is parsed, the
                // request would go to a path that the service answers with 404.
                QVERIFY(request.url().path().startsWith(QStringLiteral("/qvx//images/")));
                request.setSslConfiguration(serviceSslConfiguration());
                // The manager is declared before the loop, so each reply is destroyed before it,
                // at the end of its own round.
                std::unique_ptr<QNetworkReply> reply(manager.get(request));
                QVERIFY(QTest::qWaitFor([&reply] { return reply->isFinished(); }, 10000));
                QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
                // A status of 200 would also fit an empty or damaged file, so the body has to
                // decode as an image.
                QVERIFY2(!QImage::fromData(reply->readAll()).isNull(),
                         qPrintable(request.url().toString()));
            }
        }
    }

    void pathsStayInsideTheDataFolder_data()
    {
        // The answers tell two things apart: 403 for a path whose form is not allowed, 404 for an
        // acceptable path with nothing behind it.
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("status");
        QTest::newRow("icon list") << QByteArray("/qvx/icons/Food") << 200;
        QTest::newRow("encoded blank") << QByteArray("/qvx/icons/Office%20Tools") << 200;
        QTest::newRow("picture") << QByteArray("/qvx//images/pets.png") << 200;
        QTest::newRow("dot-dot") << QByteArray("/qvx/icons/../allModelInfo") << 403;
        // %2E%2E%2F decodes to ../ and must be judged after decoding, not as written.
        QTest::newRow("encoded dot-dot")
            << QByteArray("/qvx//images/%2E%2E%2F%2E%2E%2FCMakeLists.txt") << 403;
        // Decoded, this leads out of the images folder and straight back to an existing picture.
        // It is refused all the same, so the form decides and not the place it ends at.
        QTest::newRow("encoded slash") << QByteArray("/qvx//images/..%2Fimages%2Fpets.png") << 403;
        // The leading %2F makes the decoded name absolute, and joining an absolute path to a
        // folder can replace the folder altogether.
        QTest::newRow("absolute") << QByteArray("/qvx//images/%2Fetc%2Fpasswd") << 403;
        QTest::newRow("hidden") << QByteArray("/qvx//images/.git") << 403;
        // A C string would end at the NUL and name the existing pets.png, while a check on the
        // full text would see a .json ending.
        QTest::newRow("NUL") << QByteArray("/qvx//images/pets.png%00.json") << 403;
        QTest::newRow("missing picture") << QByteArray("/qvx//images/absent.png") << 404;
        QTest::newRow("one slash before images") << QByteArray("/qvx/images/pets.png") << 404;
        QTest::newRow("unknown") << QByteArray("/qvx/other") << 404;
    }

    void pathsStayInsideTheDataFolder()
    {
        QFETCH(QByteArray, path);
        QFETCH(int, status);
        httplib::SSLClient client("127.0.0.1", port_);
        client.set_ca_cert_path((certs + QStringLiteral("/trusted.pem")).toStdString());
        client.enable_server_certificate_verification(true);
        // The client must send the path exactly as the row has it; encoding it again would turn
        // %2E into %252E and test something else.
        client.set_url_encode(false);
        const httplib::Result result = client.Get(path.toStdString());
        // The result is empty when no answer arrived at all, for example after a failed
        // certificate check, and must not be dereferenced then.
        QVERIFY2(result, httplib::to_string(result.error()).c_str());
        QCOMPARE(result->status, status);
    }

    // The service answers GETs: a request announcing a body beyond a few KiB
    // (or one of unknown length) is answered 413 before any of it is sent,
    // and the connection is closed.
    void largeBodiesAreRefusedAtOnce_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<int>("status");
        // 104857600 is 100 * 1024 * 1024. The row holds only the request head, so a service that
        // waited for the body would run into the test's timeout.
        QTest::newRow("POST of 100 MB") << QByteArray("POST /qvx/allModelInfo HTTP/1.1\r\nHost: "
                                                      "x\r\nContent-Length: 104857600\r\n\r\n")
                                        << 413;
        QTest::newRow("GET with 1 GB") << QByteArray("GET /qvx/allModelInfo HTTP/1.1\r\nHost: "
                                                     "x\r\nContent-Length: 1073741824\r\n\r\n")
                                       << 413;
        QTest::newRow("chunked POST") << QByteArray("POST /qvx/allModelInfo HTTP/1.1\r\nHost: "
                                                    "x\r\nTransfer-Encoding: chunked\r\n\r\n")
                                      << 413;
        // The number does not fit in 64 bits. It must count as too large, not wrap to a small
        // length or be taken for none.
        QTest::newRow("absurd length")
            << QByteArray("POST /qvx/allModelInfo HTTP/1.1\r\nHost: x\r\nContent-Length: "
                          "99999999999999999999999\r\n\r\n")
            << 413;
        // The counterpart to the refusals: four bytes are accepted, and the 404 comes from looking
        // up the path for a POST. Connection: close is needed because the test waits for the
        // disconnect in every row.
        QTest::newRow("small POST body is read")
            << QByteArray("POST /qvx/allModelInfo HTTP/1.1\r\nHost: x\r\nConnection: "
                          "close\r\nContent-Length: 4\r\n\r\nabcd")
            << 404;
    }

    void largeBodiesAreRefusedAtOnce()
    {
        QFETCH(QByteArray, head);
        QFETCH(int, status);
        // A bare socket is used because an HTTP client would work out the length itself and send a
        // matching body.
        const std::unique_ptr<QSslSocket> socket = tlsConnection(port_);
        QVERIFY(socket->waitForEncrypted(10000));
        socket->write(head);
        QByteArray answer;
        QVERIFY(waitUntil(
            [&] {
                // The answer may arrive in several pieces, so it is collected until the blank line
                // that ends the head.
                answer += socket->readAll();
                return answer.contains("\r\n\r\n");
            },
            10000));
        QVERIFY2(answer.startsWith("HTTP/1.1 " + QByteArray::number(status) + ' '),
                 answer.constData());
        // Closing is part of the refusal: on an open connection, body bytes sent late could be
        // read as the next request.
        QVERIFY(
            waitUntil([&] { return socket->state() == QAbstractSocket::UnconnectedState; }, 10000));
    }

    // Twenty clients sending a byte a second, ten in the TLS handshake and ten
    // in their request, do not keep others from being answered; each is cut
    // off at its connection's deadline.
    void slowClientsDoNotStopTheService()
    {
        // A separate process, so the short deadline does not affect the shared service. If a check
        // fails early, the QProcess destructor kills it.
        QProcess service;
        const int port =
            startService(service, {QStringLiteral("--connection-deadline"), QStringLiteral("20")});
        QVERIFY(port > 0);
        // The request has 43 bytes, so at one byte a second it needs about 43 s and cannot be
        // complete before the 20 s deadline.
        const SlowClients slow(port, 10, "GET /qvx/allModelInfo HTTP/1.1\r\nHost: x\r\n\r\n",
                               std::chrono::milliseconds(1000));
        QVERIFY(slow.opened());
        // Longer than the one second between bytes, so the slow clients are already under way when
        // the normal request starts.
        QTest::qWait(1500);

        QElapsedTimer answered;
        answered.start();
        httplib::SSLClient client("127.0.0.1", port);
        client.set_ca_cert_path((certs + QStringLiteral("/trusted.pem")).toStdString());
        client.enable_server_certificate_verification(true);
        client.set_connection_timeout(10);
        client.set_read_timeout(10);
        const httplib::Result result = client.Get("/qvx/allModelInfo");
        // Taken right after the request, so the checks that follow do not add to it.
        const qint64 took = answered.elapsed();
        QVERIFY2(result, httplib::to_string(result.error()).c_str());
        QCOMPARE(result->status, 200);
        // Answered while the slow clients still hold their connections: well
        // before their 20 s deadline, however loaded the machine is.
        QVERIFY2(took < 15000, qPrintable(QStringLiteral("answered after %1 ms").arg(took)));

        // The limit is twice the deadline, which leaves room for a loaded machine while still
        // requiring every slow connection to end.
        QVERIFY(waitUntil([&] { return slow.allCutOff(); }, 40000));
        service.terminate();
        QVERIFY(service.waitForFinished(10000));
    }

    void refusesBadArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("not loopback")
            << serviceArguments(QStringLiteral("0"), QStringLiteral("0.0.0.0"));
        QTest::newRow("port out of range") << serviceArguments(QStringLiteral("70000"));
        QStringList noData = serviceArguments(QStringLiteral("0"));
        // Index 1 is the value that follows --data in serviceArguments.
        noData[1] = QStringLiteral("/nonexistent/catalogue");
        QTest::newRow("no data folder") << noData;
        QTest::newRow("nothing") << QStringList();
        // The other arguments are valid here, so only the deadline can cause the refusal.
        QTest::newRow("deadline 0")
            << serviceArguments(QStringLiteral("0")) + QStringList{"--connection-deadline", "0"};
    }

    void refusesBadArguments()
    {
        QFETCH(QStringList, arguments);
        QProcess program;
        program.start(QStringLiteral(CATALOGUE_PROGRAM), arguments);
        // A program that accepted the arguments would keep serving and fail this wait.
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitCode(), 2);
        // The error channel is not forwarded in this test, because the message has to be read
        // here; the prefix shows that the program itself refused.
        QVERIFY(program.readAllStandardError().startsWith("ovrinta-catalogue: "));
    }

  private:
    QProcess service_;
    // Stays 0 until initTestCase has read the real port.
    int port_ = 0;
};

// Without a GUI application the test runs on machines that have no display; decoding a QImage does
// not need one.
QTEST_GUILESS_MAIN(CatalogueServiceTest)
#include "CatalogueServiceTest.moc"
