// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>
#include <QWidget>

class DImageProvider;
class ImagePaperSizeSection;
class ImagePreviewArea;
class QLabel;
class QPushButton;

// Prints one picture: the settings column beside the preview, under a top
// bar with the back button. Opens on the registry's DImageProvider, loads the
// picture after the first frame and puts the document print settings in
// force.
class ImageViewScreen : public QWidget {
    Q_OBJECT
  public:
    explicit ImageViewScreen(const QString &path, QWidget *parent = nullptr);

    QString path() const { return path_; }
    ImagePaperSizeSection *settingsSection() const { return settings_; }
    ImagePreviewArea *preview() const { return preview_; }
    QPushButton *cropButton() const { return cropButton_; }

    // Opens the crop dialog over the chosen picture (decoded on a worker).
    void cropPdfPage();
    // The print action: the progress dialog, then the print.
    void createBitmapImages();

  private:
    void refresh();
    void retranslate();

    QString path_;
    DImageProvider &provider_;
    QLabel *title_;
    ImagePaperSizeSection *settings_;
    ImagePreviewArea *preview_;
    QPushButton *cropButton_;
};
