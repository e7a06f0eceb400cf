// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The program's one file chooser: a file dialog over the window of
// `context` that opens in the last folder a file was chosen from (kept in the
// settings between runs), or, before the first choice or when that folder is
// gone, in the user's Pictures or Documents folder.
//
//   openFileChooser(this, {StartFolder::Pictures, {"png", "jpg"}, false},
//                   [](const QStringList &paths) { ... }); // empty: cancelled
enum class StartFolder { Pictures, Documents };

struct FileChooserRequest {
    StartFolder startFolder = StartFolder::Documents;
    // Lower-case extensions without the dot; the dialog also offers upper case.
    QStringList extensions;
    bool severalFiles = false;
};

void openFileChooser(QWidget *context, const FileChooserRequest &request,
                     std::function<void(const QStringList &paths)> answered);

// Where a chooser of the given kind opens now.
QString fileChooserFolder(StartFolder startFolder);
// A file was chosen: its folder is where the next chooser opens.
void rememberChosenFile(const QString &path);
