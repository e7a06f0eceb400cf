// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/ContrastPicker.h"

#include "printer_bridge/ContrastWheel.h"
#include "printer_bridge/PrinterSdkProvider.h"
#include "shell/DTexts.h"
#include "shell/Theme.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Shows a modal dialog whose wheel passes each change straight to the printer provider. The save
// button only closes the dialog, so a value picked on the wheel stays set however the dialog is
// closed.
ContrastPicker::ContrastPicker(PrinterSdkProvider &printerSdk, QWidget *parent)
    : RoundedDialog(parent, Qt::Dialog, 12), wheel_(new ContrastWheel(kContrastCount, this))
{
    const DTexts texts;
    setModal(true);
    setFixedSize(400, 300);
    setWindowTitle(texts.contrast());

    auto *title = new QLabel(texts.selectContrastValue(), this);
    Theme::applyTextStyle(title, Theme::TextStyle::SmallHeading);
    title->setAlignment(Qt::AlignCenter);

    wheel_->setFixedHeight(150);
    wheel_->setValue(printerSdk.printerContrast());
    // Connected after setValue(), so that loading the provider's present contrast is not written
    // back to it.
    connect(wheel_, &ContrastWheel::valueChanged, &printerSdk,
            &PrinterSdkProvider::setPrinterContrastValue);

    auto *save = new QPushButton(texts.save(), this);
    save->setMinimumWidth(160);
    connect(save, &QPushButton::clicked, this, &QDialog::accept);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    column->addWidget(title);
    column->addWidget(wheel_);
    column->addWidget(save, 0, Qt::AlignHCenter);
    wheel_->setFocus();
}

// Returns at once, as open() does not wait for an answer. The dialog deletes itself on closing, so
// the returned pointer must not be kept beyond that.
ContrastPicker *showContrastPicker(QWidget *context, PrinterSdkProvider &printerSdk)
{
    auto *picker = new ContrastPicker(printerSdk, context ? context->window() : nullptr);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    picker->open();
    return picker;
}
