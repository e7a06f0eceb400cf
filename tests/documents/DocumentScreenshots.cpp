// SPDX-License-Identifier: Apache-2.0
// Pictures of document and image printing for looking at them: run under a
// display (for example xvfb-run) as
//   document_screenshots <out-dir> <en|zh>
// It writes the two selection pages, the converting animation, the image
// print screen at rotation 0 and 90 and the crop dialog, the PDF print screen
// with a multi-page document at rotation 0 and 90 and with a cropped page,
// the crop dialog over a page, the printing dialog with its cancel button
// and a PDF that cannot be opened; and the toasts of a refused conversion,
// an image larger than the printer model takes, a failed image print and a
// PDF page that did not print (no printer is attached here).
#include "composition/DashboardPages.h"
#include "composition/DashboardScreen.h"
#include "documents/CropDialog.h"
#include "documents/DImageProvider.h"
#include "documents/DocumentConversion.h"
#include "documents/FilePickerProvider.h"
#include "documents/ImageCropView.h"
#include "documents/ImageViewScreen.h"
#include "documents/PdfProvider.h"
#include "documents/PdfSelectFromFile.h"
#include "documents/PdfViewScreen.h"
#include "shell/AppStateRegistry.h"
#include "shell/LanguageProvider.h"
#include "shell/NavigationStack.h"
#include "shell/ProgressDialog.h"
#include "shell/Providers.h"
#include "shell/ScaledUnits.h"
#include "shell/Theme.h"
#include "support/PdfScreenOnStack.h"
#include "support/TestPdfs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLinearGradient>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {

void settle(int rounds = 5)
{
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(40);
    }
}

