// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "printer_bridge/ModelSelectionOutcome.h"
#include "printer_bridge/SelectPrintModel.h"
#include "shell/ObservableState.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class PrintModelRepository;
class QWidget;
class TextFieldController;

// One entry of the model selector.
struct DropdownMenuItem {
    QString text;                 // "<position>: <modelNo>"
    std::optional<QString> value; // the modelNo
};

// Choosing the printer model and the label size on the new-label screen.
// Searches the catalogue for models of attached devices, selects the chosen
// model's device in the printer library and checks sizes against the
// model's maxima. The chosen model stays available to the rest of the run.
class SelectPrinterModelProvider : public ObservableState {
    Q_OBJECT
  public:
    // Opens the label design screen for a label of the given size; the label
    // screen installs its own, the default shows a placeholder.
    using LabelScreenOpener = std::function<void(QWidget *context, int widthMm, int heightMm)>;
    static void setLabelScreenOpener(LabelScreenOpener opener);
    static bool hasLabelScreenOpener();

    explicit SelectPrinterModelProvider(QObject *parent = nullptr);
    // Takes its catalogue from `repository` instead of the catalogue service.
    explicit SelectPrinterModelProvider(std::unique_ptr<PrintModelRepository> repository,
                                        QObject *parent = nullptr);
    ~SelectPrinterModelProvider() override;

    int labelHeight() const { return labelHeight_; }
    int labelWidth() const { return labelWidth_; }
    const std::optional<QString> &selectedModelNo() const { return selectedModelNo_; }
    const QStringList &printerList() const { return printerList_; }
    const QList<int> &matchedPrinterIndexes() const { return matchedPrinterIndexes_; }
    const QList<SelectPrintModel> &printModelList() const { return printModelList_; }
    const SelectPrintModel &selectedPrintModel() const { return selectedPrintModel_; }
    TextFieldController &widthController() const { return *widthController_; }
    TextFieldController &heightController() const { return *heightController_; }

    // Empties matchedPrinterIndexes and lists the attached devices on the
    // printer thread: the library's list text split at ", ". A missing
    // printer library fails the future with PrinterLibraryError.
    QFuture<QStringList> initializePrinter();

    // The operations report what they end in and show nothing themselves;
    // the screen that started one shows its outcome (showModelSelectionToast).

    // The search: lists the devices, fetches the catalogue and offers the
    // models of attached devices. Ends in Done, SearchFailed or NoInternet.
    [[nodiscard]] QFuture<ModelSelectionOutcome> getPrintModel();
    // A tap on the selector while it has no entries: searches unless devices
    // matched already, then tells whether a printer was found. The outcomes
    // in the order they are told: NoInternet alone; nothing when devices
    // matched already; else a failed search's outcome, then PrinterFound or
    // NoPrinterFound.
    [[nodiscard]] QFuture<QList<ModelSelectionOutcome>> setPrinterModel();
    // Chooses a model: puts its default size into the fields at once and
    // opens its device with its head width on the printer thread; the future
    // ends when the device is open or its failure is logged.
    QFuture<void> handlePrinterDeviceSelection(const QString &modelNo);
    // Every change of the width or height field; a value above the model's
    // maximum is replaced by its default (SizeAboveMaximum). Does not notify.
    [[nodiscard]] ModelSelectionOutcome widthOnchangeFunction(const QString &text);
    [[nodiscard]] ModelSelectionOutcome heightOnchangeFunction(const QString &text);
    // Create: opens the label screen over `context` when both sizes are at
    // least 1 mm, else SizesMissing.
    [[nodiscard]] ModelSelectionOutcome navigatedToLabelPrint(QWidget *context);

    QList<DropdownMenuItem> buildDropdownMenuItems(const QList<SelectPrintModel> &models) const;

  private:
    struct Dimension;
    ModelSelectionOutcome sizeChanged(const QString &text, const Dimension &dimension);
    // The search after the listing: the catalogue's models of attached devices.
    QFuture<ModelSelectionOutcome> searchCatalogue(int generation);

    int labelHeight_ = 0;
    int labelWidth_ = 0;
    std::optional<QString> selectedModelNo_;
    QStringList printerList_;
    QList<int> matchedPrinterIndexes_;
    QList<SelectPrintModel> printModelList_;
    SelectPrintModel selectedPrintModel_;
    std::unique_ptr<PrintModelRepository> printModelRepository_;
    std::unique_ptr<TextFieldController> widthController_;
    std::unique_ptr<TextFieldController> heightController_;
    // Counts searches, so that the answer of a search overtaken by a later
    // one is dropped rather than added twice.
    int searchGeneration_ = 0;
};
