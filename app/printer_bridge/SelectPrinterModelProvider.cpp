// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/SelectPrinterModelProvider.h"

#include "printer_bridge/DecimalText.h"
#include "printer_bridge/ModelHeadWidth.h"
#include "printer_bridge/PrintGeometry.h"
#include "printer_bridge/PrintLog.h"
#include "printer_bridge/PrintStatus.h"
#include "printer_bridge/PrinterModelCatalogue.h"
#include "printer_bridge/PrinterThread.h"
#include "printer_bridge/TextFieldController.h"
#include "server/NetworkManager.h"

#include <QDebug>
#include <QFuture>

namespace {

// One opener for the whole process, shared by every provider instance. It is empty until
// setLabelScreenOpener fills it, and being a local static it is constructed on first use.
SelectPrinterModelProvider::LabelScreenOpener &labelScreenOpener()
{
    static SelectPrinterModelProvider::LabelScreenOpener opener;
    return opener;
}

QString textOf(const std::optional<int> &value)
{
    return value ? QString::number(*value) : QString();
}

// Text that parseDecimal cannot read, or a number outside int's range, counts as 0, which
// navigatedToLabelPrint then treats as a missing size.
int valueOf(const QString &text)
{
    const auto value = parseDecimal(text);
    return value && *value >= INT_MIN && *value <= INT_MAX ? int(*value) : 0;
}

void logSelectionFailure(const std::exception &error)
{
    qCWarning(lcPrint).noquote() << "Error selecting printer model: " +
                                        QString::fromUtf8(error.what());
}

// Opens the device at `position` as the printer with the model's head width,
// on the printer thread. A printer the library could not open is only
// logged: the label can still be designed, and its print says what is wrong.
QFuture<void> openPrinter(int position, qint64 headWidthDots)
{
    return printer_thread::selectPrinter(position, headWidthDots)
        .then([](int status) {
            // The status error is built for its message and not thrown, so a refused open finishes
            // the future normally. The handler after it does the same for a thrown std::exception,
            // such as a missing library.
            if (status != 0)
                logSelectionFailure(PrintStatusError(status));
        })
        .onFailed([](const std::exception &error) { logSelectionFailure(error); });
}

// One future holding the list; makeReadyFuture(const QList<T> &) would make
// a future of the list's entries.
QFuture<QList<ModelSelectionOutcome>> readyOutcomes(QList<ModelSelectionOutcome> outcomes)
{
    return QtFuture::makeReadyFuture<QList<ModelSelectionOutcome>>(std::move(outcomes));
}

ModelSelectionOutcome searchFailed(const QString &cause)
{
    return {ModelSelectionOutcome::Kind::SearchFailed, cause};
}

} // namespace

// What the width and the height field differ in.
struct SelectPrinterModelProvider::Dimension {
    // Pointers to members let sizeChanged work on either dimension: the first two are applied to
    // the selected model, the third to the provider itself.
    std::optional<int> SelectPrintModel::*maximum;
    std::optional<int> SelectPrintModel::*defaultValue;
    int SelectPrinterModelProvider::*labelValue;
    TextFieldController &field;
};

void SelectPrinterModelProvider::setLabelScreenOpener(LabelScreenOpener opener)
{
    labelScreenOpener() = std::move(opener);
}

bool SelectPrinterModelProvider::hasLabelScreenOpener()
{
    return bool(labelScreenOpener());
}

SelectPrinterModelProvider::SelectPrinterModelProvider(QObject *parent)
    : SelectPrinterModelProvider(std::make_unique<PrintModelRepository>(), parent)
{
}

SelectPrinterModelProvider::SelectPrinterModelProvider(
    std::unique_ptr<PrintModelRepository> repository, QObject *parent)
    : ObservableState(parent), printModelRepository_(std::move(repository)),
      widthController_(std::make_unique<TextFieldController>()),
      heightController_(std::make_unique<TextFieldController>())
{
}

// Defined here because the header only forward-declares the repository and the text controllers,
// and unique_ptr needs their complete types to delete them.
SelectPrinterModelProvider::~SelectPrinterModelProvider() = default;

