// SPDX-License-Identifier: Apache-2.0
#include "documents/DImageProvider.h"

#include "documents/DocumentFiles.h"
#include "documents/DocumentLog.h"
#include "documents/RotateImageBytes.h"
#include "printer_bridge/ChosenPrinterModel.h"
#include "printer_bridge/DecimalText.h"
#include "printer_bridge/DitheredPrint.h"
#include "shell/WholeFileWrite.h"

#include <QDebug>
#include <QFile>
#include <QPromise>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>
#include <memory>

namespace {

// One value for all providers. It is read when the picture's bytes have arrived, so a change made
// before then still affects a print already asked for.
std::chrono::milliseconds currentPrintDelay = std::chrono::seconds(3);
const QSize kPreviewBox{800, 700};

QImage previewOf(const QImage &image)
{
    // Small pictures are kept as they are and never enlarged. A 4000 × 3000 picture becomes 800 ×
    // 600: the width reaches its limit first and the ratio is kept.
    if (image.width() <= kPreviewBox.width() && image.height() <= kPreviewBox.height())
        return image;
    return image.scaled(kPreviewBox, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The value of a size field, or nothing when it is not a whole number.
std::optional<double> fieldNumber(const QString &text)
{
    const auto value = parseDecimal(text);
    return value ? std::optional<double>(double(*value)) : std::nullopt;
}

// Runs on workers. The exception it throws travels through the QFuture, so a failed read reaches
// the caller as a failed future with the file's error inside.
QByteArray readPictureFile(const QString &path)
{
    UserFileContent content = readUserFile(path, document_files::kMaxPictureBytes);
    if (!content.ok())
        throw ImagePrintError(ImagePrintError::Kind::File,
                              userFileErrorMessage(path, content).toStdString(), content);
    return std::move(content.bytes);
}

} // namespace

// What one measuring run brings back from its worker. Either failure is set, or size and preview
// are; generation tells which loadImage() call it belongs to.
struct DImageProvider::Measured {
    quint64 generation = 0;
    std::optional<LoadFailure> failure;
    QSize size;
    QImage preview;
};

// The model source is kept as a function and called at each use, so a printer model chosen later
// counts for the next load or print.
DImageProvider::DImageProvider(QObject *parent)
    : ObservableState(parent), selectedModel_(&chosen_printer_model::current)
{
}

// Forgets the turn, the crop and both paths, but does not touch the size fields or the base sizes
// and tells no observer. loadImage() notifies after it has set its own state.
void DImageProvider::clean()
{
    rotation_ = 0;
    widthRatio_ = 0;
    imageFile_.reset();
    croppedFile_.reset();
    isCropped_ = false;
    croppedPreview_ = QImage();
}

void DImageProvider::loadImage(const QString &path)
{
    clean();
    // Set after clean(), which would otherwise clear the new path again.
    imageFile_ = path;
    isLoading_ = true;
    loadFailure_.reset();
    preview_ = QImage();
    // Numbers the loads on the interface thread. If pictures 1 and 2 are chosen quickly and 1
    // finishes last, its number no longer matches and its result is dropped.
    const quint64 generation = ++loadGeneration_;
    // Observers hear of the loading state before the worker starts, with the old preview already
    // gone.
    notifyListeners();
    QtConcurrent::run([path, generation] {
        Measured measured;
        measured.generation = generation;
        UserFileContent content = readUserFile(path, document_files::kMaxPictureBytes);
        if (!content.ok()) {
            measured.failure = LoadFailure{content, userFileErrorMessage(path, content)};
            return measured;
        }
        // A decoding error becomes a LoadFailure whose file part is left at its default, which is
        // how observers tell a bad picture from an unreadable file.
        try {
            const QImage image = decodeUprightImage(content.bytes);
            measured.size = image.size();
            measured.preview = previewOf(image);
        } catch (const std::exception &error) {
            measured.failure = LoadFailure{{}, QString::fromUtf8(error.what())};
        }
        return measured;
    }).then(this, [this](const Measured &measured) { applyMeasured(measured); });
}

void DImageProvider::applyMeasured(const Measured &measured)
{
    if (measured.generation != loadGeneration_)
        return; // a later picture was chosen meanwhile
    if (measured.failure) {
        qCWarning(lcDocuments).noquote()
            << "Error measuring the image: " + measured.failure->detail;
        // The sizes and fields of the previous picture stay as they were; loadFailure_ is what
        // keeps createBitmapImages() from printing with them.
        loadFailure_ = measured.failure;
        isLoading_ = false;
        notifyListeners();
        return;
    }
    pixelWidth_ = measured.size.width();
    pixelHeight_ = measured.size.height();
    // The pixel sizes are stored as doubles, so this is no integer division: 400 × 200 pixels give
    // a height ratio of 0.5 and a width ratio of 2.
    heightRatio_ = *pixelHeight_ / *pixelWidth_;
    widthRatio_ = *pixelWidth_ / *pixelHeight_;
    // Every picture, however few pixels it has, starts 100 mm wide (a print
    // size does not depend on the pixel count), or narrower where the
    // printer model takes less: a first print is never cut off.
    const SelectPrintModel model = selectedModel_();
    const PrintPageSize start = PrintPageSize::start(
        kBaseWidth, heightRatio_, PrintPageSize::modelCaps(model.maxWidth, model.maxHight));
    // The base size keeps its fractions while the fields show whole millimetres, so later turns
    // start from the exact size and not from a rounded one.
    baseWidth_ = start.width;
    baseHeight_ = start.height;
    setNumber(widthField_, baseWidth_);
    setNumber(heightField_, baseHeight_);
    startPageField_.setText(QStringLiteral("1"));
    endPageField_.setText(QStringLiteral("1"));
    preview_ = measured.preview;
    isLoading_ = false;
    notifyListeners();
}

void DImageProvider::setNumber(TextFieldController &field, double value)
{
    // A size of 66.67 mm shows as "67". Printing reads the field, so the rounded number is the one
    // that is printed.
    field.setText(QString::number(qint64(std::round(value)))); // halves away from zero
}

// Once a crop exists its own proportions rule, and those of the whole picture no longer count: a
// crop of 100 × 50 mm gives 2.
double DImageProvider::ratioInForce() const
{
    return isCropped_ ? cropWidth_ / cropHeight_ : widthRatio_;
}

double DImageProvider::inverseRatioInForce() const
{
    return isCropped_ ? cropHeight_ / cropWidth_ : heightRatio_;
}

void DImageProvider::rotationFunction()
{
    // Runs through 90, 180, 270 and back to 0. Only the number changes here; the pixels are turned
    // when printing.
    rotation_ = (rotation_ + 90) % 360;
    updateWidthHeight();
}

// Starts again from the base or crop size and not from the fields, so sizes typed by the user are
// replaced on a turn, and repeated turns do not add up rounding errors.
void DImageProvider::updateWidthHeight()
{
    const double width = isCropped_ ? cropWidth_ : baseWidth_;
    const double height = isCropped_ ? cropHeight_ : baseHeight_;
    if (rotation_ == 90 || rotation_ == 270) {
        applyRotatedHeightRule(height);
    } else {
        setNumber(widthField_, width);
        setNumber(heightField_, height);
    }
    notifyListeners();
}

// Sets both fields from the fitted size, so for a picture lying on its side even the field being
// typed in can be rewritten.
void DImageProvider::applyRotatedHeightRule(double height)
{
    const PrintPageSize fitted = PrintPageSize::turnedFromHeight(height, ratioInForce());
    setNumber(widthField_, fitted.width);
    setNumber(heightField_, fitted.height);
}

void DImageProvider::applyRotatedWidthRule(double width)
{
    const PrintPageSize fitted = PrintPageSize::turnedFromWidth(width, ratioInForce());
    setNumber(widthField_, fitted.width);
    setNumber(heightField_, fitted.height);
}

// Text that is not a whole number counts as the base width, so clearing the field does not bring
// the height to 0. With the ratio kept and no quarter turn, the typed text itself is left alone
// and only the height follows.
void DImageProvider::onUserInputWidthChanged(const QString &text)
{
    double value = fieldNumber(text).value_or(baseWidth_);
    // The field is corrected as well as the value, so the height worked out below matches the
    // width on show.
    if (value > kMaxWidth) {
        widthField_.setText(PrintPageSize::maxWidthText());
        value = kMaxWidth;
    }
    // For a picture of 400 × 200 pixels, upright and not cropped, a typed width of 80 gives a
    // height of 80 × 0.5 = 40, held to kMaxHeight.
    if (keepAspectRatio_) {
        if (rotation_ == 90 || rotation_ == 270)
            applyRotatedWidthRule(value);
        else
            setNumber(heightField_, std::min(value * inverseRatioInForce(), kMaxHeight));
    } else {
        // With the ratio released the other field is not touched. Writing the number back turns
        // unusable text into the base width.
        setNumber(widthField_, value);
    }
    notifyListeners();
}

// Mirrors the width handler, with the base height standing in for unusable text.
void DImageProvider::onUserInputHeightChanged(const QString &text)
{
    double value = fieldNumber(text).value_or(baseHeight_);
    if (value > kMaxHeight) {
        heightField_.setText(PrintPageSize::maxHeightText());
        value = kMaxHeight;
    }
    // The same ratio serves both ways: at height ÷ width 0.5, a typed height of 40 gives a width
    // of 40 ÷ 0.5 = 80.
    if (keepAspectRatio_) {
        if (rotation_ == 90 || rotation_ == 270)
            applyRotatedHeightRule(value);
        else
            setNumber(widthField_, std::min(value / inverseRatioInForce(), kMaxWidth));
    } else {
        setNumber(heightField_, value);
    }
    notifyListeners();
}

// Leaves the sizes alone; the choice first matters at the next edit of a field.
void DImageProvider::setAspectRatio(bool keep)
{
    keepAspectRatio_ = keep;
    notifyListeners();
}

void DImageProvider::setDither(bool dither)
{
    dither_ = dither;
    notifyListeners();
}

// Having no picture is also reported through the future, so a caller needs one way of handling
// failure.
QFuture<QImage> DImageProvider::imageForCropping() const
{
    if (!imageFile_)
        return QtFuture::makeExceptionalFuture<QImage>(std::make_exception_ptr(
            ImagePrintError(ImagePrintError::Kind::File, "No picture is chosen")));
    const QString path = *imageFile_;
    return QtConcurrent::run([path] { return decodeUprightImage(readPictureFile(path)); });
}

// Encoding and writing run on the worker with a copy of the image. The state changes only in the
// continuation on the interface thread, which is skipped when the worker throws; the exception
// then passes on to the returned future.
QFuture<void> DImageProvider::saveCroppedImage(const QImage &cropped)
{
    const QString path = document_files::newCropPath();
    return QtConcurrent::run([cropped, path] {
               const QByteArray bytes = pngBytes(cropped);
               // An empty result is the sign that encoding failed; without this check an empty
               // file would be written and taken for the crop.
               if (bytes.isEmpty())
                   throw std::runtime_error("the cropped picture cannot be encoded");
               if (const QString problem = writeFileWhole(path, bytes); !problem.isEmpty())
                   throw std::runtime_error(problem.toStdString());
           })
        .then(this, [this, cropped, path] {
            croppedFile_ = path;
            croppedPreview_ = previewOf(cropped);
            const double c = (rotation_ == 90 || rotation_ == 270)
                                 ? double(cropped.width()) / cropped.height()
                                 : double(cropped.height()) / cropped.width();
            // Without a quarter turn, a 200 × 100 pixel crop on a base width of 100 mm has c = 0.5
            // and becomes 100 × 50 mm. The width is worked back from the height, so when
            // kMaxHeight cuts the height the width shrinks with it.
            double height = std::min(c * baseWidth_, kMaxHeight);
            const double width = height / c;
            cropWidth_ = width;
            cropHeight_ = height;
            setNumber(widthField_, width);
            setNumber(heightField_, height);
            // From here the preview, the ratios and the print source all switch to the crop, so
            // its path, preview and sizes are set first.
            isCropped_ = true;
            notifyListeners();
        });
}

std::chrono::milliseconds DImageProvider::printDelay()
{
    return currentPrintDelay;
}

void DImageProvider::setPrintDelay(std::chrono::milliseconds delay)
{
    currentPrintDelay = delay;
}

// All checks run before any work starts, and each refusal is a future that has already failed. The
// rest is a chain: read on a worker, wait on the interface thread, turn on a worker, hand over on
// the interface thread.
QFuture<void> DImageProvider::createBitmapImages()
{
    const auto widthMm = parseDecimal(widthField_.text());
    const auto heightMm = parseDecimal(heightField_.text());
    if (!widthMm || !heightMm || *widthMm < 1 || *heightMm < 1)
        return QtFuture::makeExceptionalFuture(std::make_exception_ptr(ImagePrintError(
            ImagePrintError::Kind::InvalidSize, "The width and height must be whole numbers")));
    // After a failed load imageFile_ is still set, so this must come before the source check to
    // report the real cause.
    if (loadFailure_)
        return QtFuture::makeExceptionalFuture(std::make_exception_ptr(ImagePrintError(
            ImagePrintError::Kind::File, loadFailure_->detail.toStdString(), loadFailure_->file)));
    const std::optional<QString> source = isCropped_ ? croppedFile_ : imageFile_;
    if (!source || isLoading_)
        return QtFuture::makeExceptionalFuture(std::make_exception_ptr(
            ImagePrintError(ImagePrintError::Kind::File, "No picture is chosen")));
    // The printer centres a page wider than its head and cuts off both
    // sides: such a size is refused before anything is sent.
    const SelectPrintModel model = selectedModel_();
    if (PrintPageSize{double(*widthMm), double(*heightMm)}.exceedsModel(model.maxWidth,
                                                                        model.maxHight))
        return QtFuture::makeExceptionalFuture(std::make_exception_ptr(
            ImagePrintError(ImagePrintError::Kind::TooLarge,
                            QStringLiteral("%1 × %2 mm is larger than the %3 takes (%4 × %5 mm)")
                                .arg(*widthMm)
                                .arg(*heightMm)
                                .arg(model.modelNo.value_or(QString()))
                                .arg(model.maxWidth.value_or(0))
                                .arg(model.maxHight.value_or(0))
                                .toStdString())));

    // QPromise can only be moved, while the success and failure handlers both need it; the shared
    // pointer lets each hold the same one.
    auto handedOver = std::make_shared<QPromise<void>>();
    handedOver->start();
    const QString path = *source;
    // Turn, dithering and sizes are copied now, so edits made during the delay do not alter the
    // job already asked for.
    const int rotation = rotation_;
    const bool dither = dither_;
    // Called inside the handler of the failure, so the exception is current.
    const auto fail = [handedOver] {
        handedOver->setException(std::current_exception());
        handedOver->finish();
    };
    QtConcurrent::run([path] { return readPictureFile(path); })
        .then(
            this,
            [this, handedOver, fail, rotation, dither, widthMm, heightMm](const QByteArray &bytes) {
                // A timer and not a sleep, so the interface keeps running. With this object as its
                // context, the step is dropped if the provider is destroyed first.
                QTimer::singleShot(currentPrintDelay, this, [=, this] {
                    qCDebug(lcDocuments).noquote() << "Start";
                    QtConcurrent::run([bytes, rotation] {
                        // An unturned picture goes on byte for byte, with no decoding and encoding
                        // in between.
                        if (rotation == 0)
                            return bytes;
                        try {
                            return rotateImageBytes(bytes, rotation);
                        } catch (const ImageTurnError &error) {
                            // Gives a turning error the type callers are promised, with
                            // Kind::Decode.
                            throw ImagePrintError(ImagePrintError::Kind::Decode, error.what());
                        }
                    })
                        .then(this,
                              [=, this](const QByteArray &turned) {
                                  QFuture<void> printed =
                                      dither ? printDitheredToSdk(turned, *widthMm, *heightMm)
                                             : printerSdk_.printToSdk(turned, *widthMm, *heightMm);
                                  // The print's own outcome is not awaited: the handover future
                                  // finishes just below, so a later failure can only be told by
                                  // the signal.
                                  printed.onFailed(
                                      this, [this] { emit printFailed(std::current_exception()); });
                                  handedOver->finish();
                                  qCDebug(lcDocuments).noquote() << "Print End";
                              })
                        .onFailed(this, fail);
                });
            })
        .onFailed(this, fail);
    return handedOver->future();
}
