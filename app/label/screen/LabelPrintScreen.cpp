// SPDX-License-Identifier: Apache-2.0
#include "label/screen/LabelPrintScreen.h"

#include "label/CommonFunctionProvider.h"
#include "label/ElementKindActions.h"
#include "label/LabelLog.h"
#include "label/LabelPrinterProvider.h"
#include "label/TeamPlateContainer.h"
#include "label/dialogs/LabelSetupDialog.h"
#include "label/dialogs/PrintAnywayQuestion.h"
#include "label/dialogs/UnsavedChangesDialog.h"
#include "label/editing/ElementClipboard.h"
#include "label/editing/ElementNudge.h"
#include "label/editing/LabelHistory.h"
#include "label/model/LabelModel.h"
#include "label/screen/DashboardOption.h"
#include "label/screen/FirstColumOption.h"
#include "label/screen/LabelEditingKeys.h"
#include "label/screen/LabelScreenHooks.h"
#include "label/screen/SecondColumOption.h"
#include "label/screen/TemplateStorageState.h"
#include "printer_bridge/PrintSetupDialog.h"
#include "printer_bridge/PrinterSdkProvider.h"
#include "shell/AppStateRegistry.h"
#include "shell/DLoaders.h"
#include "shell/DTexts.h"
#include "shell/LanguageProvider.h"
#include "shell/NavigationStack.h"
#include "shell/Providers.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>

#include <utility>

namespace {

// Ties the label editor together: toolbar, info bar and working area show the shared label model,
// and changes of the observed state objects rebuild the view and are recorded in the undo history.
// Saving and printing first clear the highlights, wait this delay and then capture the canvas. The
// save dialog and template loading come in through registered hooks. Leaving by the back button or
// by closing the window passes through askBeforeLeaving(), and a save chosen there is followed by
// the stored leave action once the label is stored.
int captureDelayMilliseconds = 1000;

// A static inside the function is built on first use, so hooks can be registered while other
// static objects are still being initialised.
LabelTemplateHooks &templateHooks()
{
    static LabelTemplateHooks hooks;
    return hooks;
}

} // namespace

