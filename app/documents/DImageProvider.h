// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "documents/PrintPageSize.h"
#include "printer_bridge/PrinterSdkProvider.h"
#include "printer_bridge/SelectPrintModel.h"
#include "printer_bridge/TextFieldController.h"
#include "shell/ObservableState.h"
#include "shell/UserFile.h"

#include <QFuture>
#include <QImage>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>

// Why an image print did not start.
class ImagePrintError : public std::runtime_error {
  public:
    enum class Kind {
        InvalidSize,
        File,
        Decode,
        TooLarge, // larger than the selected printer model takes
    };
    ImagePrintError(Kind kind, const std::string &what, UserFileContent file = {})
        : std::runtime_error(what), kind_(kind), file_(std::move(file))
    {
    }
    Kind kind() const { return kind_; }
    const UserFileContent &file() const { return file_; }

  private:
    Kind kind_;
    UserFileContent file_;
};

// The state of image printing: the chosen picture, its print size in
// millimetres (edited through widthField and heightField), the quarter turn,
// the crop, and the print itself through its own PrinterSdkProvider.
//
// Decoding, turning and file work run on workers; their results come back
// to the interface thread, where the fields change and observers are told.
class DImageProvider : public ObservableState {
    Q_OBJECT
  public:
    // Caps of the size fields, in millimetres.
    static constexpr double kMaxWidth = PrintPageSize::kMaxWidth;
    static constexpr double kMaxHeight = PrintPageSize::kMaxHeight;
    static constexpr double kMaxRotatedWidth = PrintPageSize::kMaxRotatedWidth;
    static constexpr double kMaxRotatedHeight = PrintPageSize::kMaxRotatedHeight;
    // Every picture starts this wide, narrowed to fit kMaxHeight and the
    // largest label of the selected printer model.
    static constexpr double kBaseWidth = 100;
    // The printer model whose limits apply.
    using SelectedModel = std::function<SelectPrintModel()>;

    // Why a picture could not be shown.
    struct LoadFailure {
        UserFileContent file; // error None: the bytes are no picture
        QString detail;
    };

    explicit DImageProvider(QObject *parent = nullptr);

    // Resets rotation, crop and files, then measures the picture on a worker.
    void loadImage(const QString &path);
    void clean();
    void rotationFunction();
    void updateWidthHeight();
    void onUserInputWidthChanged(const QString &text);
    void onUserInputHeightChanged(const QString &text);
    void setAspectRatio(bool keep);
    void setDither(bool dither);
    void setSelectedModelSource(SelectedModel source) { selectedModel_ = std::move(source); }

    // The chosen picture, upright, decoded on a worker: what the crop
    // dialog shows (never an earlier crop).
    QFuture<QImage> imageForCropping() const;
    // Writes the crop as a new PNG in the documents directory (on a
    // worker), then sets the crop sizes. The future fails with the write's
    // error and then nothing changes.
    QFuture<void> saveCroppedImage(const QImage &cropped);

    // Reads the picture (or the crop), waits printDelay(), turns it by the
    // rotation and hands it to printToSdk (dithered first when dither() is
    // on) with the size fields. Completes when the job is handed over; fails
    // with ImagePrintError, nothing sent, for a size field that is not a
    // whole number of at least 1 mm, a size larger than the selected printer
    // model takes, a file that cannot be read or a picture that cannot be
    // decoded. A failure of the print itself, later, is reported by
    // printFailed().
    QFuture<void> createBitmapImages();

    static std::chrono::milliseconds printDelay();
    static void setPrintDelay(std::chrono::milliseconds delay);

    // State, named as the screens know it.
    bool isLoading() const { return isLoading_; }
    std::optional<LoadFailure> loadFailure() const { return loadFailure_; }
    bool keepAspectRatio() const { return keepAspectRatio_; }
    bool dither() const { return dither_; }
    int rotation() const { return rotation_; }
    double baseWidth() const { return baseWidth_; }
    double baseHeight() const { return baseHeight_; }
    double heightRatio() const { return heightRatio_; }
    double widthRatio() const { return widthRatio_; }
    std::optional<QString> imageFile() const { return imageFile_; }
    std::optional<QString> croppedFile() const { return croppedFile_; }
    std::optional<double> pixelWidth() const { return pixelWidth_; }
    std::optional<double> pixelHeight() const { return pixelHeight_; }
    double cropWidth() const { return cropWidth_; }
    double cropHeight() const { return cropHeight_; }
    bool isCropped() const { return isCropped_; }
    // What the preview shows: the crop if there is one, else the picture,
    // upright and at most 800 × 700 pixels; null while loading.
    QImage previewImage() const { return isCropped_ ? croppedPreview_ : preview_; }

    TextFieldController &widthField() { return widthField_; }
    TextFieldController &heightField() { return heightField_; }
    TextFieldController &startPageField() { return startPageField_; }
    TextFieldController &endPageField() { return endPageField_; }
    PrinterSdkProvider &printerSdk() { return printerSdk_; }

  signals:
    // The printer road failed after the job was handed over (no printer
    // open, the printer library missing, ...): printErrorText() says it.
    void printFailed(std::exception_ptr error);

  private:
    struct Measured;
    void applyMeasured(const Measured &measured);
    void applyRotatedHeightRule(double height);
    void applyRotatedWidthRule(double width);
    double ratioInForce() const;        // width ÷ height
    double inverseRatioInForce() const; // height ÷ width
    static void setNumber(TextFieldController &field, double value);

    PrinterSdkProvider printerSdk_;
    SelectedModel selectedModel_;
    bool isLoading_ = true;
    std::optional<LoadFailure> loadFailure_;
    bool keepAspectRatio_ = true;
    bool dither_ = false;
    int rotation_ = 0;
    double baseWidth_ = 0;
    double baseHeight_ = 0;
    double heightRatio_ = 0;
    double widthRatio_ = 0;
    std::optional<QString> imageFile_;
    std::optional<QString> croppedFile_;
    std::optional<double> pixelWidth_;
    std::optional<double> pixelHeight_;
    double cropWidth_ = 0;
    double cropHeight_ = 0;
    bool isCropped_ = false;
    QImage preview_;
    QImage croppedPreview_;
    quint64 loadGeneration_ = 0;
    TextFieldController widthField_;
    TextFieldController heightField_;
    TextFieldController startPageField_;
    TextFieldController endPageField_;
};
