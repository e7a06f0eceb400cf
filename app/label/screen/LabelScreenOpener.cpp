// The New Label page's Create opens the label screen.
#include "label/screen/LabelPrintScreen.h"
#include "printer_bridge/SelectPrinterModelProvider.h"
#include "shell/NavigationStack.h"

namespace {

[[maybe_unused]] const bool installed = [] {
    SelectPrinterModelProvider::setLabelScreenOpener(
        [](QWidget *context, int widthMm, int heightMm) {
            if (NavigationStack *stack = NavigationStack::of(context))
                stack->push(new LabelPrintScreen(widthMm, heightMm));
        });
    return true;
}();

} // namespace
