// SPDX-License-Identifier: Apache-2.0
#include "composition/DashboardPages.h"

#include "documents/ImageSelectFromFile.h"
#include "documents/PdfSelectFromFile.h"
#include "printer_bridge/SelectPrinterModelScreen.h"
#include "templates/LocalTemplated.h"

#include <QWidget>

namespace {

// A blank page: the language and version pages stay blank; the others until
// their screens exist.
QWidget *emptyPage(QWidget *parent, const char *name)
{
    auto *page = new QWidget(parent);
    page->setObjectName(QString::fromLatin1(name));
    return page;
}

} // namespace

// Builds a new widget at each call and keeps no record of it, so the caller must cache the result.
// The switch has no default case, which lets a compiler warn when an enumerator is added without a
// page of its own.
QWidget *createDashboardPage(DashboardPage page, QWidget *parent)
{
    switch (page) {
    case DashboardPage::NewLabel:
        return new SelectPrinterModelScreen(parent);
    case DashboardPage::LocalTemplate:
        return new LocalTemplated(parent);
    case DashboardPage::DocumentPrint:
        return new PdfSelectFromFile(parent);
    case DashboardPage::ImagePrint:
        return new ImageSelectFromFile(parent);
    case DashboardPage::LanguageSettings:
        return emptyPage(parent, "languageSettingsPage");
    case DashboardPage::Version:
        return emptyPage(parent, "versionPage");
    }
    // Reached when an integer cast to DashboardPage matches no enumerator, such as 6; the caller
    // still gets a widget, not null.
    return emptyPage(parent, "unknownPage");
}
