// SPDX-License-Identifier: Apache-2.0
// The service addresses and their host settings.

#include "server/AppUrl.h"

#include <gtest/gtest.h>

namespace {

// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
  public:
    ScopedEnv(const char *name, const QByteArray &value) : name_(name) { qputenv(name, value); }
    // The variable is removed rather than restored, so a value from the outer environment is lost
    // after the first test that overrides it.
    ~ScopedEnv() { qunsetenv(name_); }

  private:
    const char *name_;
};

TEST(AppUrl, buildsTheFixedPathsOnTheConfiguredHost)
{
    ScopedEnv host("OVRINTA_CATALOGUE_HOST", "catalogue.test");
    // The setting names no port, so the fixed 8033 is added.
    EXPECT_EQ(AppUrl::baseUrl(), QStringLiteral("https://catalogue.test:8033/qvx/"));
    EXPECT_EQ(AppUrl::allModelInfoUrl(),
              QStringLiteral("https://catalogue.test:8033/qvx/allModelInfo"));
    EXPECT_EQ(AppUrl::iconCategoriesListUrl(),
              QStringLiteral("https://catalogue.test:8033/qvx/iconCategoriesList"));
    // The blank stays as it is; encoding is left to whoever turns the string into a request.
    EXPECT_EQ(AppUrl::emojiUrl(QStringLiteral("Office Tools")),
              QStringLiteral("https://catalogue.test:8033/qvx/icons/Office Tools"));
    // The double slash is part of the path: the catalogue service answers 404 when there is only
    // one.
    EXPECT_EQ(AppUrl::iconImageUrl(QStringLiteral("pets.png")),
              QStringLiteral("https://catalogue.test:8033/qvx//images/pets.png"));
}

TEST(AppUrl, aPortInTheSettingReplacesTheFixedOne)
{
    ScopedEnv catalogue("OVRINTA_CATALOGUE_HOST", "127.0.0.1:40123");
    // The brackets separate the colons of the IPv6 address from the one before the port.
    ScopedEnv conversion("OVRINTA_CONVERSION_HOST", "[::1]:40124");
    EXPECT_EQ(AppUrl::allModelInfoUrl(),
              QStringLiteral("https://127.0.0.1:40123/qvx/allModelInfo"));
    EXPECT_EQ(AppUrl::conversionUploadUrl(),
              QStringLiteral("https://[::1]:40124/ToPDF-API-dev/pdf/upload"));
}

TEST(AppUrl, withoutOverrideTheBuildsHostsAndFixedPortsApply)
{
    qunsetenv("OVRINTA_CATALOGUE_HOST");
    qunsetenv("OVRINTA_CONVERSION_HOST");
    // The host depends on the build, so only the scheme and the fixed ending can be checked.
    EXPECT_TRUE(AppUrl::baseUrl().startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(AppUrl::baseUrl().endsWith(QStringLiteral("/qvx/")));
    EXPECT_TRUE(
        AppUrl::conversionUploadUrl().endsWith(QStringLiteral("/ToPDF-API-dev/pdf/upload")));
}

TEST(AppUrl, anUnusableOverrideIsIgnored)
{
    qunsetenv("OVRINTA_CATALOGUE_HOST");
    // Read while the variable is unset, this is the address that every unusable setting must fall
    // back to.
    const QString builtIn = AppUrl::baseUrl();
    // In order: a path and query, a port above 65535, user information, a colon without a port,
    // and an invalid IPv6 address.
    for (const QByteArray &bad :
         {QByteArray("evil.test/x?"), QByteArray("host:99999"), QByteArray("user@host"),
          QByteArray("host:"), QByteArray("[::zz]:1")}) {
        // The override lasts one round, so this also relies on baseUrl reading the setting at
        // every call.
        ScopedEnv host("OVRINTA_CATALOGUE_HOST", bad);
        EXPECT_EQ(AppUrl::baseUrl(), builtIn) << bad.constData();
    }
}

TEST(AppUrl, parsesHostSettings)
{
    using A = AppUrl::Authority;
    // An empty port means that none was given, which is different from port 0, refused below.
    EXPECT_EQ(AppUrl::parseAuthority(QStringLiteral("localhost")),
              (A{QStringLiteral("localhost"), {}}));
    EXPECT_EQ(AppUrl::parseAuthority(QStringLiteral("a.b-c.test:443")),
              (A{QStringLiteral("a.b-c.test"), 443}));
    // The brackets stay in the host, so it can be put into an address unchanged.
    EXPECT_EQ(AppUrl::parseAuthority(QStringLiteral("[::1]")), (A{QStringLiteral("[::1]"), {}}));
    EXPECT_FALSE(AppUrl::parseAuthority(QStringLiteral("")));
    EXPECT_FALSE(AppUrl::parseAuthority(QStringLiteral("host:0")));
    EXPECT_FALSE(AppUrl::parseAuthority(QStringLiteral("-host")));
    EXPECT_FALSE(AppUrl::parseAuthority(QStringLiteral("https://host")));
}

} // namespace