QFuture<QStringList> SelectPrinterModelProvider::initializePrinter()
{
    // Cleared at once, before the new listing arrives, because the matches belong to the old one.
    // Until a search finishes, setPrinterModel therefore sees no match.
    matchedPrinterIndexes_.clear();
    return printer_thread::attachedPrinters();
}

QFuture<ModelSelectionOutcome> SelectPrinterModelProvider::getPrintModel()
{
    // Each search remembers its own number. If search 1 is still waiting when search 2 starts, the
    // member holds 2, so the late answer of search 1 sees 1 != 2 and leaves the lists alone.
    const int generation = ++searchGeneration_;
    // The model list is emptied below without a notification, so a failure has to send one for
    // listeners to see the empty list.
    auto failed = [this](const QString &error) {
        notifyListeners();
        return searchFailed(error);
    };
    printModelList_.clear();
    // With this as context the steps run on the provider's thread, so its members are not touched
    // from the printer thread. unwrap flattens the future returned by searchCatalogue, which lets
    // the handlers below catch failures of the listing and of the fetch alike; the last one takes
    // exceptions not derived from std::exception.
    return initializePrinter()
        .then(this,
              [this, generation](const QStringList &attached) {
                  if (generation != searchGeneration_)
                      return QtFuture::makeReadyFuture(ModelSelectionOutcome{});
                  // The order must stay as listed: handlePrinterDeviceSelection uses an index into
                  // this list as the device position for the library.
                  printerList_ = attached;
                  return searchCatalogue(generation);
              })
        .unwrap()
        .onFailed(this,
                  [failed](const std::exception &error) {
                      return failed(QString::fromUtf8(error.what()));
                  })
        .onFailed(this, [failed] { return failed(QStringLiteral("unknown error")); });
}

QFuture<ModelSelectionOutcome> SelectPrinterModelProvider::searchCatalogue(int generation)
{
    using Kind = ModelSelectionOutcome::Kind;
    // Tested after the listing, so an offline search still refreshes printerList_ but leaves the
    // models and matches empty.
    if (!NetworkManager::instance().isConnected()) {
        notifyListeners();
        return QtFuture::makeReadyFuture(ModelSelectionOutcome{Kind::NoInternet, {}});
    }
    return printModelRepository_->fetchPrinterModel().then(
        this, [this, generation](const QList<SelectPrintModel> &catalogue) {
            // Tested a second time because a newer search may have started while the catalogue was
            // being fetched.
            if (generation != searchGeneration_)
                return ModelSelectionOutcome{};
            const AttachedModels attached = attachedModels(catalogue, printerList_);
            // Appending relies on getPrintModel having emptied the list when this search began.
            printModelList_.append(attached.models);
            matchedPrinterIndexes_ = attached.positions;
            notifyListeners();
            return ModelSelectionOutcome{};
        });
}

QFuture<QList<ModelSelectionOutcome>> SelectPrinterModelProvider::setPrinterModel()
{
    using Kind = ModelSelectionOutcome::Kind;
    // Asked here as well as in the search, so that being offline is told alone; going on to
    // getPrintModel would add NoPrinterFound after it.
    if (!NetworkManager::instance().isConnected()) {
        notifyListeners();
        return readyOutcomes({{Kind::NoInternet, {}}});
    }
    if (!matchedPrinterIndexes_.isEmpty()) {
        notifyListeners();
        return readyOutcomes({});
    }
    return getPrintModel().then(this, [this](const ModelSelectionOutcome &search) {
        QList<ModelSelectionOutcome> outcomes;
        if (search.kind != Kind::Done)
            outcomes.append(search);
        // A failed search has left the matches empty, so its list reads SearchFailed, then
        // NoPrinterFound.
        outcomes.append(
            {matchedPrinterIndexes_.isEmpty() ? Kind::NoPrinterFound : Kind::PrinterFound, {}});
        notifyListeners();
        return outcomes;
    });
}

