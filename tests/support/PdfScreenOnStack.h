// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "documents/PdfProvider.h"
#include "documents/PdfViewScreen.h"
#include "printer_bridge/SelectPrintModel.h"
#include "shell/AppStateRegistry.h"
#include "shell/NavigationStack.h"

#include <QString>
#include <QTest>

// The PDF print screen of `pdf` pushed on `stack`, for a printer model of
// 104 × 150 mm, once the document's `pageCount` pages are open; none when
// they are not open within 20 s.
inline PdfViewScreen *pdfScreenOnStack(NavigationStack &stack, const QString &pdf, int pageCount)
{
    auto *screen = new PdfViewScreen(pdf);
    stack.push(screen);
    PdfProvider &pages = AppStateRegistry::current().get<PdfProvider>();
    pages.setSelectedModelSource([] {
        SelectPrintModel model;
        model.maxWidth = 104;
        model.maxHight = 150;
        return model;
    });
    if (!QTest::qWaitFor(
            [&pages, pageCount] { return pages.pageCount() == pageCount && !pages.isRendering(); },
            20000))
        return nullptr;
    return screen;
}
