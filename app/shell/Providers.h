// SPDX-License-Identifier: Apache-2.0
#pragma once

class BarcodeProvider;
class CommonFunctionProvider;
class EmojiProvider;
class ImageTakeProvider;
class LabelPrinterProvider;
class LanguageProvider;
class QrCodeProvider;
class SelectPrinterModelProvider;
class ShapeProvider;
class TableProvider;
class TextEditingProvider;

// Shorthands for the registry entries that screens use most. Each returns
// the run's object (creating it at the first lookup) without subscribing the
// caller; connect to the object's changed() signal to follow it. The other
// entries (PdfProvider, DImageProvider, PrinterSdkProvider,
// FilePickerProvider, SaveFunctionProvider) are looked up by type:
// AppStateRegistry::current().get<PdfProvider>(). The accessors are defined
// with the registry's entries, in composition/Providers.cpp.
namespace Providers {
SelectPrinterModelProvider &selectModelProvider();
CommonFunctionProvider &commonProvider();
LabelPrinterProvider &labelPrinterProvider();
TableProvider &tableProvider();
EmojiProvider &emojiProvider();
ShapeProvider &shapeProvider();
ImageTakeProvider &imageTakeProvider();
QrCodeProvider &qrCodeProvider();
BarcodeProvider &barcodeProvider();
TextEditingProvider &textEditingProvider();
LanguageProvider &languageProvider();
} // namespace Providers
