// SPDX-License-Identifier: Apache-2.0
#include "documents/PdfPaperSizeSection.h"

#include "documents/PdfProvider.h"

namespace {

// The binding refers to the provider and its fields instead of copying their state, so the
// provider has to outlive the section.
PaperSizeBinding bindingOf(PdfProvider &provider, std::function<void()> onPrint)
{
    // The closures run long after this call, so they capture this pointer by value.
    PdfProvider *p = &provider;
    return PaperSizeBinding{
        .state = provider,
        .widthField = provider.widthField(),
        .heightField = provider.heightField(),
        .startPageField = provider.startPageField(),
        .endPageField = provider.endPageField(),
        .keepAspectRatio = [p] { return p->keepAspectRatio(); },
        .setAspectRatio = [p](bool keep) { p->setAspectRatio(keep); },
        .rotation = [p] { return p->rotation(); },
        .rotate = [p] { p->rotationFunction(); },
        .widthChanged =
            [p](qint64 value) {
                // The page is looked up when the edit arrives, not when the binding is made. Page
                // numbers count from 1 and the provider takes an index: page 3 is index 2.
                p->onUserInputWidthChanged(QString::number(value), p->currentPage() - 1);
            },
        .heightChanged =
            [p](qint64 value) {
                p->onUserInputHeightChanged(QString::number(value), p->currentPage() - 1);
            },
        .print = std::move(onPrint),
        .dither = {},
        .setDither = {},
    };
}

} // namespace

PdfPaperSizeSection::PdfPaperSizeSection(PdfProvider &provider, std::function<void()> onPrint,
                                         QWidget *parent)
    : PaperSizeSection(bindingOf(provider, std::move(onPrint)), parent)
{
}
