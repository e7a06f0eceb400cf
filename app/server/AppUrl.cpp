// SPDX-License-Identifier: Apache-2.0
#include "server/AppUrl.h"

#include "server/ServerLog.h"

#include <QDebug>
#include <QHostAddress>
#include <QRegularExpression>

#ifndef OVRINTA_CATALOGUE_HOST_DEFAULT
#error "OVRINTA_CATALOGUE_HOST_DEFAULT comes from the build"
#endif
#ifndef OVRINTA_CONVERSION_HOST_DEFAULT
#error "OVRINTA_CONVERSION_HOST_DEFAULT comes from the build"
#endif

namespace {

// The environment's value when it is usable, else the build's.
AppUrl::Authority configuredAuthority(const char *variable, const char *builtIn)
{
    const QString fromEnvironment = qEnvironmentVariable(variable).trimmed();
    if (!fromEnvironment.isEmpty()) {
        if (auto authority = AppUrl::parseAuthority(fromEnvironment))
            return *authority;
        qCWarning(lcServer).noquote() << "Ignoring" << variable << "=" << fromEnvironment
                                      << "(expected a host name or address, optionally with :port)";
    }
    // The build checks its value, so this parse cannot fail.
    return AppUrl::parseAuthority(QString::fromUtf8(builtIn)).value_or(AppUrl::Authority{});
}

QString origin(const char *variable, const char *builtIn, int defaultPort)
{
    const AppUrl::Authority authority = configuredAuthority(variable, builtIn);
    // A parsed host cannot contain a percent sign, so the second arg() cannot take part of it for
    // a placeholder.
    return QStringLiteral("https://%1:%2")
        .arg(authority.host)
        .arg(authority.port.value_or(defaultPort));
}

} // namespace

std::optional<AppUrl::Authority> AppUrl::parseAuthority(const QString &setting)
{
    // A name must begin and end with a letter or digit. The brackets tell an IPv6 address's colons
    // from the port's, so a bare "::1" does not match.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(?:(?<name>[A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?)|\[(?<v6>[0-9A-Fa-f:.]+)\])(?::(?<port>[0-9]{1,5}))?$)"));
    const QRegularExpressionMatch match = pattern.match(setting);
    if (!match.hasMatch())
        return std::nullopt;
    Authority authority;
    if (match.hasCaptured(u"v6")) {
        if (QHostAddress(match.captured(u"v6")).protocol() != QHostAddress::IPv6Protocol)
            return std::nullopt;
        authority.host = QLatin1Char('[') + match.captured(u"v6") + QLatin1Char(']');
    } else {
        authority.host = match.captured(u"name");
    }
    if (match.hasCaptured(u"port")) {
        // At most five digits reach this point, so toInt() cannot overflow. "host:0" and
        // "host:70000" make the whole setting unusable; they do not fall back to the default port.
        const int port = match.captured(u"port").toInt();
        if (port < 1 || port > 65535)
            return std::nullopt;
        authority.port = port;
    }
    return authority;
}

QString AppUrl::baseUrl()
{
    return origin("OVRINTA_CATALOGUE_HOST", OVRINTA_CATALOGUE_HOST_DEFAULT, catalogueDefaultPort) +
           QStringLiteral("/qvx/");
}

QString AppUrl::allModelInfoUrl()
{
    return baseUrl() + QStringLiteral("allModelInfo");
}

QString AppUrl::iconCategoriesListUrl()
{
    return baseUrl() + QStringLiteral("iconCategoriesList");
}

QString AppUrl::emojiUrl(const QString &name)
{
    return baseUrl() + QStringLiteral("icons/") + name;
}

QString AppUrl::iconImageUrl(const QString &fileName)
{
    return baseUrl() + QStringLiteral("/images/") + fileName;
}

QString AppUrl::conversionUploadUrl()
{
    return origin("OVRINTA_CONVERSION_HOST", OVRINTA_CONVERSION_HOST_DEFAULT,
                  conversionDefaultPort) +
           QStringLiteral("/ToPDF-API-dev/pdf/upload");
}
