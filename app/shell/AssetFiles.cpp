// SPDX-License-Identifier: Apache-2.0
#include "shell/AssetFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QResource>

#include <dlfcn.h>

namespace {

struct AssetState {
    QString location;
    QStringList searched;
};

// A function-local static is built at first use, so it is ready even though registerAssets() runs
// during static initialisation.
AssetState &state()
{
    static AssetState instance;
    return instance;
}

QString thisLibraryFolder()
{
    // Asks the dynamic loader which file contains this function's own address. canonicalPath()
    // resolves symbolic links, so the relative paths start from the library's real folder.
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void *>(&thisLibraryFolder), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalPath();
}

void registerAssets()
{
    AssetState &assets = state();
    const QString folder = thisLibraryFolder();
    if (folder.isEmpty())
        return;
    // The build tree first: from an installed library its folder does not exist.
    for (const char *relative : {OVRINTA_LIB_TO_BUILD_ASSETS, OVRINTA_LIB_TO_INSTALLED_ASSETS}) {
        const QString file =
            QDir::cleanPath(folder + QLatin1Char('/') + QString::fromLatin1(relative) +
                            QStringLiteral("/assets.rcc"));
        // Recorded before the test, so the list also holds the file that is finally used.
        assets.searched.append(file);
        if (QFileInfo(file).isFile() && QResource::registerResource(file)) {
            assets.location = file;
            return;
        }
    }
}

} // namespace

// Runs registerAssets() when the library is loaded, before main() when the program links to it.
Q_CONSTRUCTOR_FUNCTION(registerAssets)

namespace AssetFiles {

bool registered()
{
    return !state().location.isEmpty();
}

QString location()
{
    return state().location;
}

QStringList searchedLocations()
{
    return state().searched;
}

} // namespace AssetFiles
