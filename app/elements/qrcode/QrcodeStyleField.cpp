// SPDX-License-Identifier: Apache-2.0
#include "elements/qrcode/QrcodeStyleField.h"

#include "label/panels/PanelWidgets.h"
#include "shell/DTexts.h"

#include <QVBoxLayout>

namespace {

// A drop-down showing a fixed setting: one blank entry that does nothing.
DropDownButton *fixedSetting(PanelRow *row, const QString &caption = QString())
{
    auto *dropDown = new DropDownButton;
    dropDown->setCaption(caption);
    dropDown->setEntries({{QString(), [] {}}});
    row->addControl(dropDown);
    return dropDown;
}

} // namespace

QrcodeStyleField::QrcodeStyleField(QWidget *parent)
    : QWidget(parent),
      title_(new PanelSectionTitle(QStringLiteral(":/assets/icons/material/qr_code_2.svg"), this)),
      versionRow_(new PanelRow(this)), eyeStyleRow_(new PanelRow(this)),
      dataModuleRow_(new PanelRow(this)), versionDropDown_(fixedSetting(versionRow_))
{
    fixedSetting(eyeStyleRow_, QStringLiteral("ANSI"));
    fixedSetting(dataModuleRow_, QStringLiteral("Square"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    for (QWidget *part :
         std::initializer_list<QWidget *>{title_, versionRow_, eyeStyleRow_, dataModuleRow_})
        layout->addWidget(part);
    retranslate();
}

void QrcodeStyleField::retranslate()
{
    const DTexts texts;
    title_->setText(texts.qRCodeStyle());
    versionRow_->setLabel(texts.version());
    versionDropDown_->setCaption(texts.automatic());
    eyeStyleRow_->setLabel(texts.eyeStyle());
    dataModuleRow_->setLabel(texts.dataModule());
}