QFuture<void> SelectPrinterModelProvider::handlePrinterDeviceSelection(const QString &modelNo)
{
    selectedModelNo_ = modelNo;
    const auto chosen =
        std::find_if(printModelList_.cbegin(), printModelList_.cend(),
                     [&](const SelectPrintModel &model) { return model.modelNo == modelNo; });
    // An unknown model number gives an empty model. It has no pidNo, so the position becomes -1,
    // no device is opened, and both size fields are emptied.
    selectedPrintModel_ = chosen != printModelList_.cend() ? *chosen : SelectPrintModel();
    // indexOf gives the first match, so of two attached devices with the same product id the
    // earlier one is opened; -1 means the model's device is not in the last listing.
    const int position =
        selectedPrintModel_.pidNo ? int(printerList_.indexOf(*selectedPrintModel_.pidNo)) : -1;
    QFuture<void> opened = QtFuture::makeReadyFuture();
    if (position >= 0) {
        const ModelHeadWidth headWidth = modelHeadWidth(selectedPrintModel_);
        // Without a usable head width the device is not opened, and the size fields and label
        // sizes keep their earlier values.
        if (!headWidth.problem.isEmpty()) {
            qCWarning(lcPrint).noquote() << "Error selecting printer model: " + headWidth.problem;
            notifyListeners();
            return opened;
        }
        // Not waited for: the sizes below are filled in while the printer thread is still opening
        // the device.
        opened = openPrinter(position, headWidth.dots);
    }
    widthController_->setText(textOf(selectedPrintModel_.defaultWidth));
    heightController_->setText(textOf(selectedPrintModel_.defaultHight));
    labelWidth_ = valueOf(widthController_->text());
    labelHeight_ = valueOf(heightController_->text());
    notifyListeners();
    return opened;
}

ModelSelectionOutcome SelectPrinterModelProvider::widthOnchangeFunction(const QString &text)
{
    return sizeChanged(text, {&SelectPrintModel::maxWidth, &SelectPrintModel::defaultWidth,
                              &SelectPrinterModelProvider::labelWidth_, *widthController_});
}

ModelSelectionOutcome SelectPrinterModelProvider::heightOnchangeFunction(const QString &text)
{
    return sizeChanged(text, {&SelectPrintModel::maxHight, &SelectPrintModel::defaultHight,
                              &SelectPrinterModelProvider::labelHeight_, *heightController_});
}

ModelSelectionOutcome SelectPrinterModelProvider::sizeChanged(const QString &text,
                                                              const Dimension &dimension)
{
    dimension.field.setText(text);
    const int value = valueOf(text);
    const std::optional<int> defaultValue = selectedPrintModel_.*dimension.defaultValue;
    // With a maximum of 80 and a default of 50, 80 is accepted, while 81 puts 50 back into the
    // field and into the label size. A model without a maximum, or no chosen model, counts as 0,
    // so every positive size is refused.
    if (value > (selectedPrintModel_.*dimension.maximum).value_or(0)) {
        dimension.field.setText(textOf(defaultValue));
        // Without a default the field is emptied and the size becomes 0, so Create then answers
        // SizesMissing.
        this->*dimension.labelValue = defaultValue.value_or(0);
        return {ModelSelectionOutcome::Kind::SizeAboveMaximum, {}};
    }
    this->*dimension.labelValue = value;
    return {};
}

ModelSelectionOutcome SelectPrinterModelProvider::navigatedToLabelPrint(QWidget *context)
{
    ModelSelectionOutcome outcome;
    // Tested before the opener is looked at, so an opener is called only with sizes of at least 1.
    if (labelHeight_ < 1 || labelWidth_ < 1) {
        outcome.kind = ModelSelectionOutcome::Kind::SizesMissing;
    } else if (labelScreenOpener()) {
        labelScreenOpener()(context, labelWidth_, labelHeight_);
    } else {
        qCWarning(lcPrint).noquote()
            << "Error opening the label screen: no label screen is installed";
    }
    notifyListeners();
    return outcome;
}

QList<DropdownMenuItem>
SelectPrinterModelProvider::buildDropdownMenuItems(const QList<SelectPrintModel> &models) const
{
    QList<DropdownMenuItem> items;
    // The number shown is the index in the given list, from 0. A model without a modelNo still
    // gets an entry, with nothing after the colon and an empty value.
    for (qsizetype i = 0; i < models.size(); ++i)
        items.append(
            {QString::number(i) + QStringLiteral(": ") + models[i].modelNo.value_or(QString()),
             models[i].modelNo});
    return items;
}
