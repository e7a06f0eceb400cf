// SPDX-License-Identifier: Apache-2.0
#include "elements/qrcode/QrcodeStyleField.h"

#include "elements/qrcode/QrCodeProvider.h"
#include "label/model/LabelModel.h"
#include "label/panels/PanelWidgets.h"
#include "shell/DTexts.h"
#include "shell/Providers.h"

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

// A level with the share of the symbol it recovers: "H · 30%".
QString levelCaption(QrErrorLevel level)
{
    // Indexed by the level's numeric value, so the order must match the enum, and a new level
    // needs an entry here.
    static const char *const kRecovered[] = {"7%", "15%", "25%", "30%"};
    return qrErrorLevelName(level) + QStringLiteral(" · ") +
           QLatin1String(kRecovered[static_cast<int>(level)]);
}

} // namespace

// versionRow_ must stay declared before versionDropDown_ in the class: members are initialised in
// declaration order, and fixedSetting already uses the row.
QrcodeStyleField::QrcodeStyleField(QWidget *parent)
    : QWidget(parent),
      title_(new PanelSectionTitle(QStringLiteral(":/assets/icons/material/qr_code_2.svg"), this)),
      versionRow_(new PanelRow(this)), errorLevelRow_(new PanelRow(this)),
      eyeStyleRow_(new PanelRow(this)), dataModuleRow_(new PanelRow(this)),
      versionDropDown_(fixedSetting(versionRow_)), errorLevelDropDown_(new DropDownButton)
{
    QList<DropDownButton::Entry> levels;
    for (const QString &name : qrErrorLevelNames()) {
        // The result is dereferenced unchecked, so each name in qrErrorLevelNames must have a
        // level.
        const QrErrorLevel level = *qrErrorLevelForName(name);
        // The level is captured by value because the callback outlives the loop. It only changes
        // the model; the caption follows when refresh runs.
        levels.append(
            {levelCaption(level), [level] { Providers::qrCodeProvider().setErrorLevel(level); }});
    }
    errorLevelDropDown_->setObjectName(QStringLiteral("qrErrorLevel"));
    errorLevelDropDown_->setEntries(levels);
    errorLevelRow_->addControl(errorLevelDropDown_);
    // These two captions are not translated, so the buttons are not kept. The version button is
    // kept because retranslate renews its caption.
    fixedSetting(eyeStyleRow_, QStringLiteral("ANSI"));
    fixedSetting(dataModuleRow_, QStringLiteral("Square"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // The list type is spelled out because the pointers have different classes, from which no
    // common type would be deduced.
    for (QWidget *part : std::initializer_list<QWidget *>{title_, versionRow_, errorLevelRow_,
                                                          eyeStyleRow_, dataModuleRow_})
        layout->addWidget(part);
    retranslate();
    refresh();
}

// Reads the level from the model, so the caption also follows a change of selection. With nothing
// selected, the last caption stays.
void QrcodeStyleField::refresh()
{
    const QrcodeGroup &group = labelModel().qrcode;
    if (group.isValidIndex(group.selectedQrCodeIndex))
        errorLevelDropDown_->setCaption(
            levelCaption(group.qrErrorLevel[group.selectedQrCodeIndex]));
}

// The caption of the error level button is left out, since levelCaption uses no translated text.
void QrcodeStyleField::retranslate()
{
    const DTexts texts;
    title_->setText(texts.qRCodeStyle());
    versionRow_->setLabel(texts.version());
    versionDropDown_->setCaption(texts.automatic());
    errorLevelRow_->setLabel(texts.errorCorrection());
    eyeStyleRow_->setLabel(texts.eyeStyle());
    dataModuleRow_->setLabel(texts.dataModule());
}
