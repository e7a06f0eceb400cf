// SPDX-License-Identifier: Apache-2.0
#include "documents/DocumentErrorTexts.h"

#include "documents/DImageProvider.h"
#include "documents/DocumentConversion.h"
#include "documents/PdfPageRenderer.h"
#include "documents/PdfProvider.h"
#include "printer_bridge/PrintFailureToast.h"
#include "shell/DTexts.h"
#include "shell/UserFileTexts.h"

namespace {

// The conversion service's statuses (see services/convert).
QString refusalText(int status, const DTexts &texts)
{
    // Each listed status has its own text, for example 413 gives conversionTooLarge(). One without
    // a case, such as 500, ends in the default, which puts the number itself into the text so that
    // the user can still report it.
    switch (status) {
    case 413:
        return texts.conversionTooLarge();
    case 415:
        return texts.conversionUnsupported();
    case 422:
        return texts.conversionCouldNotConvert();
    case 503:
        return texts.conversionBusy();
    case 504:
        return texts.conversionTookTooLong();
    default:
        return texts.conversionRefused().arg(status);
    }
}

// Why a page of a PDF job did not print.
QString pageFailureText(const std::exception_ptr &cause, const DTexts &texts)
{
    // An exception_ptr does not reveal its type, so the exception is thrown again and sorted by
    // the catch clauses. `cause` must hold an exception, because rethrowing a null pointer is
    // undefined.
    try {
        std::rethrow_exception(cause);
    } catch (const pdf_pages::PageRenderError &) {
        return texts.pdfPageCannotBeRendered();
    } catch (...) {
        // A failure that is not a rendering error is worded by the printing code, which gets the
        // original pointer and can tell the types apart itself.
        return printErrorText(cause, texts);
    }
}

} // namespace

QString conversionErrorText(const ConversionError &error)
{
    const DTexts texts;
    using Kind = ConversionError::Kind;
    switch (error.kind()) {
    case Kind::File:
        return userFileErrorText(error.file());
    case Kind::Network:
        // what() follows in brackets, so the translated sentence is joined by the untranslated
        // detail.
        return texts.conversionNetworkError() + QStringLiteral(" (") +
               QString::fromUtf8(error.what()) + QLatin1Char(')');
    case Kind::TimedOut:
        return texts.conversionTimedOut();
    case Kind::UploadRejected:
        return refusalText(error.status(), texts);
    // Both kinds mean that the service's answer gave no usable address, so they share one text.
    case Kind::NoLink:
    case Kind::BadAnswer:
        return texts.conversionBadAnswer();
    case Kind::LinkNotHttps:
        return texts.conversionLinkNotHttps();
    case Kind::LinkElsewhere:
        return texts.conversionLinkElsewhere();
    case Kind::DownloadTooLarge:
        return texts.conversionDownloadTooLarge();
    case Kind::DownloadIncomplete:
        return texts.conversionDownloadIncomplete();
    case Kind::NotPdf:
        return texts.conversionNotPdf();
    case Kind::WriteFailed:
        // The system's reason says what failed (a full disk, a folder that
        // cannot be written).
        return texts.conversionWriteFailed() + QStringLiteral(" (") +
               QString::fromUtf8(error.what()) + QLatin1Char(')');
    }
    // Reached only by a value outside the enumerators handled above. The switch has no default,
    // which lets a compiler warn when a new kind lacks a case.
    return QString::fromUtf8(error.what());
}

QString imagePrintErrorText(const ImagePrintError &error)
{
    const DTexts texts;
    switch (error.kind()) {
    case ImagePrintError::Kind::InvalidSize:
        return texts.invalidPrintSize();
    case ImagePrintError::Kind::File:
        // When the file result itself is ok it has no read error to describe, so the general text
        // is used.
        return error.file().ok() ? texts.imageCannotBeOpened() : userFileErrorText(error.file());
    case ImagePrintError::Kind::Decode:
        return texts.selectPrinter();
    case ImagePrintError::Kind::TooLarge:
        return texts.modelSizeExceeded();
    }
    return texts.selectPrinter();
}

QString pdfLoadErrorText(const pdf_pages::LoadError &error)
{
    const DTexts texts;
    using Kind = pdf_pages::LoadError::Kind;
    switch (error.kind()) {
    case Kind::File:
        return userFileErrorText(error.file());
    case Kind::NotPdf:
        return texts.pdfDamaged();
    case Kind::Password:
        return texts.pdfPasswordProtected();
    case Kind::NoPages:
        return texts.pdfNoPages();
    case Kind::CannotRender:
        return texts.pdfCannotBeRendered();
    }
    return texts.pdfDamaged();
}

QString pdfPrintErrorText(const PdfPrintError &error, int pageCount)
{
    const DTexts texts;
    using Kind = PdfPrintError::Kind;
    switch (error.kind()) {
    case Kind::NotLoaded:
        return texts.pdfNotOpen();
    case Kind::InvalidRange:
        // The page count fills the text's place marker, so a 12-page document names 12 as its
        // limit.
        return texts.pdfPageRange().arg(pageCount);
    case Kind::InvalidSize:
        return texts.invalidPrintSize();
    case Kind::NoModel:
    case Kind::Encode:
        return texts.selectPrinter();
    case Kind::PageFailed:
        // The page number fills the first marker and the reason the second. The reason goes in
        // last, so a percent sign inside it is not taken for a marker.
        return texts.pdfPageNotPrinted()
            .arg(error.page())
            .arg(pageFailureText(error.cause(), texts));
    }
    return texts.selectPrinter();
}
