// SPDX-License-Identifier: Apache-2.0
#include "documents/CropDialog.h"

#include "documents/DocumentLog.h"
#include "documents/ImageCropView.h"
#include "shell/DLoaders.h"
#include "shell/DTexts.h"

#include <QDebug>

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Wraps an ImageCropView in a modal dialog and links it to two asynchronous steps: the picture's
// arrival before it and the saving of the crop after it. openCropDialog() returns at once, opens
// the dialog when the picture is ready and passes the result on only if the user accepts. The
// context widget is both the dialog's parent and the receiver of each step, so it has to stay
// alive for the chain to go on.
constexpr int kCornerRadius = 12;
const QSize kCropArea{600, 700};
} // namespace

CropDialog::CropDialog(const QImage &image, QWidget *parent)
    : RoundedDialog(parent, Qt::Dialog, kCornerRadius), view_(new ImageCropView(image, this))
{
    setModal(true);
    setObjectName(QStringLiteral("cropDialog"));
    const DTexts texts;
    setWindowTitle(texts.cropPdf());
    view_->setFixedSize(kCropArea);

    auto *cancel = new QPushButton(texts.cancel(), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setProperty("variant", QStringLiteral("outlined"));
    auto *ok = new QPushButton(texts.oK(), this);
    ok->setObjectName(QStringLiteral("okButton"));
    for (QPushButton *button : {cancel, ok})
        button->setMinimumSize(140, 44);
    // Enter keeps the crop whichever button has the focus; Escape cancels.
    cancel->setAutoDefault(false);
    ok->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(20);
    column->addWidget(view_);
    column->addLayout(buttons);
}

QImage CropDialog::croppedImage() const
{
    // Asks the view at the time of the call, so the dialog must still exist when the result is
    // wanted.
    return view_->croppedImage();
}

void openCropDialog(QWidget *context, QFuture<QImage> image,
                    std::function<QFuture<void>(const QImage &cropped)> save)
{
    // Giving the context makes the continuation run in the widget's thread, as creating a dialog
    // requires, and drops it if the widget is destroyed first.
    image
        .then(context,
              [context, save](const QImage &picture) {
                  auto *dialog = new CropDialog(picture, context);
                  dialog->setAttribute(Qt::WA_DeleteOnClose);
                  // Bound to accepted alone, so cancelling never calls save. Deletion on close is
                  // deferred to the event loop, so the dialog can still be read here.
                  QObject::connect(dialog, &QDialog::accepted, context, [context, save, dialog] {
                      save(dialog->croppedImage())
                          .onFailed(context, [context](const std::exception &error) {
                              // The dialog has already closed by now, so the toast appears over
                              // the context widget.
                              qCWarning(lcDocuments).noquote()
                                  << "Error saving the crop: " + QString::fromUtf8(error.what());
                              DLoaders::showErrorToast(context, DTexts().cropFailed());
                          });
                  });
                  dialog->open();
              })
        .onFailed(context, [](const std::exception &error) {
            qCWarning(lcDocuments).noquote()
                << "Error creating image for cropping: " + QString::fromUtf8(error.what());
        });
}
