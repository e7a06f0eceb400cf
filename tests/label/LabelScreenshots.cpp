// SPDX-License-Identifier: Apache-2.0
// Pictures of the label screen for looking at it: run under a display (for
// example xvfb-run) as
//   label_screenshots <out-dir> <en|zh> <width>x<height> <zoom>
// It writes label-screen, label-setup and invalid-input PNGs named after the
// language, window size and zoom, the toolbar with Undo and Redo in their
// three states, the question asked before unsaved changes are left, and a
// saved 60 × 40 mm label with a long name zoomed out to fit, with the
// tooltips of Back and of the lock toggle.
#include "composition/ElementActionsRegistration.h"
#include "elements/text/TextDataInputContainer.h"
#include "elements/text/TextEditingProvider.h"
#include "elements/text/TextInputField.h"
#include "label/CommonFunctionProvider.h"
#include "label/ElementKindActions.h"
#include "label/LabelPrinterProvider.h"
#include "label/dialogs/LabelSetupDialog.h"
#include "label/dialogs/UnsavedChangesDialog.h"
#include "label/editing/LabelHistory.h"
#include "label/model/LabelModel.h"
#include "label/panels/DataInputContainer.h"
#include "label/screen/DashboardOption.h"
#include "label/screen/FirstColumOption.h"
#include "label/screen/LabelPrintScreen.h"
#include "label/screen/LabelScreenHooks.h"
#include "label/screen/SecondColumOption.h"
#include "shell/AppStateRegistry.h"
#include "shell/LanguageProvider.h"
#include "shell/MenuItem.h"
#include "shell/NavigationStack.h"
#include "shell/Providers.h"
#include "shell/ScaledUnits.h"
#include "shell/Theme.h"
#include "templates/SaveFunctionProvider.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QToolTip>

#include <numbers>

