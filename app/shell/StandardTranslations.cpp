// SPDX-License-Identifier: Apache-2.0
#include "shell/StandardTranslations.h"

#include "shell/ShellLog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {

// Keeps Qt's own texts in step with the interface language. The QPointer held here is the whole
// state: null means that no catalogue is installed, set means that the Chinese one is.
// applyStandardTranslations() compares the request with it and then installs, removes or does
// nothing.
QPointer<QTranslator> &installedTranslator()
{
    static QPointer<QTranslator> translator;
    return translator;
}

} // namespace

void applyStandardTranslations(bool chinese)
{
    QPointer<QTranslator> &installed = installedTranslator();
    // Makes repeated calls for the same language do nothing.
    if (chinese == !installed.isNull())
        return;
    if (!chinese) {
        QCoreApplication::removeTranslator(installed);
        // Deleting the translator also clears the QPointer, which records the return to English.
        delete installed;
        return;
    }
    auto *translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), folder)) {
        qCWarning(lcShell).noquote()
            << "Error loading Qt's own Chinese texts: no qtbase_zh_CN.qm in " + folder;
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    // Recorded only after a successful load, so after a failure the next request for Chinese tries
    // again.
    installed = translator;
}