// A landscape photograph stand-in: sky, sun, hills.
QString samplePicture(const QTemporaryDir &folder)
{
    QImage image(1200, 800, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 800);
    sky.setColorAt(0, QColor(0x7E, 0xB6, 0xE0));
    sky.setColorAt(1, QColor(0xF4, 0xE3, 0xC1));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(0xF6, 0xC1, 0x3B));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(880, 240), 110, 110);
    painter.setBrush(QColor(0x3C, 0x7A, 0x4A));
    painter.drawEllipse(QPointF(300, 900), 700, 380);
    painter.setBrush(QColor(0x2A, 0x5C, 0x38));
    painter.drawEllipse(QPointF(1000, 950), 600, 360);
    painter.end();
    const QString path = folder.filePath(QStringLiteral("hills.png"));
    image.save(path);
    return path;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc != 3) {
        qCritical("usage: document_screenshots <out-dir> <en|zh>");
        return 2;
    }
    QStandardPaths::setTestModeEnabled(true);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString language = QString::fromLatin1(argv[2]);
    const auto save = [&out, &language](QWidget *widget, const char *name) {
        widget->grab().save(
            out.filePath(QStringLiteral("%1-%2.png").arg(QLatin1String(name), language)));
    };
    QTemporaryDir folder;
    const QString picture = samplePicture(folder);
    const QString document = folder.filePath(QStringLiteral("Report.docx"));
    QFile(document).open(QIODevice::WriteOnly);
    // A conversion service that accepts the connection and never answers, so
    // the converting animation stays up.
    QTcpServer silent;
    silent.listen(QHostAddress::LocalHost);
    qputenv("OVRINTA_CONVERSION_HOST", "127.0.0.1:" + QByteArray::number(silent.serverPort()));

    AppStateRegistry registry;
    Theme::install(application);
    Providers::languageProvider().changeLocale(language);

    QMainWindow window;
    ScaledUnits::instance().track(&window);
    auto *dashboard = new DashboardScreen;
    window.setCentralWidget(dashboard);
    window.resize(1440, 900);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    dashboard->choose(int(DashboardPage::ImagePrint));
    settle();
    save(&window, "image-selection");

    dashboard->choose(int(DashboardPage::DocumentPrint));
    settle();
    save(&window, "document-selection");
    auto *documents = qobject_cast<PdfSelectFromFile *>(dashboard->currentPage());
    documents->provider().convertDocxToPdf(documents, document);
    settle(20);
    save(&window, "converting");
    const auto grabWithToasts = [&out, &language, &window](const char *name) {
        window.screen()->grabWindow(0).save(
            out.filePath(QStringLiteral("%1-%2.png").arg(QLatin1String(name), language)));
    };
    // The service said it is busy: the toast over the selection card (once
    // the start's toasts are gone).
    QTest::qWait(3200);
    emit documents->provider().conversionFailed(
        ConversionError::rejected(503, "The conversion service answered 503"));
    settle();
    grabWithToasts("conversion-refused");

    auto *screen = new ImageViewScreen(picture);
    dashboard->navigationStack()->push(screen);
    DImageProvider &images = AppStateRegistry::current().get<DImageProvider>();
    if (!QTest::qWaitFor([&images] { return !images.isLoading(); }, 20000))
        return 1;
    settle();
    save(&window, "image-print-rotation0");
    images.rotationFunction();
    settle();
    save(&window, "image-print-rotation90");
    if (auto *scroll = screen->findChild<QScrollArea *>())
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    images.setDither(true);
    settle();
    save(&window, "image-print-settings");

    // Larger than an 80 mm model takes, then a print with no printer.
    DImageProvider::setPrintDelay(std::chrono::milliseconds(0));
    images.setSelectedModelSource([] {
        SelectPrintModel model;
        model.modelNo = QStringLiteral("ZV-80");
        model.maxWidth = 80;
        model.maxHight = 150;
        return model;
    });
    images.widthField().setText(QStringLiteral("100"));
    screen->createBitmapImages();
    settle(10);
    grabWithToasts("image-print-too-large");
    QTest::qWait(3200); // the toast's three seconds
    images.widthField().setText(QStringLiteral("60"));
    screen->createBitmapImages();
    settle(20);
    grabWithToasts("image-print-failed");
    QTest::qWait(3200);

    CropDialog crop(images.previewImage());
    crop.cropView()->setCropRect(QRect(180, 120, 420, 300));
    crop.show();
    settle();
    save(&crop, "crop-dialog");
    crop.hide();

    // PDF print: three A4 pages.
    const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
    writeTestPdf(pdf, {kA4Points, kA4Points, kA4Points});
    dashboard->navigationStack()->pop();
    PdfViewScreen *pdfScreen = pdfScreenOnStack(*dashboard->navigationStack(), pdf, 3);
    if (!pdfScreen)
        return 1;
    PdfProvider &pages = AppStateRegistry::current().get<PdfProvider>();
    pages.nextPage();
    settle(10);
    save(&window, "pdf-print-rotation0");
    pages.rotationFunction();
    settle(10);
    save(&window, "pdf-print-rotation90");
    pages.rotationFunction();
    pages.rotationFunction();
    pages.rotationFunction();

    QFuture<QImage> page = pages.imageForCropping();
    page.waitForFinished();
    CropDialog pdfCrop(page.result());
    pdfCrop.cropView()->setCropRect(QRect(100, 150, 700, 500));
    pdfCrop.show();
    settle();
    save(&pdfCrop, "pdf-crop-dialog");
    QFuture<void> cropped = pages.saveCroppedImage(pdfCrop.croppedImage());
    pdfCrop.hide();
    if (!QTest::qWaitFor([&cropped] { return cropped.isFinished(); }, 20000))
        return 1;
    settle(10);
    save(&window, "pdf-print-cropped");

    // No printer: the job stops at its first page.
    DImageProvider::setPrintDelay(std::chrono::milliseconds(0));
    pdfScreen->createBitmapImages();
    if (!QTest::qWaitFor([&pages] { return !pages.isPrinting(); }, 20000))
        return 1;
    settle(10);
    grabWithToasts("pdf-page-not-printed");
    QTest::qWait(3200);

    DImageProvider::setPrintDelay(std::chrono::seconds(60));
    pdfScreen->createBitmapImages();
    settle(10);
    if (ProgressDialog *printing = pdfScreen->printingDialog()) {
        save(printing, "pdf-printing-dialog");
        printing->button()->click();
    }
    settle();

    // A file that is no PDF: the error toast and the message in the page view.
    const QString damaged = folder.filePath(QStringLiteral("damaged.pdf"));
    QFile text(damaged);
    text.open(QIODevice::WriteOnly);
    text.write("%PDF-1.4 nothing more");
    text.close();
    dashboard->navigationStack()->pop();
    dashboard->navigationStack()->push(new PdfViewScreen(damaged));
    if (!QTest::qWaitFor([&pages] { return pages.loadFailure().has_value(); }, 20000))
        return 1;
    settle(5);
    const QPixmap shot = window.screen()->grabWindow(0);
    shot.save(out.filePath(QStringLiteral("pdf-cannot-open-%1.png").arg(language)));

    // A PDF that spins the renderer: stopped at a short deadline, the error
    // toast; then the next document opens.
    const QString hostile = folder.filePath(QStringLiteral("loop.pdf"));
    writeHostilePdf(hostile, HostilePdf::PageTreeLoop);
    qputenv("OVRINTA_PDF_DEADLINE_MS", "3000");
    dashboard->navigationStack()->pop();
    dashboard->navigationStack()->push(new PdfViewScreen(hostile));
    if (!QTest::qWaitFor(
            [&pages] {
                return pages.loadFailure() &&
                       pages.loadFailure()->kind() == pdf_pages::LoadError::Kind::CannotRender;
            },
            60000))
        return 1;
    qunsetenv("OVRINTA_PDF_DEADLINE_MS");
    settle(5);
    window.screen()->grabWindow(0).save(
        out.filePath(QStringLiteral("pdf-cannot-render-%1.png").arg(language)));
    dashboard->navigationStack()->pop();
    dashboard->navigationStack()->push(new PdfViewScreen(pdf));
    if (!QTest::qWaitFor([&pages] { return !pages.isRendering() && pages.pageCount() == 3; },
                         60000))
        return 1;
    settle(5);
    window.screen()->grabWindow(0).save(
        out.filePath(QStringLiteral("pdf-next-after-hostile-%1.png").arg(language)));
    return 0;
}