namespace {

// Gives the label six texts that each show one feature: bold, italic, underline, centring,
// rotation and selection. Texts are created through the provider, then edited directly in the
// model by index. Indices 0 to 5 are right only if the text group was empty before the call.
void fillLabel()
{
    TextEditingProvider &texts = Providers::textEditingProvider();
    CommonFunctionProvider &common = Providers::commonProvider();
    TextGroup &group = labelModel().text;
    texts.setShowTextEditingWidget();
    const QString language = Providers::languageProvider().locale();
    // All six entries are created before the first edit, because the assignments below index into
    // lists that must already hold an entry for each text.
    for (int i = 0; i < 6; ++i)
        texts.generateTextCode(language);
    const bool chinese = language == LanguageProvider::chinese;
    group.textCodes[0] = chinese ? QStringLiteral("粗体标签") : QStringLiteral("Bold label");
    group.updateTextBold[0] = true;
    group.textCodeOffsets[0] = {20, 20};
    group.textCodes[1] = chinese ? QStringLiteral("斜体文字") : QStringLiteral("Italic text");
    group.updateTextItalic[1] = true;
    group.textCodeOffsets[1] = {20, 90};
    group.textCodes[2] = chinese ? QStringLiteral("下划线") : QStringLiteral("Underlined");
    group.updateTextUnderline[2] = true;
    group.textCodeOffsets[2] = {20, 160};
    // The line break gives two lines of different length, without which centring would not be
    // visible.
    group.textCodes[3] =
        chinese ? QStringLiteral("居中的两行\n文字") : QStringLiteral("Centred\ntwo lines");
    group.updateTextAlignment[3] = TextAlignment::Center;
    group.textCodeOffsets[3] = {300, 30};
    group.textCodes[4] = chinese ? QStringLiteral("旋转") : QStringLiteral("Turned");
    group.updateTextFontSize[4] = 40;
    // A negative quarter turn, which the canvas draws clockwise.
    group.textContainerRotations[4] = -std::numbers::pi / 2;
    group.textCodeOffsets[4] = {520, 150};
    group.textCodes[5] = chinese ? QStringLiteral("已选中") : QStringLiteral("Selected one");
    group.textCodeOffsets[5] = {300, 200};
    group.updateTextFontSize[5] = 30;
    group.updateTextWidthSize[5] = 240;
    // Selects the sixth text last, so that its border is the one in the picture.
    common.showBorderContainerFlag(ElementKind::Text, 5);
}

// Runs the event loop in five rounds with 20 ms waits, about 100 ms in all. One round would not be
// enough where handling one event posts another, such as a layout change that leads to a repaint.
// Call it after a change and before a grab.
void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(20);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    registerElementActions();
    // Four arguments plus the program name make five. Exit code 2 means wrong usage; 1 means that
    // the window was not exposed in time or the text panel did not appear.
    if (argc != 5) {
        qCritical("usage: label_screenshots <out-dir> <en|zh> <width>x<height> <zoom>");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString language = QString::fromLatin1(argv[2]);
    // A size such as 1200x900 splits into two parts. A missing or unreadable part becomes 0 in the
    // resize below.
    const QStringList size = QString::fromLatin1(argv[3]).split(QLatin1Char('x'));
    const double zoom = QString::fromLatin1(argv[4]).toDouble();

    // Declared before the window, so it is destroyed after it and the widgets go before the state
    // kept here.
    AppStateRegistry registry;
    Theme::install(application);
    // The locale is set before the screens are built and before fillLabel reads it to choose the
    // language of its texts.
    Providers::languageProvider().changeLocale(language);

    QMainWindow window;
    ScaledUnits::instance().track(&window);
    // The window takes ownership of the stack when it becomes the central widget.
    auto *stack = new NavigationStack(new QWidget);
    window.setCentralWidget(stack);
    window.resize(size.value(0).toInt(), size.value(1).toInt());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    auto *screen = new LabelPrintScreen(50, 30);
    stack->push(screen);
    fillLabel();
    LabelPrinterProvider &printer = Providers::labelPrinterProvider();
    while (printer.zoomLevel < zoom)
        printer.increment(50, 30);
    settle();

    // Uses the arguments and not the reached state, for example en-1200x900-zoom1.5.
    const QString name =
        QStringLiteral("%1-%2-zoom%3")
            .arg(language, QString::fromLatin1(argv[3]), QString::number(zoom, 'f', 1));
    window.grab().save(out.filePath(QStringLiteral("label-screen-%1.png").arg(name)));

    screen->labelSetup();
    settle();
    window.grab().save(out.filePath(QStringLiteral("label-setup-%1.png").arg(name)));

    auto *dialog = window.findChild<LabelSetupDialog *>();
    // A width of 120 is over the limit, so labelSet shows its message and leaves the dialog open.
    // The message is then closed before the dialog beneath it.
    dialog->widthBox()->setText(QStringLiteral("120"));
    dialog->labelSet();
    settle();
    window.grab().save(out.filePath(QStringLiteral("invalid-input-%1.png").arg(name)));
    dialog->message()->close();
    dialog->close();
    settle();

    // Undo enabled and Redo disabled; both enabled; Undo disabled.
    const auto grabToolbar = [&](const char *state) {
        settle();
        screen->toolbar()->grab().save(
            out.filePath(QStringLiteral("toolbar-%1-%2.png").arg(QLatin1String(state), language)));
    };
    screen->history()->startNewStep();
    screen->rotate();
    grabToolbar("undo");
    // Takes back only the rotation; earlier steps remain, so Undo stays enabled beside Redo.
    screen->undo();
    grabToolbar("both");
    // The button's own state ends the loop, so the number of recorded steps need not be known
    // here.
    while (screen->toolbar()->undoItem()->isEnabled())
        screen->undo();
    grabToolbar("redo");

    // Puts one change back, so that leaving the screen has something unsaved to ask about.
    screen->redo();
    screen->back();
    settle();
    window.grab().save(out.filePath(QStringLiteral("unsaved-changes-%1.png").arg(name)));
    // Cancel keeps the screen open, which the second call of back() below depends on.
    screen->unsavedChangesQuestion()->cancelButton()->click();
    settle();

    // With template storage the question offers Save.
    registerLabelTemplateHooks(
        {[](QWidget *, const QImage &, int, int, int, const QString &) {}, {}});
    screen->back();
    settle();
    window.grab().save(out.filePath(QStringLiteral("unsaved-changes-save-%1.png").arg(name)));
    screen->unsavedChangesQuestion()->cancelButton()->click();
    // Empty hooks take template storage away again before the next screen is built.
    registerLabelTemplateHooks({});

    // A saved label with a long name, zoomed out as far as it goes: whole in
    // its area, the name shortened; new elements in the middle of the view.
    MainContainerModelClass saved;
    saved.id = 7;
    saved.containerName =
        language == LanguageProvider::chinese
            ? QStringLiteral("花园中心春季促销货架标签以及花卉市场摊位和周末植物集市")
            : QStringLiteral("Spring sale shelf labels for the garden centre, "
                             "the flower market stalls and the weekend plant fair");
    saved.containerWidth = 60;
    saved.containerHeight = 40;
    // The list holds the saved label before a screen with the same id, 7, and the same size is
    // opened.
    registry.get<SaveFunctionProvider>().mainContainers = {saved};
    auto *fitted = new LabelPrintScreen(60, 40, 7, QStringLiteral("Local"));
    stack->push(fitted);
    settle();
    // A fixed number of presses stands in for the lower zoom limit; clicking a disabled button has
    // no effect.
    for (int press = 0; press < 25; ++press)
        fitted->infoBar()->zoomOut()->click();
    settle();
    for (ElementKind kind : {ElementKind::Text, ElementKind::Text, ElementKind::Shape})
        elementKindActions(kind).add(fitted);
    settle();
    window.grab().save(out.filePath(QStringLiteral("label-fitted-%1.png").arg(name)));
    const auto grabTooltip = [&](QWidget *owner, const char *what) {
        QToolTip::showText(owner->mapToGlobal(owner->rect().bottomLeft()), owner->toolTip(), owner);
        settle();
        // A tooltip is a window of its own, so grabbing the main window would miss it. The whole
        // screen is taken instead.
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            out.filePath(QStringLiteral("tooltip-%1-%2.png").arg(QLatin1String(what), language)));
        // Hidden at once, so that it does not show up in the next picture.
        QToolTip::hideText();
    };
    grabTooltip(fitted->toolbar()->backButton(), "back");
    grabTooltip(fitted->infoBar()->lockToggle(), "lock");
    grabTooltip(fitted->infoBar()->caption(), "name");

    // A paste longer than a text holds: refused, and the toast says so.
    elementKindActions(ElementKind::Text).add(fitted);
    settle();
    auto *textPanel =
        qobject_cast<TextDataInputContainer *>(fitted->workingArea()->panel()->panel());
    if (!textPanel)
        return 1;
    QApplication::clipboard()->setText(QString(10001, QLatin1Char('w')));
    // With everything selected the paste replaces the starting text, so the length tried is
    // exactly 10001 characters.
    textPanel->inputField()->textBox()->selectAll();
    textPanel->inputField()->textBox()->paste();
    settle();
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        out.filePath(QStringLiteral("text-too-long-%1.png").arg(language)));
    return 0;
}
