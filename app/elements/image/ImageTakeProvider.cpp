// SPDX-License-Identifier: Apache-2.0
#include "elements/image/ImageTakeProvider.h"

#include "elements/image/ElementPictures.h"
#include "label/model/LabelModel.h"

#include <QByteArray>
#include <QDebug>
#include <QFileDialog>
#include <QImageReader>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <memory>

namespace {

ImageTakeProvider::ImageChooser imageChooser;

// The picture formats this platform decodes, as a file dialog filter.
QString pictureNameFilter()
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format).toLower()
                 << QStringLiteral("*.") + QString::fromLatin1(format).toUpper();
    return QStringLiteral("(%1)").arg(patterns.join(QLatin1Char(' ')));
}

void dialogChooser(QWidget *context, std::function<void(const ImageChoice &)> chosen)
{
    auto *dialog = new QFileDialog(context ? context->window() : nullptr);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setNameFilter(pictureNameFilter());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto answered = std::make_shared<bool>(false);
    QObject::connect(dialog, &QFileDialog::filesSelected, dialog,
                     [chosen, answered](const QStringList &paths) {
                         *answered = true;
                         chosen({paths, std::nullopt});
                     });
    QObject::connect(dialog, &QDialog::finished, dialog, [chosen, answered] {
        if (!*answered)
            chosen({});
    });
    dialog->open();
}

// File work for a chosen path, off the interface thread: the user-file and
// header checks, then the decode that the first paint will find kept.
ImagePickOutcome checkPicture(const QString &path)
{
    ImagePickOutcome outcome;
    outcome.picture = readPictureFile(path);
    if (outcome.picture.ok() && elementPictureFromFile(path).isNull())
        outcome.picture.problem = PictureProblem::Damaged;
    outcome.kind =
        outcome.picture.ok() ? ImagePickOutcome::Kind::Placed : ImagePickOutcome::Kind::Refused;
    outcome.picture.content.bytes.clear();
    return outcome;
}

} // namespace

void ImageTakeProvider::setImageChooser(ImageChooser chooser)
{
    imageChooser = std::move(chooser);
}

ImageTakeProvider::ImageTakeProvider(QObject *parent) : ImageTakeProvider(labelModel(), parent) {}

ImageTakeProvider::ImageTakeProvider(LabelModel &model, QObject *parent)
    : ObservableState(parent), model_(model), selection_(model)
{
}

QFuture<ImagePickOutcome> ImageTakeProvider::generateImageCode(QWidget *context)
{
    ImageGroup &images = model_.image;
    ImageEntry entry;
    entry.imageOffset = model_.newElementOffset(ElementKind::Image);
    entry.updateImageSize = kNewSize;
    images.append(std::move(entry));
    const int n = static_cast<int>(images.size());
    images.selectedImageCodeIndex = n - 1;
    QFuture<ImagePickOutcome> outcome = selectImage(n, context);
    notifyListeners();
    return outcome;
}

QFuture<ImagePickOutcome> ImageTakeProvider::selectImage(int p, QWidget *context)
{
    auto promise = std::make_shared<QPromise<ImagePickOutcome>>();
    promise->start();
    const auto settle = [promise](const ImagePickOutcome &outcome) {
        promise->addResult(outcome);
        promise->finish();
    };
    QFuture<ImagePickOutcome> future = promise->future();
    const auto answered = [this, p, settle](const ImageChoice &choice) {
        if (choice.failure) {
            qDebug().noquote() << QStringLiteral("Error selecting image: ") + *choice.failure;
            settle({ImagePickOutcome::Kind::ChooserFailed, {}});
            return;
        }
        if (choice.paths.isEmpty()) {
            settle({ImagePickOutcome::Kind::Cancelled, {}});
            return;
        }
        const QString path = choice.paths.first();
        QtConcurrent::run(&checkPicture, path)
            .then(this, [this, p, path, settle](ImagePickOutcome outcome) {
                if (outcome.kind == ImagePickOutcome::Kind::Placed) {
                    if (model_.image.isValidIndex(p - 1)) {
                        placePicture(p, path);
                    } else {
                        qDebug().noquote() << QStringLiteral("Error: Index out of range");
                        outcome.kind = ImagePickOutcome::Kind::OutOfRange;
                    }
                }
                settle(outcome);
            });
    };
    (imageChooser ? imageChooser : ImageChooser(dialogChooser))(context, answered);
    return future;
}

void ImageTakeProvider::placePicture(int p, const QString &path)
{
    model_.image.imageCodes[p - 1] = path;
    model_.image.showImageWidget = true;
    selection_.generateBorderOff(ElementKind::Image, true);
    notifyListeners();
}

void ImageTakeProvider::deleteImageCode(int i)
{
    selection_.generateBorderOff(ElementKind::Image, false);
    model_.image.removeAt(i);
    notifyListeners();
}

void ImageTakeProvider::handleResizeGesture(QPointF delta, int i)
{
    ImageGroup &images = model_.image;
    if (i == images.selectedImageCodeIndex && images.isValidIndex(i))
        images.updateImageSize[i] = std::max(kMinimumSize, images.updateImageSize[i] + delta.x());
    notifyListeners();
}
