// SPDX-License-Identifier: Apache-2.0
#include "server/ServiceTls.h"

#include "server/ServerLog.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSslCertificate>

namespace {

// The system's roots plus those of the file; empty when the file adds none.
QList<QSslCertificate> trustedWith(const QString &extraFile)
{
    QFile file(extraFile);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcServer).noquote()
            << "Cannot read OVRINTA_CA_CERTS file" << extraFile << ":" << file.errorString();
        return {};
    }
    const QList<QSslCertificate> extra = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
    if (extra.isEmpty()) {
        qCWarning(lcServer).noquote() << "No PEM certificate in OVRINTA_CA_CERTS file" << extraFile;
        return {};
    }
    return QSslConfiguration::systemCaCertificates() + extra;
}

} // namespace

QSslConfiguration serviceSslConfiguration()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);

    const QString extraFile = qEnvironmentVariable("OVRINTA_CA_CERTS");
    if (extraFile.isEmpty())
        return configuration;

    // Reading the system's roots takes a quarter of a second, so the list is
    // kept until the file or the setting changes.
    struct Cached {
        QString file;
        QDateTime modified;
        QList<QSslCertificate> certificates;
    };
    static Cached cached;
    const QDateTime modified = QFileInfo(extraFile).lastModified();
    if (cached.file != extraFile || cached.modified != modified || !modified.isValid())
        cached = {extraFile, modified, trustedWith(extraFile)};
    // Setting a list ends the on-demand loading of the system's roots, which
    // is why the list holds them too.
    if (!cached.certificates.isEmpty())
        configuration.setCaCertificates(cached.certificates);
    return configuration;
}
