// SPDX-License-Identifier: Apache-2.0
// The catalogue client against real HTTPS servers on loopback.

#include "ClientOutcome.h"
#include "support/ScriptedHttpsServer.h"

#include "server/NetworkApiService.h"

#include <QTcpServer>
#include <QTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Runs a client against a scripted HTTPS server on loopback and compares how its requests end. One
// table holds both the reply and the expected outcome: initTestCase registers a route for each row
// index, and answers() requests the same index. Other routes drip bytes or send bodies of a
// requested size for the deadline and size cap tests. The tests share one server and one
// environment variable naming the trusted certificates, which certificateChecks replaces for a
// while and puts back.
struct ScriptedAnswer {
    const char *name;
    int status;
    const char *contentType;
    // Raw bytes as sent, not necessarily UTF-8: the charset rows rely on single bytes such as 0xE9
    // reaching the client unchanged.
    std::string body;
    const char *expectedKind;
    // Compared in full unless it ends in *, which is cut off so that only the text before it has
    // to match the start of the outcome.
    QString expectedText;
};

// Served at /case/<row>.
const std::vector<ScriptedAnswer> &scriptedAnswers()
{
    // Static storage keeps the rows alive for the route handlers, which hold references to them.
    // Row order matters: requestsOverlap expects JSON from rows 0 and 1, [1,2] from row 1 in
    // particular, and the redirect points at row 0, so new rows belong after these.
    static const std::vector<ScriptedAnswer> answers{
        {"200 gives the JSON", 200, "application/json; charset=utf-8", R"([{"modelNo":"标签"}])",
         "value", QStringLiteral(R"([{"modelNo":"标签"}])")},
        {"201 is treated like 200", 201, "application/json; charset=utf-8", R"([1,2])", "value",
         QStringLiteral("[1,2]")},
        {"400", 400, "text/plain; charset=utf-8", "bad input", "BadRequestException",
         QStringLiteral("Invalid requestbad input")},
        {"404", 404, "text/plain; charset=utf-8", "no such list", "UnauthorisedException",
         QStringLiteral("Unauthorised requestno such list")},
        {"500", 500, "text/plain; charset=utf-8", "it broke", "InternalServerException",
         QStringLiteral("Internal Server Error serverit broke")},
        {"401", 401, "text/plain", "who are you", "FetchDataException",
         QStringLiteral("Error During Communication: Error accrued while communicating with "
                        "server: with status code401")},
        {"302 is not followed", 302, "text/plain", "", "FetchDataException",
         QStringLiteral("Error During Communication: Error accrued while communicating with "
                        "server: with status code302")},
        {"JSON without a charset reads UTF-8", 200, "application/json",
         "[\"ZV-80 \xC3\xA9\xE6\xA0\x87\"]", "value", QStringLiteral("[\"ZV-80 \u00E9\u6807\"]")},
        {"JSON without a charset refuses invalid UTF-8", 200, "application/json", "[\"\xE9\"]",
         "AnswerFormatException", QStringLiteral("The answer is not valid UTF-8")},
        {"plain text without a charset reads Latin-1", 404, "text/plain", "caf\xE9",
         "UnauthorisedException", QStringLiteral("Unauthorised requestcaf\u00E9")},
        {"an unsupported charset reads Latin-1", 200, "application/json; charset=shift_jis",
         "[\"\xE9\"]", "value", QStringLiteral("[\"\u00E9\"]")},
        {"US-ASCII refuses a high byte", 200, "application/json; charset=us-ascii", "[\"\xE9\"]",
         "AnswerFormatException",
         QStringLiteral("The answer is not valid US-ASCII (byte 0xe9 at 2)")},
        {"UTF-8 refuses invalid bytes", 200, "application/json; charset=UTF-8", "[\"\xFF\"]",
         "AnswerFormatException", QStringLiteral("The answer is not valid UTF-8")},
        {"a body that is not JSON", 200, "text/html; charset=utf-8", "<html></html>",
         "AnswerFormatException", QStringLiteral("The answer is not valid JSON: *")},
    };
    return answers;
}

} // namespace

class NetworkApiServiceTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        // Set before any test creates a service, so that the certificate of the shared server is
        // accepted.
        qputenv("OVRINTA_CA_CERTS", testCertificate("trust-set").toUtf8());
        auto &routes = server_.routes();
        const auto &answers = scriptedAnswers();
        for (std::size_t row = 0; row < answers.size(); ++row) {
            // The capture binds to the table element rather than to the loop variable, so each
            // handler keeps its own row after the loop ends.
            routes.Get(
                "/case/" + std::to_string(row),
                [&answer = answers[row]](const httplib::Request &, httplib::Response &response) {
                    response.status = answer.status;
                    // The target answers with valid JSON, so a client that followed the redirect
                    // would end with "value" and fail the row.
                    if (answer.status == 302)
                        response.set_header("Location", "/case/0");
                    response.set_content(answer.body, answer.contentType);
                });
        }
        // Sends a byte every 50 ms, so the answer never stalls, until released.
        routes.Get("/trickle", [this](const httplib::Request &, httplib::Response &response) {
            response.set_chunked_content_provider(
                "application/json", [this](size_t, httplib::DataSink &sink) {
                    // Limits the handler to 5 s, far beyond the 300 ms deadline under test, so it
                    // cannot hold a server thread forever when nobody disconnects or releases it.
                    const auto giveUp = std::chrono::steady_clock::now() + 5s;
                    while (!release_ && std::chrono::steady_clock::now() < giveUp) {
                        // A failed write means that the client has gone, and returning false ends
                        // the answer early.
                        if (!sink.write(" ", 1))
                            return false;
                        std::this_thread::sleep_for(50ms);
                    }
                    sink.done();
                    return true;
                });
        });
        routes.Get(
            "/sized/(\\d+)", [](const httplib::Request &request, httplib::Response &response) {
                const auto size = std::stoul(request.matches[1].str());
                // The two quotes count towards the size: 65536 gives 65534 letters and a valid
                // JSON string of exactly 65536 bytes. The size must be at least 2, or the unsigned
                // subtraction wraps.
                response.set_content('"' + std::string(size - 2, 'a') + '"', "application/json");
            });
        routes.Get("/chunked/(\\d+)",
                   [](const httplib::Request &request, httplib::Response &response) {
                       const auto size = std::stoul(request.matches[1].str());
                       // A chunked answer carries no Content-Length, so the client can notice the
                       // excess only by counting what arrives.
                       response.set_chunked_content_provider(
                           "application/json", [size](size_t, httplib::DataSink &sink) {
                               const std::string chunk(4096, ' ');
                               // Whole chunks are sent, so the total is rounded up to a multiple
                               // of 4096; 1048576 is exactly 256 chunks. A client that gives up
                               // midway makes the write fail and ends the loop.
                               for (std::size_t sent = 0; sent < size; sent += chunk.size()) {
                                   if (!sink.write(chunk.data(), chunk.size()))
                                       return false;
                               }
                               sink.done();
                               return true;
                           });
                   });
        // Started only after all routes are registered.
        QVERIFY(server_.start());
    }

    // Lets a /trickle handler that is still looping stop after its current 50 ms sleep instead of
    // running to its 5 s limit.
    void cleanupTestCase() { release_ = true; }

    void answers_data()
    {
        // Only the index is passed on; answers() uses it both to build the URL and to look up the
        // expectation, so the two cannot drift apart.
        QTest::addColumn<int>("row");
        const auto &answers = scriptedAnswers();
        for (std::size_t row = 0; row < answers.size(); ++row)
            QTest::newRow(answers[row].name) << int(row);
    }

    void answers()
    {
        QFETCH(int, row);
        const ScriptedAnswer &expected = scriptedAnswers()[std::size_t(row)];
        NetworkApiService service;
        const ClientOutcome outcome =
            awaitOutcome(service.getApiResponse(server_.url(QStringLiteral("/case/%1").arg(row))));
        QCOMPARE(outcome.kind, QString::fromLatin1(expected.expectedKind));
        if (expected.expectedText.endsWith(u'*')) // the rest is the JSON parser's own text
            QVERIFY2(outcome.text.startsWith(expected.expectedText.chopped(1)),
                     qPrintable(outcome.text));
        else
            QCOMPARE(outcome.text, expected.expectedText);
    }

    void requestsOverlap()
    {
        NetworkApiService service;
        const QFuture<QJsonValue> first =
            service.getApiResponse(server_.url(QStringLiteral("/case/0")));
        // Issued before the first future is awaited, so one service has both requests open
        // together. Awaiting them in reverse order shows that each future gets its own answer.
        const QFuture<QJsonValue> second =
            service.getApiResponse(server_.url(QStringLiteral("/case/1")));
        QCOMPARE(awaitOutcome(second).text, QStringLiteral("[1,2]"));
        QCOMPARE(awaitOutcome(first).kind, QStringLiteral("value"));
    }

    // The deadline covers the whole answer, not the time between two bytes.
    void deadlineEndsAnAnswerThatNeverStalls()
    {
        // At one byte every 50 ms, about six arrive before this deadline, and a timeout that
        // restarted with each byte would not fire.
        NetworkApiService service(300ms);
        const ClientOutcome outcome =
            awaitOutcome(service.getApiResponse(server_.url(QStringLiteral("/trickle"))));
        QCOMPARE(outcome.kind, QStringLiteral("RequestTimeoutException"));
        QCOMPARE(outcome.text, QStringLiteral("No complete answer from 127.0.0.1 within 0.3 s"));
    }

    void refusedConnectionMeansNoInternet()
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        // Read before close(), because a closed server reports port 0. Listening first lets the
        // system pick a free port, which then has no listener when the client connects.
        const quint16 closedPort = probe.serverPort();
        probe.close();
        NetworkApiService service;
        const ClientOutcome outcome = awaitOutcome(service.getApiResponse(
            QStringLiteral("https://127.0.0.1:%1/qvx/allModelInfo").arg(closedPort)));
        QCOMPARE(outcome.kind, QStringLiteral("FetchDataException"));
        QCOMPARE(outcome.text,
                 QStringLiteral("Error During Communication: No Internet Connection"));
    }

    void anUnusableUrlFailsWithoutCrashing()
    {
        // One service handles all three URLs, so a failure must also leave it usable for the next
        // request.
        NetworkApiService service;
        for (const QString &url :
             {QString(), QStringLiteral("not a url"), QStringLiteral("ftp://127.0.0.1/x")})
            QCOMPARE(awaitOutcome(service.getApiResponse(url)).kind,
                     QStringLiteral("TransportException"));
    }

    void answerSizeCap_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expectedKind");
        // This row and the next lie one byte either side of the limit: 65536 bytes pass and 65537
        // fail, so the cap is inclusive.
        QTest::newRow("exactly the cap")
            << QStringLiteral("/sized/65536") << QStringLiteral("value");
        QTest::newRow("declared length over the cap")
            << QStringLiteral("/sized/65537") << QStringLiteral("AnswerTooLargeException");
        QTest::newRow("chunked, no length, over the cap")
            << QStringLiteral("/chunked/1048576") << QStringLiteral("AnswerTooLargeException");
    }

    void answerSizeCap()
    {
        QFETCH(QString, path);
        QFETCH(QString, expectedKind);
        // Only the cap differs from the defaults; it must match the sizes in the data rows.
        NetworkApiService service(NetworkApiService::defaultDeadline, 65536);
        const ClientOutcome outcome = awaitOutcome(service.getApiResponse(server_.url(path)));
        QCOMPARE(outcome.kind, expectedKind);
    }

    void certificateChecks_data()
    {
        QTest::addColumn<QString>("certificate");
        QTest::addColumn<QByteArray>("trustFile");
        QTest::addColumn<QString>("expectedKind");
        QTest::newRow("trusted through OVRINTA_CA_CERTS")
            << "trusted" << testCertificate("trust-set").toUtf8() << "value";
        QTest::newRow("not trusted")
            << "untrusted" << testCertificate("trust-set").toUtf8() << "TransportException";
        QTest::newRow("trusted, issued for another name")
            << "wrong-name" << testCertificate("trust-set").toUtf8() << "TransportException";
        // The server certificate is the same as in the first row and only the trust file differs,
        // which ties acceptance there to the variable.
        QTest::newRow("self-signed without OVRINTA_CA_CERTS")
            << "trusted" << QByteArray() << "TransportException";
    }

    void certificateChecks()
    {
        QFETCH(QString, certificate);
        QFETCH(QByteArray, trustFile);
        QFETCH(QString, expectedKind);
        // Each row needs its own server, because the certificate is chosen at construction.
        ScriptedHttpsServer server(certificate.toStdString());
        server.routes().Get("/", [](const httplib::Request &, httplib::Response &response) {
            response.set_content("[]", "application/json");
        });
        QVERIFY(server.start());
        // Set before the service is created and left in place until the outcome is known.
        qputenv("OVRINTA_CA_CERTS", trustFile);
        NetworkApiService service;
        const ClientOutcome outcome =
            awaitOutcome(service.getApiResponse(server.url(QStringLiteral("/"))));
        // Restored before the comparison, since a failing QCOMPARE returns at once and would leave
        // later tests with this row's trust file.
        qputenv("OVRINTA_CA_CERTS", testCertificate("trust-set").toUtf8());
        QCOMPARE(outcome.kind, expectedKind);
    }

  private:
    // Atomic because the test thread writes it while a handler on a server thread polls it.
    std::atomic<bool> release_{false}; // declared first: the server's handlers read it
    ScriptedHttpsServer server_{"trusted"};
};

// No widgets are needed, but the core application is, as awaitOutcome processes events while it
// waits.
QTEST_GUILESS_MAIN(NetworkApiServiceTest)
#include "NetworkApiServiceTest.moc"
