// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>
#include <QStringList>

// The program's pictures, fonts, animations and licence texts are one Qt
// resource file, "assets.rcc", read as ":/assets/...". It lives in
// share/ovrinta/, found from the folder this library was loaded from: in the
// build tree (<build>/lib → <build>/share/ovrinta) or below the install
// prefix (<prefix>/lib/<arch> → <prefix>/share/ovrinta), whatever the prefix.
// OvrintaPrint registers it when it loads, so the paths work from the first line of
// main() on; the programs check registered() and stop with a message if not.
namespace AssetFiles {

bool registered();
// The file in use, or empty.
QString location();
// The places looked at, for the message when none holds the file.
QStringList searchedLocations();

} // namespace AssetFiles
