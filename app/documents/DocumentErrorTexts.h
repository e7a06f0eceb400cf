// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

class ConversionError;
class ImagePrintError;
class PdfPrintError;
namespace pdf_pages {
class LoadError;
}

// What the interface says about a failed conversion, image print, PDF load
// or PDF print, in the
// current language.
QString conversionErrorText(const ConversionError &error);
QString imagePrintErrorText(const ImagePrintError &error);
// Why a PDF cannot be opened (the toast's title is pdfCannotBeOpened).
QString pdfLoadErrorText(const pdf_pages::LoadError &error);
// `pageCount` is the open document's, for the page range text.
QString pdfPrintErrorText(const PdfPrintError &error, int pageCount);
