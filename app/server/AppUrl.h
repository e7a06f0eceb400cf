// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

#include <optional>

// The addresses of the maker's services. Scheme and paths are fixed; each
// service's host comes from the build (CMake cache variables
// OVRINTA_CATALOGUE_HOST and OVRINTA_CONVERSION_HOST) and may be overridden at
// run time by the environment variables of the same names. A value may carry
// ":port", which replaces the service's fixed port (for a self-hosted service
// or a test). An unusable environment value is ignored with a warning.
class AppUrl {
  public:
    static constexpr int catalogueDefaultPort = 8033;
    static constexpr int conversionDefaultPort = 3091;

    // "https://<host>:<port>/qvx/"
    static QString baseUrl();
    static QString allModelInfoUrl();
    static QString iconCategoriesListUrl();
    // The icon list of one category; the name goes into the path unchanged.
    static QString emojiUrl(const QString &name);
    // An icon's picture: baseUrl, "/images/" and the file name, so the path
    // holds two slashes in a row after "qvx".
    static QString iconImageUrl(const QString &fileName);

    // The conversion service's upload address.
    static QString conversionUploadUrl();

    // A host setting taken apart: "name", "name:port", "[v6]" or "[v6]:port".
    struct Authority {
        QString host; // as written in a URL (IPv6 in brackets)
        std::optional<int> port;
        bool operator==(const Authority &) const = default;
    };
    static std::optional<Authority> parseAuthority(const QString &setting);
};
