// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/CommonFunctionProvider.h"
#include "printer_bridge/PictureFile.h"
#include "shell/ObservableState.h"

#include <QFuture>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class LabelModel;
class QWidget;

// The answer of the image chooser: the chosen files (none when the user
// cancelled), or why the chooser failed.
struct ImageChoice {
    QStringList paths;
    std::optional<QString> failure;
};

// How a picture choice for an image element ended.
struct ImagePickOutcome {
    enum class Kind { Placed, Cancelled, OutOfRange, ChooserFailed, Refused };
    Kind kind = Kind::Cancelled;
    // For Refused: why the chosen file is no picture that can be drawn.
    PictureFile picture;
};

// The operations on the image elements of the label, which live in the label
// model's image group: add one and choose its picture, delete, resize by the
// handle. An element holds the path of its picture file.
class ImageTakeProvider : public ObservableState {
    Q_OBJECT
  public:
    static constexpr double kMinimumSize = 50.0;
    static constexpr double kNewSize = 100.0;

    // Offers the platform's pictures (several may be chosen) and calls
    // `chosen` once with the answer.
    using ImageChooser =
        std::function<void(QWidget *context, std::function<void(const ImageChoice &)> chosen)>;
    // Empty: the file dialog. Tests put their own chooser in place.
    static void setImageChooser(ImageChooser chooser);

    explicit ImageTakeProvider(QObject *parent = nullptr);
    explicit ImageTakeProvider(LabelModel &model, QObject *parent = nullptr);

    // Asks for a picture and adds an image element holding it, selected;
    // the future tells how the choice ended. A cancelled, failed or refused
    // choice adds nothing. The chooser's dialog opens over `context`'s window.
    QFuture<ImagePickOutcome> generateImageCode(QWidget *context = nullptr);
    // Chooses the picture of the p-th image element (counted from 1): the
    // first chosen file, when it holds a picture that can be drawn; the
    // element becomes the selected one. Files are checked on a worker.
    QFuture<ImagePickOutcome> selectImage(int p, QWidget *context = nullptr);
    // Removes image element i (an index outside the list removes nothing);
    // no image element stays selected.
    void deleteImageCode(int i);
    // Resizes image element i (when selected) by the horizontal delta, to an
    // edge of no less than 50.
    void handleResizeGesture(QPointF delta, int i);

  private:
    // Asks the chooser, checks the first chosen file and hands its path to
    // `place` (false: there is nowhere to put it). Notifies in every case.
    QFuture<ImagePickOutcome> choosePicture(QWidget *context,
                                            std::function<bool(const QString &path)> place);
    void placePicture(int p, const QString &path);

    LabelModel &model_;
    // Used for generateBorderOff only.
    CommonFunctionProvider selection_;
};
