// SPDX-License-Identifier: Apache-2.0
#include "elements/image/ImageTakeProvider.h"

#include "elements/ElementLog.h"
#include "elements/image/ElementPictures.h"
#include "label/model/LabelModel.h"
#include "shell/FileChooserDialog.h"

#include <QByteArray>
#include <QDebug>
#include <QImageReader>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <memory>

namespace {

// Places user-chosen pictures into the label's image elements and handles their removal and
// resizing. Adding and replacing share choosePicture: a chooser supplies paths, the first is
// checked and decoded on a worker, and back on the provider's thread a callback puts it into the
// model. The outcome reaches the caller as a future, and listeners are notified either by
// placePicture or when the outcome is settled. This variable replaces the file dialog for all
// providers when it is set.
ImageTakeProvider::ImageChooser imageChooser;

// The picture formats this platform decodes.
QStringList pictureExtensions()
{
    QStringList extensions;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        extensions << QString::fromLatin1(format).toLower();
    return extensions;
}

// The dialog road reports no failure, so an empty list of paths from it is treated as cancelling.
void dialogChooser(QWidget *context, std::function<void(const ImageChoice &)> chosen)
{
    openFileChooser(context, {StartFolder::Pictures, pictureExtensions(), true},
                    [chosen](const QStringList &paths) {
                        chosen({paths, std::nullopt});
                    });
}

// File work for a chosen path, off the interface thread: the user-file and
// header checks, then the decode that the first paint will find kept.
ImagePickOutcome checkPicture(const QString &path)
{
    ImagePickOutcome outcome;
    outcome.picture = readPictureFile(path);
    // A file can pass the reading checks and still not decode; it is then reported as damaged. The
    // && keeps a file that was already refused from being decoded, so its first problem stands.
    if (outcome.picture.ok() && elementPictureFromFile(path).isNull())
        outcome.picture.problem = PictureProblem::Damaged;
    outcome.kind =
        outcome.picture.ok() ? ImagePickOutcome::Kind::Placed : ImagePickOutcome::Kind::Refused;
    // The element stores only the path, so the file's bytes need not travel on with the outcome.
    outcome.picture.content.bytes.clear();
    return outcome;
}

} // namespace

// Setting an empty function brings the file dialog back.
void ImageTakeProvider::setImageChooser(ImageChooser chooser)
{
    imageChooser = std::move(chooser);
}

ImageTakeProvider::ImageTakeProvider(QObject *parent) : ImageTakeProvider(labelModel(), parent) {}

ImageTakeProvider::ImageTakeProvider(LabelModel &model, QObject *parent)
    : ObservableState(parent), model_(model), selection_(model)
{
}

// Appends the element only once the picture has passed its checks, so a cancelled or refused
// choice needs no undoing.
QFuture<ImagePickOutcome> ImageTakeProvider::generateImageCode(QWidget *context)
{
    // The element comes with its picture: a choice that places nothing
    // leaves the label as it was.
    return choosePicture(context, [this](const QString &path) {
        ImageEntry entry;
        entry.imageOffset = model_.newElementOffset(ElementKind::Image);
        entry.updateImageSize = kNewSize;
        model_.image.append(std::move(entry));
        // Positions given to placePicture count from 1, so the size after the append is the new
        // element's position: with 2 images before, it is 3, which is index 2.
        placePicture(static_cast<int>(model_.image.size()), path);
        return true;
    });
}

QFuture<ImagePickOutcome> ImageTakeProvider::selectImage(int p, QWidget *context)
{
    return choosePicture(context, [this, p](const QString &path) {
        // Checked when the picture is ready rather than when the chooser opens, because elements
        // may have been removed in the meantime. Position p counts from 1.
        if (!model_.image.isValidIndex(p - 1)) {
            qCWarning(lcElements).noquote() << QStringLiteral("Error: Index out of range");
            return false;
        }
        placePicture(p, path);
        return true;
    });
}

QFuture<ImagePickOutcome>
ImageTakeProvider::choosePicture(QWidget *context, std::function<bool(const QString &path)> place)
{
    // The promise cannot be copied, but the callbacks stored in std::function must be; sharing it
    // lets them all settle the same one.
    auto promise = std::make_shared<QPromise<ImagePickOutcome>>();
    promise->start();
    // Ends the request, and must run once for each. A placed picture has already been announced by
    // placePicture, so only the other outcomes notify here.
    const auto settle = [this, promise](const ImagePickOutcome &outcome) {
        promise->addResult(outcome);
        promise->finish();
        if (outcome.kind != ImagePickOutcome::Kind::Placed)
            notifyListeners();
    };
    QFuture<ImagePickOutcome> future = promise->future();
    const auto answered = [this, place, settle](const ImageChoice &choice) {
        if (choice.failure) {
            qCWarning(lcElements).noquote()
                << QStringLiteral("Error selecting image: ") + *choice.failure;
            settle({ImagePickOutcome::Kind::ChooserFailed, {}});
            return;
        }
        if (choice.paths.isEmpty()) {
            settle({ImagePickOutcome::Kind::Cancelled, {}});
            return;
        }
        // One element takes one picture, so further paths are ignored.
        const QString path = choice.paths.first();
        // Reading and decoding may be slow, so they run on a worker. The continuation has the
        // provider as its context and therefore changes the model on the provider's thread.
        QtConcurrent::run(&checkPicture, path)
            .then(this, [place, path, settle](ImagePickOutcome outcome) {
                // The place callback runs only after the checks succeeded; its false answer means
                // that the element is no longer there.
                if (outcome.kind == ImagePickOutcome::Kind::Placed && !place(path))
                    outcome.kind = ImagePickOutcome::Kind::OutOfRange;
                settle(outcome);
            });
    };
    (imageChooser ? imageChooser : ImageChooser(dialogChooser))(context, answered);
    return future;
}

// The caller must make sure that position p exists, as the index is not checked here. The path is
// stored before the element is selected and listeners are told, so they find the finished state.
void ImageTakeProvider::placePicture(int p, const QString &path)
{
    model_.image.imageCodes[p - 1] = path;
    model_.image.selectedImageCodeIndex = p - 1;
    model_.image.showImageWidget = true;
    selection_.generateBorderOff(ElementKind::Image, true);
    notifyListeners();
}

void ImageTakeProvider::deleteImageCode(int i)
{
    // Called before the removal, while index i still refers to the element being deleted.
    selection_.generateBorderOff(ElementKind::Image, false);
    model_.image.removeAt(i);
    notifyListeners();
}

void ImageTakeProvider::handleResizeGesture(QPointF delta, int i)
{
    ImageGroup &images = model_.image;
    // Only the selected element is resized, and the selection is also checked against the list. A
    // drag of -20 takes a size of 100 to 80, or to kMinimumSize if that is larger; the vertical
    // part of the drag is ignored.
    if (i == images.selectedImageCodeIndex && images.isValidIndex(i))
        images.updateImageSize[i] = std::max(kMinimumSize, images.updateImageSize[i] + delta.x());
    notifyListeners();
}
