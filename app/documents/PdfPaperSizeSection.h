// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "documents/PaperSizeSection.h"

class PdfProvider;

// The settings column of PDF printing, bound to PdfProvider: size edits
// apply to the page on view (and, with the aspect lock, to the print range).
class PdfPaperSizeSection : public PaperSizeSection {
    Q_OBJECT
  public:
    PdfPaperSizeSection(PdfProvider &provider, std::function<void()> onPrint,
                        QWidget *parent = nullptr);
};
