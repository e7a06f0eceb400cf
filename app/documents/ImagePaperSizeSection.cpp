// SPDX-License-Identifier: Apache-2.0
#include "documents/ImagePaperSizeSection.h"

#include "documents/DImageProvider.h"

namespace {

// Feeds the shared settings column from the image provider: its controls read and change the
// provider through small forwarding lambdas, and edited sizes are passed on as text, through
// QString::number. Filling in setDither is what makes the base class create the Dither switch.
PaperSizeBinding bindingOf(DImageProvider &provider, std::function<void()> onPrint)
{
    // The lambdas copy this pointer and the binding also keeps references to the provider's
    // fields, so the provider must outlive the section.
    DImageProvider *p = &provider;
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
        .widthChanged = [p](qint64 value) { p->onUserInputWidthChanged(QString::number(value)); },
        .heightChanged = [p](qint64 value) { p->onUserInputHeightChanged(QString::number(value)); },
        .print = std::move(onPrint),
        .dither = [p] { return p->dither(); },
        .setDither = [p](bool dither) { p->setDither(dither); },
    };
}

} // namespace

ImagePaperSizeSection::ImagePaperSizeSection(DImageProvider &provider,
                                             std::function<void()> onPrint, QWidget *parent)
    : PaperSizeSection(bindingOf(provider, std::move(onPrint)), parent)
{
}