// Replaces the whole set of hooks. The constant result lets a call stand as the initialiser of a
// static variable.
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
    // The provider gets the size before the child widgets and the history are made, as the
    // history's callbacks read it from there.
    printer.labelWidth = labelWidth;
    printer.labelHeight = labelHeight;

    toolbar_ = new FirstColumOption(labelWidth, labelHeight,
                                    {[this] { back(); }, [this] { onSave(); }, [this] { print(); },
                                     [this] { deleteElement(); }, [this] { labelSetup(); },
                                     [this] { rotate(); }, [this] { undo(); }, [this] { redo(); }},
                                    this);
    infoBar_ = new SecondColumOption(this);
    workingArea_ = new DashboardOption(this, this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(toolbar_);
    column->addWidget(infoBar_);
    column->addWidget(workingArea_, 1);

    // The callbacks let the history read the label size, put it back and announce a restored
    // state. The label size lives in the printer provider, outside the model, so undoing a size
    // change needs them.
    history_ = new LabelHistory(labelModel(),
                                {[] {
                                     const LabelPrinterProvider &p =
                                         Providers::labelPrinterProvider();
                                     return QSize(p.labelWidth, p.labelHeight);
                                 },
                                 [](QSize size) {
                                     LabelPrinterProvider &p = Providers::labelPrinterProvider();
                                     p.labelWidth = size.width();
                                     p.labelHeight = size.height();
                                     // The dimensions are worked out from the restored size before
                                     // listeners are told, so they do not see old values.
                                     p.calculateLabelDimensions(p.labelWidth, p.labelHeight);
                                     p.notifyListeners();
                                 },
                                 [] { Providers::commonProvider().notifyListeners(); }},
                                this);
    connect(history_, &LabelHistory::stepsChanged, this, [this] {
        // An edit after Save was chosen in the question: the user stays.
        if (history_->stack()->index() != leaveAfterSaveIndex_)
            leaveAfterSave_ = nullptr;
        toolbar_->setHistoryState(history_->stack()->canUndo(), history_->stack()->canRedo());
    });

    AppStateRegistry &registry = AppStateRegistry::current();
    QList<const ObservableState *> observed = {&Providers::commonProvider(), &printer};
    for (const ElementKindInfo &info : kElementKinds) {
        // A kind without a state object is logged and left out: its changes then cause no rebuild
        // and no recording through this list.
        if (const auto &state = elementKindActions(info.kind).state)
            observed.append(&state());
        else
            qCWarning(lcLabel, "the %s kind has registered no state object", info.key);
    }
    for (const ObservableState *state : std::as_const(observed)) {
        // Slots run in the order they are connected, so the view is rebuilt before the change is
        // recorded.
        connect(state, &ObservableState::changed, this, &LabelPrintScreen::rebuild);
        connect(state, &ObservableState::changed, history_, &LabelHistory::record);
    }
    connect(&registry.get<TemplateStorageState>(), &ObservableState::changed, this,
            &LabelPrintScreen::rebuild);
    // A template that finishes loading before any edit is where the history
    // starts.
    connect(&registry.get<TemplateStorageState>(), &ObservableState::changed, this, [this] {
        // With no step recorded yet, the loaded template becomes the starting point and cannot be
        // undone to an empty label. After an edit it is recorded as a change like any other.
        if (history_->stack()->count() == 0)
            history_->reset();
        else
            history_->record();
    });
    // Saving marks the label unchanged, if nothing changed while it was written.
    TemplateStorageState &storage = registry.get<TemplateStorageState>();
    connect(&storage, &TemplateStorageState::savingLabel, this, [this] {
        // The storage state is shared, so a screen that is not showing does not take the save for
        // its own.
        if (!isVisible())
            return;
        // Puts a change still waiting to be recorded on the stack first, so the position stored
        // below includes it.
        history_->record();
        // A later change must move the position, not merge into this step.
        history_->startNewStep();
        savingAt_ = history_->stack()->index();
    });
    connect(&storage, &TemplateStorageState::labelSaved, this, [this](int savedId) {
        // Without a matching savingLabel signal noted by this screen, the save is not its own.
        if (!savingAt_)
            return;
        // The label on screen is that template now: the next Save offers Update.
        if (savedId > 0) {
            templateId_ = savedId;
            templateSource_ = QStringLiteral("Local");
        }
        // The stored position is cleared whether or not it matches. If saving began at step 7 and
        // an edit has moved the stack to 8, the written label is older than the one on screen,
        // which stays marked as changed.
        if (*std::exchange(savingAt_, std::nullopt) != history_->stack()->index())
            return;
        markSaved();
        // The callback is taken out before it runs, so a later save cannot leave a second time.
        if (auto leave = std::exchange(leaveAfterSave_, nullptr))
            leave();
    });
    // Owned by this screen through its parent, so no pointer is kept. The callbacks must follow
    // the order of the fields in LabelEditingKeys::Actions.
    new LabelEditingKeys(this, workingArea_->canvas(),
                         {[this] { undo(); }, [this] { redo(); }, [this] { onSave(); },
                          [this] { print(); }, [this] { deleteElement(); },
                          [this] { copyElement(); }, [this] { cutElement(); },
                          [this] { pasteElement(); }, [this] { duplicateElement(); },
                          [this] {
                              LabelPrinterProvider &p = Providers::labelPrinterProvider();
                              p.increment(p.labelWidth, p.labelHeight);
                          },
                          [this] {
                              LabelPrinterProvider &p = Providers::labelPrinterProvider();
                              p.decrement(p.labelWidth, p.labelHeight);
                          },
                          [this] {
                              LabelPrinterProvider &p = Providers::labelPrinterProvider();
                              p.resetZoom(p.labelWidth, p.labelHeight);
                          },
                          [this](QPointF millimetres) { nudge(millimetres); },
                          [] { Providers::commonProvider().clearAllBorder(); },
                          [this] { history_->startNewStep(); }});
    connect(&Providers::languageProvider(), &ObservableState::changed, this,
            &LabelPrintScreen::retranslate);

    // Label printing takes the label set of print settings.
    QTimer::singleShot(0, this, [] {
        AppStateRegistry::current().get<PrinterSdkProvider>().setDocumentPrint(false);
    });
    // Only a local template is loaded here, and a missing id is passed as 0.
    if (templateSource_ == QLatin1String("Local") && labelTemplateHooks().loadTemplate)
        labelTemplateHooks().loadTemplate(templateId_.value_or(0));
    // Whatever the hook has loaded by now belongs to the starting state, not to an undo step.
    history_->reset();
    rebuild();
}

// Applies to all label screens, from their next save or print on. A capture already waiting keeps
// its old delay.
void LabelPrintScreen::setCaptureDelay(int milliseconds)
{
    captureDelayMilliseconds = milliseconds;
}

QString LabelPrintScreen::templateName() const
{
    if (!templateId_)
        return {};
    return AppStateRegistry::current().get<TemplateStorageState>().templateName(*templateId_);
}

void LabelPrintScreen::rebuild()
{
    // The name is read again each time, because saving can give the screen a new template id.
    infoBar_->setLabelName(templateName());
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
    askBeforeLeaving([this] { leave(); });
}

