// SPDX-License-Identifier: Apache-2.0
#include "label/screen/LabelPrintScreen.h"

#include "elements/barcode/BarcodeProvider.h"
#include "elements/emoji/EmojiProvider.h"
#include "elements/image/ImageTakeProvider.h"
#include "elements/qrcode/QrCodeProvider.h"
#include "elements/shape/ShapeProvider.h"
#include "elements/table/TableProvider.h"
#include "elements/text/TextEditingProvider.h"
#include "label/CommonFunctionProvider.h"
#include "label/ElementKindActions.h"
#include "label/LabelPrinterProvider.h"
#include "label/dialogs/LabelSetupDialog.h"
#include "label/screen/DashboardOption.h"
#include "label/screen/FirstColumOption.h"
#include "label/screen/LabelScreenHooks.h"
#include "label/screen/SecondColumOption.h"
#include "printer_bridge/PrintSetupDialog.h"
#include "printer_bridge/PrinterSdkProvider.h"
#include "shell/AppStateRegistry.h"
#include "shell/LanguageProvider.h"
#include "shell/NavigationStack.h"
#include "shell/Providers.h"
#include "templates/SaveFunctionProvider.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {

int captureDelayMilliseconds = 1000;

LabelTemplateHooks &templateHooks()
{
    static LabelTemplateHooks hooks;
    return hooks;
}

} // namespace

bool registerLabelTemplateHooks(LabelTemplateHooks hooks)
{
    templateHooks() = std::move(hooks);
    return true;
}

const LabelTemplateHooks &labelTemplateHooks()
{
    return templateHooks();
}

LabelPrintScreen::LabelPrintScreen(int labelWidth, int labelHeight, std::optional<int> templateId,
                                   const QString &templateSource, QWidget *parent)
    : QWidget(parent), templateId_(templateId), labelWidth_(labelWidth), labelHeight_(labelHeight),
      templateSource_(templateSource)
{
    LabelPrinterProvider &printer = Providers::labelPrinterProvider();
    printer.labelWidth = labelWidth;
    printer.labelHeight = labelHeight;

    toolbar_ = new FirstColumOption(labelWidth, labelHeight,
                                    {[this] { back(); }, [this] { onSave(); }, [this] { print(); },
                                     [this] { deleteElement(); }, [this] { labelSetup(); },
                                     [this] { rotate(); }},
                                    this);
    infoBar_ = new SecondColumOption(this);
    workingArea_ = new DashboardOption(this, this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(toolbar_);
    column->addWidget(infoBar_);
    column->addWidget(workingArea_, 1);

    AppStateRegistry &registry = AppStateRegistry::current();
    const ObservableState *observed[] = {
        &Providers::commonProvider(),
        &Providers::textEditingProvider(),
        &Providers::barcodeProvider(),
        &Providers::qrCodeProvider(),
        &Providers::imageTakeProvider(),
        &Providers::shapeProvider(),
        &Providers::tableProvider(),
        &Providers::emojiProvider(),
        &printer,
        &registry.get<SaveFunctionProvider>(),
    };
    for (const ObservableState *state : observed)
        connect(state, &ObservableState::changed, this, &LabelPrintScreen::rebuild);
    connect(&Providers::languageProvider(), &ObservableState::changed, this,
            &LabelPrintScreen::retranslate);

    // Label printing takes the label set of print settings.
    QTimer::singleShot(0, this, [] {
        AppStateRegistry::current().get<PrinterSdkProvider>().setDocumentPrint(false);
    });
    if (templateSource_ == QLatin1String("Local") && labelTemplateHooks().loadTemplate)
        labelTemplateHooks().loadTemplate(templateId_.value_or(0));
    rebuild();
}

void LabelPrintScreen::setCaptureDelay(int milliseconds)
{
    captureDelayMilliseconds = milliseconds;
}

void LabelPrintScreen::rebuild()
{
    infoBar_->refresh();
    workingArea_->rebuild();
}

void LabelPrintScreen::retranslate()
{
    toolbar_->retranslate();
    infoBar_->retranslate();
    workingArea_->retranslate();
}

void LabelPrintScreen::back()
{
    left_ = true;
    Providers::labelPrinterProvider().cleanLabelList();
    if (NavigationStack *stack = NavigationStack::of(this))
        stack->pop();
    else
        close();
}

void LabelPrintScreen::onSave()
{
    Providers::commonProvider().clearAllBorder();
    // Bound to this screen: nothing is captured once the screen is gone.
    QTimer::singleShot(captureDelayMilliseconds, this, [this] {
        if (left_)
            return;
        LabelPrinterProvider &printer = Providers::labelPrinterProvider();
        const std::optional<QImage> picture = printer.convertWidgetToImage(printer.labelWidth);
        if (!picture || !labelTemplateHooks().openSaveDialog)
            return;
        labelTemplateHooks().openSaveDialog(this, *picture, printer.labelWidth, printer.labelHeight,
                                            templateId_.value_or(0), templateSource_);
    });
}

void LabelPrintScreen::print()
{
    Providers::commonProvider().clearAllBorder();
    QTimer::singleShot(captureDelayMilliseconds, this, [this] {
        if (left_)
            return;
        const LabelPrinterProvider &printer = Providers::labelPrinterProvider();
        printSettingDialog(printer.labelWidth, printer.labelHeight);
    });
}

void LabelPrintScreen::printSettingDialog(int widthMm, int heightMm)
{
    const std::optional<QByteArray> picture =
        Providers::labelPrinterProvider().capturePrintPicture(widthMm);
    if (!picture)
        return;
    auto *dialog = new PrintSetupDialog(*picture, widthMm, heightMm, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void LabelPrintScreen::deleteElement()
{
    const std::optional<ElementRef> element = Providers::commonProvider().elementToDelete();
    if (!element)
        return;
    if (const auto &remove = elementKindActions(element->kind).remove)
        remove(element->index);
}

void LabelPrintScreen::labelSetup()
{
    (new LabelSetupDialog(this))->open();
}

void LabelPrintScreen::rotate()
{
    Providers::commonProvider().rotateSelectedElement();
}
