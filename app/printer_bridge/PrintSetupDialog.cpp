// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/PrintSetupDialog.h"

#include "printer_bridge/PrintFailureToast.h"
#include "printer_bridge/PrintLog.h"
#include "printer_bridge/PrinterSettings.h"
#include "shell/DTexts.h"
#include "shell/ProgressDialog.h"
#include "shell/ScaledUnits.h"
#include "shell/Theme.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shows the print settings beside a preview of the label and starts the print. PrinterSettings
// gets a callback to print(), which opens a progress dialog, waits for the delay, then hands the
// picture to printerSdk_ and closes both dialogs. Closing does not depend on the print's outcome,
// so a failure is logged and shown over the parent window instead. The delay is one value shared
// by all these dialogs.
std::chrono::milliseconds currentPrintDelay = std::chrono::seconds(3);
constexpr int kCornerRadius = 12;
constexpr int kPreviewSide = 350; // scaled units
const QSize kProgressSize{50, 100};

QLabel *preview(const QByteArray &imageBytes, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QStringLiteral("preview"));
    const QSize side(qRound(scaledWidth(kPreviewSide)), qRound(scaledHeight(kPreviewSide)));
    label->setFixedSize(side);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("QLabel { border: 1px solid %1; background: #F6F6F6; }")
                             .arg(Theme::fieldBorder.name()));
    QPixmap picture;
    picture.loadFromData(imageBytes);
    // Bytes that do not decode leave the frame empty. The 16 taken off keeps the picture clear of
    // the border: on a 350 × 350 label, an 800 × 400 picture becomes 334 × 167.
    if (!picture.isNull())
        label->setPixmap(
            picture.scaled(side - QSize(16, 16), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return label;
}

} // namespace

PrintSetupDialog::PrintSetupDialog(QByteArray imageBytes, int widthMm, int heightMm,
                                   QWidget *parent)
    : RoundedDialog(parent, Qt::Dialog, kCornerRadius), imageBytes_(std::move(imageBytes)),
      widthMm_(widthMm), heightMm_(heightMm),
      settings_(new PrinterSettings([this] { print(); }, this))
{
    setModal(true);
    const DTexts texts;
    setWindowTitle(texts.printSettings());

    auto *title = new QLabel(texts.printSettings(), this);
    Theme::applyTextStyle(title, Theme::TextStyle::MediumHeading);
    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setIcon(
        Theme::tintedIcon(QStringLiteral(":/assets/icons/material/close.svg"), Theme::fieldText));
    close->setIconSize({Theme::topBarIconSize, Theme::topBarIconSize});
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    auto *titleBar = new QHBoxLayout;
    titleBar->addWidget(title);
    titleBar->addStretch();
    titleBar->addWidget(close);

    settings_->setMinimumWidth(380);
    auto *body = new QHBoxLayout;
    body->setSpacing(32);
    body->addWidget(settings_, 1);
    // Reads the member, because the parameter `imageBytes` has already been moved from.
    body->addWidget(preview(imageBytes_, this), 0, Qt::AlignTop);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(28, 20, 28, 28);
    column->setSpacing(20);
    column->addLayout(titleBar);
    column->addLayout(body);
}

std::chrono::milliseconds PrintSetupDialog::printDelay()
{
    return currentPrintDelay;
}

// Applies from the next print(); a wait already started keeps its length.
void PrintSetupDialog::setPrintDelay(std::chrono::milliseconds delay)
{
    currentPrintDelay = delay;
}

void PrintSetupDialog::print()
{
    auto *progress = new ProgressDialog(this, kProgressSize);
    // Closing also deletes the object, so `progress` must not be used after its close().
    progress->setAttribute(Qt::WA_DeleteOnClose);
    progress->open();
    // With `this` as the context, the timer's function is dropped if the dialog is destroyed
    // during the wait, so it cannot run on a dead dialog.
    QTimer::singleShot(currentPrintDelay, this, [this, progress] {
        // The dialog is gone when the print ends: its failure is told over
        // the window below it.
        const QPointer<QWidget> toastContext(parentWidget());
        // The application is the context here, not the dialog, so that the handler still runs once
        // the dialog is gone; for the same reason it captures only the guarded parent pointer and
        // no member.
        printerSdk_.printToSdk(imageBytes_, widthMm_, heightMm_)
            .onFailed(QCoreApplication::instance(), [toastContext](const std::exception &error) {
                qCWarning(lcPrint).noquote()
                    << "Error printing label: " + QString::fromUtf8(error.what());
                showPrintFailureToast(toastContext, error);
            });
        progress->close();
        accept();
    });
}