void LabelPrintScreen::leave()
{
    // This flag stops a delayed save or print that is still waiting, while the next one lets the
    // window close without asking about unsaved changes.
    left_ = true;
    leaving_ = true;
    Providers::labelPrinterProvider().cleanLabelList();
    // A screen inside a navigation stack is popped from it; one standing alone is closed as a
    // window.
    if (NavigationStack *stack = NavigationStack::of(this))
        stack->pop();
    else
        close();
}

void LabelPrintScreen::onSave()
{
    // Highlights would appear in the captured picture, so they go first. The delay gives the
    // canvas time to repaint without them.
    Providers::commonProvider().clearAllBorder();
    // Bound to this screen: nothing is captured once the screen is gone.
    QTimer::singleShot(captureDelayMilliseconds, this, [this] {
        // The screen object can still exist after the user has left it, so the timer's tie to it
        // is not enough.
        if (left_)
            return;
        LabelPrinterProvider &printer = Providers::labelPrinterProvider();
        // The size is read after the delay, so a label resized in the meantime is captured at its
        // current size.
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
    // An element its kind refuses to print (a barcode its symbology refuses,
    // shown as a stand-in) stops the print before the dialog.
    const DTexts texts;
    for (const ElementKindInfo &info : kElementKinds) {
        const auto &printRefusal = elementKindActions(info.kind).printRefusal;
        if (!printRefusal)
            continue;
        // The first refusal found ends the print, and only that one is shown.
        if (const std::optional<QString> refused = printRefusal(labelModel(), texts)) {
            DLoaders::showErrorToast(this, texts.printFailed(), *refused);
            return;
        }
    }
    // Elements that print but not as asked (symbols too small to scan): the
    // user decides.
    QStringList warnings;
    // Passed on to the kinds so they can judge their elements at the printer's resolution instead
    // of the screen's.
    const double dotsPerUnit = Providers::labelPrinterProvider().printDotsPerUnit();
    for (const ElementKindInfo &info : kElementKinds) {
        if (const auto &printWarnings = elementKindActions(info.kind).printWarnings)
            warnings += printWarnings(labelModel(), texts, dotsPerUnit);
    }
    if (warnings.isEmpty()) {
        openPrintDialog(widthMm, heightMm);
        return;
    }
    auto *question = new PrintAnywayQuestion(this, warnings);
    // The size is copied into the callback, as the answer comes after this method has returned.
    connect(question, &PrintAnywayQuestion::confirmed, this,
            [this, widthMm, heightMm] { openPrintDialog(widthMm, heightMm); });
    question->open();
}

void LabelPrintScreen::openPrintDialog(int widthMm, int heightMm)
{
    // The picture is taken before the dialog is made, so a failed capture opens no dialog.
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
    // A kind that has registered no remove action leaves the element in place.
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

void LabelPrintScreen::undo()
{
    history_->undo();
}

void LabelPrintScreen::redo()
{
    history_->redo();
}

void LabelPrintScreen::markSaved()
{
    history_->markSaved();
}

// Null until a question has been asked.
UnsavedChangesDialog *LabelPrintScreen::unsavedChangesQuestion() const
{
    return question_;
}

void LabelPrintScreen::askBeforeLeaving(std::function<void()> leave)
{
    // A change not yet recorded would otherwise be missing from the check below, and the label
    // would be left without a question.
    history_->record();
    if (!history_->hasUnsavedChanges()) {
        leave();
        return;
    }
    // A second request while a question is there is dropped, so the first request's leave action
    // stays in force.
    if (question_)
        return;
    // The second argument tells the dialog whether saving is possible at all, which depends on a
    // registered save dialog.
    question_ = new UnsavedChangesDialog(this, bool(labelTemplateHooks().openSaveDialog));
    connect(question_, &UnsavedChangesDialog::chosen, this,
            [this, leave = std::move(leave)](UnsavedChangesDialog::Choice choice) {
                // Only Discard and Save act. With any other choice the user stays and nothing is
                // stored.
                if (choice == UnsavedChangesDialog::Choice::Discard) {
                    leave();
                } else if (choice == UnsavedChangesDialog::Choice::Save) {
                    // Leaves once the save dialog has saved this label.
                    leaveAfterSave_ = leave;
                    // Stored before the save starts. If the stack moves from here, say from 7 to
                    // 8, the stepsChanged handler drops the pending leave and the user stays with
                    // the new edit.
                    leaveAfterSaveIndex_ = history_->stack()->index();
                    onSave();
                }
            });
    question_->open();
}

void LabelPrintScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The screen can be shown again inside another window. The filter then moves along, so the
    // close event of the right window is watched and the old one is let go.
    if (window() != watchedWindow_) {
        if (watchedWindow_)
            watchedWindow_->removeEventFilter(this);
        watchedWindow_ = window();
        watchedWindow_->installEventFilter(this);
    }
}

bool LabelPrintScreen::eventFilter(QObject *watched, QEvent *event)
{
    // A close that leave() or the answered question has started is let through, and so is one that
    // comes while this screen is hidden.
    if (watched == watchedWindow_ && event->type() == QEvent::Close && !leaving_ && isVisible()) {
        history_->record();
        if (history_->hasUnsavedChanges()) {
            // Ignoring the event and returning true keep the window open while the question is
            // shown. Its leave action sets leaving_ and closes the window again, and that second
            // close passes the test above.
            event->ignore();
            askBeforeLeaving([this] {
                leaving_ = true;
                if (watchedWindow_)
                    watchedWindow_->close();
            });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The element that copy, cut and duplicate work on, or none.
std::optional<ElementRef> LabelPrintScreen::selectedElement() const
{
    const LabelModel &model = labelModel();
    std::optional<ElementRef> element;
    // With this flag set the selection is a list of combined numbers, of which only the first
    // counts. Otherwise the element is the same one that the Delete action would take.
    if (model.lockWidgetFlag) {
        if (!model.selectedWidgetIndices.isEmpty())
            element = model.elementForCombinedNumber(model.selectedWidgetIndices.first());
    } else {
        element = Providers::commonProvider().elementToDelete();
    }
    // A selection can outlast its element, so an index outside the kind's list counts as no
    // selection.
    if (element && !model.offsets(element->kind).isValidIndex(element->index))
        return std::nullopt;
    return element;
}

double LabelPrintScreen::canvasUnitsPerMm() const
{
    const LabelPrinterProvider &printer = Providers::labelPrinterProvider();
    // Guards the division. The result 0 then turns paste shifts and nudges into moves of no
    // distance.
    if (printer.labelWidth <= 0)
        return 0.0;
    // A canvas 400 units wide for a 50 mm label gives 8 units per millimetre.
    return printer.canvasUnitSize().width() / printer.labelWidth;
}

// Tells whether the element reached the clipboard, which cutElement() relies on before it removes
// anything.
bool LabelPrintScreen::copyElement()
{
    const auto element = selectedElement();
    if (!element)
        return false;
    auto copied = elementMimeData(labelModel(), *element);
    if (!copied)
        return false;
    // The clipboard takes ownership of the data, so the smart pointer has to give it up.
    QGuiApplication::clipboard()->setMimeData(copied.release());
    return true;
}

void LabelPrintScreen::cutElement()
{
    const auto element = selectedElement();
    // Nothing is removed that did not reach the clipboard.
    if (!element || !copyElement())
        return;
    if (const auto &remove = elementKindActions(element->kind).remove)
        remove(element->index);
}

namespace {

void showPasteOutcome(QWidget *screen, PasteResult result)
{
    // Other results, including those where nothing was pasted, show no message.
    if (result == PasteResult::Unreadable)
        DLoaders::showErrorToast(screen, DTexts().pasteUnreadable());
}

} // namespace

void LabelPrintScreen::pasteElement()
{
    // The copy is moved by the same distance right and down, so it does not cover its original.
    // The distance is given in millimetres and turned into canvas units here.
    const double shift = kPasteShiftMm * canvasUnitsPerMm();
    const PasteOutcome outcome =
        ::pasteElement(labelModel(), Providers::commonProvider(),
                       QGuiApplication::clipboard()->mimeData(), {shift, shift});
    showPasteOutcome(this, outcome.result);
}

void LabelPrintScreen::duplicateElement()
{
    const auto element = selectedElement();
    if (!element)
        return;
    const double shift = kPasteShiftMm * canvasUnitsPerMm();
    // Goes through the same data format as copy and paste but leaves the clipboard alone. The data
    // stays owned here and is freed on return.
    const auto copied = elementMimeData(labelModel(), *element);
    const PasteOutcome outcome =
        ::pasteElement(labelModel(), Providers::commonProvider(), copied.get(), {shift, shift});
    showPasteOutcome(this, outcome.result);
}

void LabelPrintScreen::nudge(QPointF millimetres)
{
    const LabelPrinterProvider &printer = Providers::labelPrinterProvider();
    // Converts the distance to canvas units: at 8 units per millimetre a 0.5 mm nudge moves the
    // selection by 4 units. The canvas size goes along in the same units.
    nudgeSelection(labelModel(), Providers::commonProvider(), printer.canvasUnitSize(),
                   millimetres * canvasUnitsPerMm());
}
