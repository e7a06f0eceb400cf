// SPDX-License-Identifier: Apache-2.0
#include "documents/FilePickerProvider.h"

#include "documents/DocumentFiles.h"
#include "documents/DocumentLog.h"
#include "documents/ImageViewScreen.h"
#include "documents/PdfViewScreen.h"
#include "server/AppUrl.h"
#include "shell/FileChooserDialog.h"
#include "shell/NavigationStack.h"

#include <QDebug>
#include <QPointer>

namespace {

// Lets the user pick a file, checks its extension and opens the matching screen, sending office
// documents through the conversion service first. Both kinds of picking run through pick(), which
// hands an accepted path to a callback; convertDocxToPdf() then opens the PDF screen when the
// service delivers. The hooks and limits here are shared by all providers in the process, and an
// empty hook stands for the built-in dialog or screen. Listeners are notified when a pick ends and
// when the converting flag changes.
FilePickerProvider::FileChooser fileChooser;
FilePickerProvider::ScreenOpener imageScreenOpener;
FilePickerProvider::ScreenOpener pdfScreenOpener;
document_conversion::Limits conversionLimits;

void dialogChooser(QWidget *context, const QStringList &extensions,
                   std::function<void(const std::optional<QString> &)> chosen)
{
    // The lists are compared as a whole, so only the exact image list starts in the pictures
    // folder.
    const StartFolder folder = extensions == FilePickerProvider::imageExtensions
                                   ? StartFolder::Pictures
                                   : StartFolder::Documents;
    // The dialog reports a list; an empty one means cancelled and becomes nullopt, otherwise the
    // first path counts.
    openFileChooser(context, {folder, extensions, false}, [chosen](const QStringList &paths) {
        chosen(paths.isEmpty() ? std::nullopt : std::optional<QString>(paths.first()));
    });
}

void pushImageScreen(QWidget *context, const QString &path)
{
    // Without a navigation stack around `context` nothing is opened, and no screen is created that
    // would lack an owner.
    if (NavigationStack *stack = NavigationStack::of(context))
        stack->push(new ImageViewScreen(path));
}

void pushPdfScreen(QWidget *context, const QString &path)
{
    if (NavigationStack *stack = NavigationStack::of(context))
        stack->push(new PdfViewScreen(path));
}

} // namespace

const QStringList FilePickerProvider::imageExtensions{QStringLiteral("png"), QStringLiteral("jpg"),
                                                      QStringLiteral("jpeg")};
const QStringList FilePickerProvider::documentExtensions{
    QStringLiteral("pdf"), QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("xlsx"),
    QStringLiteral("xls")};
const QStringList FilePickerProvider::conversionExtensions{
    QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("xlsx"), QStringLiteral("xls")};

FilePickerProvider::FilePickerProvider(QObject *parent) : ObservableState(parent) {}

QString FilePickerProvider::extensionOf(const QString &path)
{
    // "Report.DOCX" gives "docx" and "a.tar.gz" gives "gz". With no dot the result is empty, which
    // is in none of the lists, so pick() refuses such a file.
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : path.mid(dot + 1).toLower();
}

void FilePickerProvider::setFileChooser(FileChooser chooser)
{
    fileChooser = std::move(chooser);
}

void FilePickerProvider::setImageScreenOpener(ScreenOpener opener)
{
    imageScreenOpener = std::move(opener);
}

void FilePickerProvider::setPdfScreenOpener(ScreenOpener opener)
{
    pdfScreenOpener = std::move(opener);
}

void FilePickerProvider::setConversionLimits(const document_conversion::Limits &limits)
{
    // Read when a conversion starts, so a change affects later conversions and not one under way.
    conversionLimits = limits;
}

void FilePickerProvider::pick(QWidget *context, const QStringList &extensions,
                              const std::function<void(QWidget *, const QString &)> &onChosen)
{
    // The chooser may answer after the page or this provider is gone, so the callback holds
    // guarded pointers that turn null instead of dangling.
    QPointer<QWidget> screen(context);
    QPointer<FilePickerProvider> self(this);
    const auto chosen = [screen, self, extensions, onChosen](const std::optional<QString> &path) {
        if (!self)
            return;
        if (!path) {
            qCDebug(lcDocuments).noquote() << "User canceled the file selection.";
        } else if (extensions.contains(extensionOf(*path)) && screen) {
            // The extension is checked again here because a chooser can return a file outside the
            // offered kinds. If the kind fits but the screen is gone, neither branch runs and only
            // the listeners are told.
            onChosen(screen, *path);
        } else if (!extensions.contains(extensionOf(*path))) {
            qCWarning(lcDocuments).noquote()
                << "Error occurred while picking the file: " +
                       QStringLiteral("not one of the offered kinds: ") + *path;
        }
        self->notifyListeners();
    };
    // Catches what the chooser throws before it returns. The listeners are notified here as well,
    // so a failed pick ends like a cancelled one.
    try {
        (fileChooser ? fileChooser : FileChooser(dialogChooser))(context, extensions, chosen);
    } catch (const std::exception &error) {
        qCWarning(lcDocuments).noquote()
            << "Error occurred while picking the file: " + QString::fromUtf8(error.what());
        notifyListeners();
    }
}

void FilePickerProvider::imagePickFile(QWidget *context)
{
    pick(context, imageExtensions, [](QWidget *screen, const QString &path) {
        (imageScreenOpener ? imageScreenOpener : ScreenOpener(pushImageScreen))(screen, path);
    });
}

void FilePickerProvider::pdfPickFile(QWidget *context)
{
    // Capturing `this` is sound because pick() runs the callback only while the provider exists.
    pick(context, documentExtensions, [this](QWidget *screen, const QString &path) {
        if (conversionExtensions.contains(extensionOf(path)))
            convertDocxToPdf(screen, path);
        else
            (pdfScreenOpener ? pdfScreenOpener : ScreenOpener(pushPdfScreen))(screen, path);
    });
}

void FilePickerProvider::convertDocxToPdf(QWidget *context, const QString &path)
{
    // Set and announced before the work starts, so that the page can show the conversion from the
    // beginning.
    isConverting_ = true;
    notifyListeners();
    QPointer<QWidget> screen(context);
    // `this` is the context of both continuations: they run on its thread and are dropped if it is
    // destroyed, which is why they may use it directly. A ConversionError skips then() and arrives
    // in onFailed().
    document_conversion::convert(path, AppUrl::conversionUploadUrl(),
                                 document_files::convertedDocumentPath(), conversionLimits)
        .then(this,
              [this, screen](const QString &pdf) {
                  // The flag is cleared before the screen opens, so the page underneath is already
                  // back to normal. The page may have closed meanwhile; then the PDF is kept but
                  // not shown.
                  isConverting_ = false;
                  notifyListeners();
                  if (screen)
                      (pdfScreenOpener ? pdfScreenOpener : ScreenOpener(pushPdfScreen))(screen,
                                                                                        pdf);
              })
        .onFailed(this, [this](const ConversionError &error) {
            // Cleared before the signal, so a slot of conversionFailed() already sees
            // isConverting() as false.
            isConverting_ = false;
            notifyListeners();
            qCWarning(lcDocuments).noquote() << "Error occurred while converting DOCX to PDF: " +
                                                    QString::fromUtf8(error.what());
            emit conversionFailed(error);
        });
}
