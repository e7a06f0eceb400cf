// SPDX-License-Identifier: Apache-2.0
#include "support/LocalCatalogueService.h"

#include <QRegularExpression>

// Runs the catalogue program with port 0 and reads the port it got from the first line it prints.
// The environment variables are set only once that port is known, so a failed start leaves port_
// at 0 and the environment untouched. The destructor ends the process.
LocalCatalogueService::LocalCatalogueService(const QString &dataFolder)
{
    const QString certificate = QStringLiteral(TEST_CERTS_DIR "/trusted");
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(CATALOGUE_PROGRAM),
                   {QStringLiteral("--data"), dataFolder, QStringLiteral("--cert"),
                    certificate + QStringLiteral(".pem"), QStringLiteral("--key"),
                    certificate + QStringLiteral(".key"), QStringLiteral("--port"),
                    QStringLiteral("0")});
    if (!process_.waitForStarted() || !process_.waitForReadyRead(10000))
        return;
    const auto listening = QRegularExpression(QStringLiteral(R"(https://127\.0\.0\.1:(\d+)/)"))
                               .match(QString::fromUtf8(process_.readLine()));
    if (!listening.hasMatch())
        return;
    port_ = listening.captured(1).toInt();
    qputenv("OVRINTA_CATALOGUE_HOST", "127.0.0.1:" + QByteArray::number(port_));
    qputenv("OVRINTA_CA_CERTS", certificate.toUtf8() + ".pem");
}

LocalCatalogueService::~LocalCatalogueService()
{
    process_.terminate();
    // Destroying a QProcess that still runs would kill it, so it gets up to 10 s to end.
    process_.waitForFinished(10000);
}
