// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "documents/DocumentConversion.h"
#include "shell/ObservableState.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

// Picking a picture or a document, and converting office documents to PDF
// through the conversion service. Each selection screen makes its own.
//
// The file chooser and the screens opened afterwards are hooks: the program
// uses a file dialog, the image print screen and the PDF screen; tests put
// their own in place.
class FilePickerProvider : public ObservableState {
    Q_OBJECT
  public:
    // Offers one file among those with the given (lower-case) extensions and
    // calls `chosen` with its path, or with nothing when the user cancels.
    using FileChooser =
        std::function<void(QWidget *context, const QStringList &extensions,
                           std::function<void(const std::optional<QString> &path)> chosen)>;
    // Opens a screen for a file, over the page that holds `context`.
    using ScreenOpener = std::function<void(QWidget *context, const QString &path)>;

    static const QStringList imageExtensions;      // png, jpg, jpeg
    static const QStringList documentExtensions;   // pdf, doc, docx, xlsx, xls
    static const QStringList conversionExtensions; // doc, docx, xlsx, xls

    explicit FilePickerProvider(QObject *parent = nullptr);

    bool isConverting() const { return isConverting_; }

    void imagePickFile(QWidget *context);
    void pdfPickFile(QWidget *context);
    void convertDocxToPdf(QWidget *context, const QString &path);

    // The text after the last "." of a path, lower-cased.
    static QString extensionOf(const QString &path);

    static void setFileChooser(FileChooser chooser); // empty: the file dialog
    static void setImageScreenOpener(ScreenOpener opener);
    static void setPdfScreenOpener(ScreenOpener opener);
    static void setConversionLimits(const document_conversion::Limits &limits);

  signals:
    // A conversion failed in a way the user is told about (a toast); the
    // selection card is back.
    void conversionFailed(const ConversionError &error);

  private:
    void pick(QWidget *context, const QStringList &extensions,
              const std::function<void(QWidget *, const QString &)> &onChosen);

    bool isConverting_ = false;
};
