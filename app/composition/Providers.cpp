// SPDX-License-Identifier: Apache-2.0
#include "shell/Providers.h"

#include "elements/barcode/BarcodeProvider.h"
#include "elements/emoji/EmojiProvider.h"
#include "elements/image/ImageTakeProvider.h"
#include "elements/qrcode/QrCodeProvider.h"
#include "elements/shape/ShapeProvider.h"
#include "elements/table/TableProvider.h"
#include "elements/text/TextEditingProvider.h"
#include "label/CommonFunctionProvider.h"
#include "label/LabelPrinterProvider.h"
#include "printer_bridge/SelectPrinterModelProvider.h"
#include "shell/AppStateRegistry.h"
#include "shell/LanguageProvider.h"

namespace Providers {

// Gives callers each shared state object through a plain function, looked up by type in the
// current registry. Nothing is cached here: each call asks AppStateRegistry::current() again, so
// the answer follows the registry of the run. The functions return references, not copies, so a
// change made through one is seen by all other users of that object. A registry must exist before
// a call; AppEntry holds one as a member, made before its constructor body runs.
SelectPrinterModelProvider &selectModelProvider()
{
    return AppStateRegistry::current().get<SelectPrinterModelProvider>();
}
CommonFunctionProvider &commonProvider()
{
    return AppStateRegistry::current().get<CommonFunctionProvider>();
}
LabelPrinterProvider &labelPrinterProvider()
{
    return AppStateRegistry::current().get<LabelPrinterProvider>();
}
TableProvider &tableProvider()
{
    return AppStateRegistry::current().get<TableProvider>();
}
EmojiProvider &emojiProvider()
{
    return AppStateRegistry::current().get<EmojiProvider>();
}
ShapeProvider &shapeProvider()
{
    return AppStateRegistry::current().get<ShapeProvider>();
}
ImageTakeProvider &imageTakeProvider()
{
    return AppStateRegistry::current().get<ImageTakeProvider>();
}
QrCodeProvider &qrCodeProvider()
{
    return AppStateRegistry::current().get<QrCodeProvider>();
}
BarcodeProvider &barcodeProvider()
{
    return AppStateRegistry::current().get<BarcodeProvider>();
}
TextEditingProvider &textEditingProvider()
{
    return AppStateRegistry::current().get<TextEditingProvider>();
}
// Screens also use this object as the sender of the changed signal that makes them set their texts
// again.
LanguageProvider &languageProvider()
{
    return AppStateRegistry::current().get<LanguageProvider>();
}

} // namespace Providers
