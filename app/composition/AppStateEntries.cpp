// SPDX-License-Identifier: Apache-2.0
// The entries of the run's state registry: the one place that names them,
// in their fixed order.
#include "shell/AppStateRegistry.h"

#include "documents/DImageProvider.h"
#include "documents/FilePickerProvider.h"
#include "documents/PdfProvider.h"
#include "elements/barcode/BarcodeProvider.h"
#include "elements/emoji/EmojiProvider.h"
#include "elements/image/ImageTakeProvider.h"
#include "elements/qrcode/QrCodeProvider.h"
#include "elements/shape/ShapeProvider.h"
#include "elements/table/TableProvider.h"
#include "elements/text/TextEditingProvider.h"
#include "label/CommonFunctionProvider.h"
#include "label/LabelPrinterProvider.h"
#include "printer_bridge/ChosenPrinterModel.h"
#include "printer_bridge/PrinterSdkProvider.h"
#include "printer_bridge/SelectPrinterModelProvider.h"
#include "shell/LanguageProvider.h"
#include "templates/SaveFunctionProvider.h"

AppStateRegistry::AppStateRegistry()
{
    entries_.reserve(16);
    declare<PdfProvider>();
    declare<ShapeProvider>();
    declare<EmojiProvider>();
    declare<TableProvider>();
    declare<QrCodeProvider>();
    declare<DImageProvider>();
    declare<BarcodeProvider>();
    declare<LanguageProvider>();
    declare<ImageTakeProvider>();
    declare<PrinterSdkProvider>();
    declare<FilePickerProvider>();
    declare<TextEditingProvider>();
    declare<SaveFunctionProvider>();
    declare<LabelPrinterProvider>();
    declare<CommonFunctionProvider>();
    declare<SelectPrinterModelProvider>();
    enrol();
    // The document and label state objects check sizes against the model
    // chosen in the interface while the run's registry lives.
    chosen_printer_model::setSource([]() -> SelectPrintModel {
        if (!exists())
            return {};
        return current().get<SelectPrinterModelProvider>().selectedPrintModel();
    });
}
