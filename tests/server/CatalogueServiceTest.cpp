// The ovrinta-catalogue program with the sample catalogue, through the
// application's client, and its refusal of paths that leave the data folder.

#include "ClientOutcome.h"

#include "server/AppUrl.h"
#include "server/NetworkApiService.h"
#include "server/ServiceTls.h"

#include <httplib.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

const QString certs = QStringLiteral(TEST_CERTS_DIR);

QStringList serviceArguments(const QString &port,
                             const QString &address = QStringLiteral("127.0.0.1"))
{
    return {QStringLiteral("--data"),    QStringLiteral(SAMPLE_DATA_DIR),
            QStringLiteral("--cert"),    certs + QStringLiteral("/trusted.pem"),
            QStringLiteral("--key"),     certs + QStringLiteral("/trusted.key"),
            QStringLiteral("--address"), address,
            QStringLiteral("--port"),    port};
}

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

bool hasType(const QJsonObject &object, const char *key, QJsonValue::Type type)
{
    return object.value(QLatin1String(key)).type() == type;
}

} // namespace

class CatalogueServiceTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        m_service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_service.start(QStringLiteral(CATALOGUE_PROGRAM), serviceArguments(QStringLiteral("0")));
        QVERIFY(m_service.waitForStarted());
        QVERIFY(m_service.waitForReadyRead(10000));
        const QString line = QString::fromUtf8(m_service.readLine()).trimmed();
        const auto match =
            QRegularExpression(QStringLiteral(R"(^Listening on https://127\.0\.0\.1:(\d+)/qvx/$)"))
                .match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        m_port = match.captured(1).toInt();
        qputenv("OVRINTA_CATALOGUE_HOST", QByteArray("127.0.0.1:") + QByteArray::number(m_port));
        qputenv("OVRINTA_CA_CERTS", (certs + QStringLiteral("/trusted.pem")).toUtf8());
    }

    void cleanupTestCase()
    {
        m_service.terminate();
        QVERIFY(m_service.waitForFinished(10000));
        QCOMPARE(m_service.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_service.exitCode(), 0);
    }

    void modelCatalogueHasTheVirtualPrinterAndAn80mmHead()
    {
        const QJsonArray models = fetchArray(AppUrl::allModelInfoUrl());
        QVERIFY(models.size() >= 2);
        bool virtualPrinter = false;
        bool head640 = false;
        for (const QJsonValue &entry : models) {
            const QJsonObject model = entry.toObject();
            for (const char *key : {"id", "defaultHight", "defaultWidth", "maxHight", "maxWidth"})
                QVERIFY2(hasType(model, key, QJsonValue::Double), key);
            for (const char *key : {"modelNo", "pidNo", "command"})
                QVERIFY2(hasType(model, key, QJsonValue::String), key);
            virtualPrinter |= model.value(u"pidNo").toString() == QStringLiteral("0832");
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
            const QJsonArray icons = fetchArray(AppUrl::emojiUrl(category.value(u"en").toString()));
            QVERIFY2(!icons.isEmpty(), qPrintable(category.value(u"en").toString()));
            for (const QJsonValue &icon : icons) {
                QNetworkRequest request(
                    QUrl(AppUrl::iconImageUrl(icon.toObject().value(u"icon").toString())));
                QVERIFY(request.url().path().startsWith(QStringLiteral("/qvx//images/")));
                request.setSslConfiguration(serviceSslConfiguration());
                std::unique_ptr<QNetworkReply> reply(manager.get(request));
                QVERIFY(QTest::qWaitFor([&reply] { return reply->isFinished(); }, 10000));
                QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
                QVERIFY2(!QImage::fromData(reply->readAll()).isNull(),
                         qPrintable(request.url().toString()));
            }
        }
    }

    void pathsStayInsideTheDataFolder_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("status");
        QTest::newRow("icon list") << QByteArray("/qvx/icons/Food") << 200;
        QTest::newRow("encoded blank") << QByteArray("/qvx/icons/Office%20Tools") << 200;
        QTest::newRow("picture") << QByteArray("/qvx//images/pets.png") << 200;
        QTest::newRow("dot-dot") << QByteArray("/qvx/icons/../allModelInfo") << 403;
        QTest::newRow("encoded dot-dot")
            << QByteArray("/qvx//images/%2E%2E%2F%2E%2E%2FCMakeLists.txt") << 403;
        QTest::newRow("encoded slash") << QByteArray("/qvx//images/..%2Fimages%2Fpets.png") << 403;
        QTest::newRow("absolute") << QByteArray("/qvx//images/%2Fetc%2Fpasswd") << 403;
        QTest::newRow("hidden") << QByteArray("/qvx//images/.git") << 403;
        QTest::newRow("NUL") << QByteArray("/qvx//images/pets.png%00.json") << 403;
        QTest::newRow("missing picture") << QByteArray("/qvx//images/absent.png") << 404;
        QTest::newRow("one slash before images") << QByteArray("/qvx/images/pets.png") << 404;
        QTest::newRow("unknown") << QByteArray("/qvx/other") << 404;
    }

    void pathsStayInsideTheDataFolder()
    {
        QFETCH(QByteArray, path);
        QFETCH(int, status);
        httplib::SSLClient client("127.0.0.1", m_port);
        client.set_ca_cert_path((certs + QStringLiteral("/trusted.pem")).toStdString());
        client.enable_server_certificate_verification(true);
        client.set_url_encode(false);
        const httplib::Result result = client.Get(path.toStdString());
        QVERIFY2(result, httplib::to_string(result.error()).c_str());
        QCOMPARE(result->status, status);
    }

    void refusesBadArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("not loopback")
            << serviceArguments(QStringLiteral("0"), QStringLiteral("0.0.0.0"));
        QTest::newRow("port out of range") << serviceArguments(QStringLiteral("70000"));
        QStringList noData = serviceArguments(QStringLiteral("0"));
        noData[1] = QStringLiteral("/nonexistent/catalogue");
        QTest::newRow("no data folder") << noData;
        QTest::newRow("nothing") << QStringList();
    }

    void refusesBadArguments()
    {
        QFETCH(QStringList, arguments);
        QProcess program;
        program.start(QStringLiteral(CATALOGUE_PROGRAM), arguments);
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitCode(), 2);
        QVERIFY(program.readAllStandardError().startsWith("ovrinta-catalogue: "));
    }

  private:
    QProcess m_service;
    int m_port = 0;
};

QTEST_GUILESS_MAIN(CatalogueServiceTest)
#include "CatalogueServiceTest.moc"
