// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "printer_bridge/PrintRaster.h"
#include "shell/ObservableState.h"

#include <QByteArray>
#include <QFuture>
#include <QImage>
#include <QString>

class TextFieldController;

// The print settings, one set for label printing (l…) and one for image and
// PDF printing (d…), shared by every PrinterSdkProvider for the whole run and
// never stored. isDocumentPrint chooses the set in force.
extern bool isDocumentPrint;
extern int lPrinterSpeed, dPrinterSpeed;       // speed level, 1 to 6
extern int lPrinterDensity, dPrinterDensity;   // density, 1 to 20
extern int lPrinterContrast, dPrinterContrast; // grey threshold, 1 to 250
// Kept by the copies plus and minus buttons; the copies printed come from the
// copies field's text (sdk_variable::lPrinterCopy / dPrinterCopy). The
// document count starts at 2 although its text starts at "1".
extern int lPrinterCopyCount, dPrinterCopyCount;

inline constexpr int kMinPrinterSpeed = 1;
inline constexpr int kMaxPrinterSpeed = 6;

// The number of copies a copies text asks for: its decimal value, 1 when it is
// not a number, 0 or less meaning none.
qint64 copiesFromText(const QString &text);

// The road from a picture and a page size in millimetres to the printer, and
// the owner of the print settings above. Every instance works on the same
// settings; the setters change the set in force and notify.
class PrinterSdkProvider : public ObservableState {
    Q_OBJECT
  public:
    using ObservableState::ObservableState;

    // Scales the picture to the page in dots (8 per mm, at most 800 × 1080),
    // then sends it once per copy of the copies text in force. Completes when
    // all copies are sent; a picture that cannot be decoded or a missing
    // printer library fails the future with that error, a copy the library
    // reports as not printed with PrintStatusError (printer_bridge/
    // PrintStatus.h), and no further copy is sent. Jobs are decoded one
    // after the other off the interface thread and sent in the order they were
    // started, on the printer thread (the interface never waits on USB: a
    // printer out of paper holds its write until the library's timeout), also
    // when this object is gone by then (a dialog that started a print may
    // close at once).
    QFuture<void> printToSdk(const QByteArray &imageBytes, qint64 widthMm, qint64 heightMm);

    // Decodes and resizes to exactly widthDots × heightDots; see print_raster.
    QFuture<PixelList> resizeDataToPixels(const QByteArray &imageBytes, int widthDots,
                                          int heightDots);

    // Prints the page `pixels` will hold, as printToSdk does: the settings
    // and the copies in force are taken on the interface thread when the
    // pixels are ready, the copies sent on the printer thread
    // (printer_bridge/PrinterThread.h).
    static QFuture<void> printPixels(QFuture<PixelList> pixels, int heightDots, int widthDots);

    // Prints a page already in dots, one 8-bit grey value per dot
    // (QImage::Format_Grayscale8, at most 800 × 1080, grey_page), as
    // printToSdk does, after the pictures started before it; nothing is
    // encoded, decoded or scaled on the way.
    static QFuture<void> printGreyPage(const QImage &page);

    // Store into the set in force, without range checks, and notify.
    void setPrinterSpeed(int level);
    void setPrintDensity(int density);
    void setPrinterContrastValue(int contrast);

    // Switches between the label set (false) and the document set (true).
    void setDocumentPrint(bool documentPrint);

    // The set in force.
    static int printerSpeed();
    static int printDensity();
    static int printerContrast();
    static int copyCount();
    static TextFieldController &copiesController();

    // The copies and speed buttons of the settings panel.
    void decreaseCopies();
    void increaseCopies();
    void copiesTextEdited(const QString &text);
    void decreaseSpeed();
    void increaseSpeed();

  private:
    static int &copyCountInForce();
    static void setCopyCount(int count);
};
