// SPDX-License-Identifier: Apache-2.0
// The model selection without any window: each operation reports what it
// ends in, so that a program without a window can run it and say the same.
// The virtual printer is attached as product id 57A0.

#include "printer_bridge/ModelSelectionOutcome.h"
#include "TestDoubles.h"
#include "printer_bridge/FutureWaiting.h"
#include "printer_bridge/PrinterModelCatalogue.h"
#include "printer_bridge/SelectPrinterModelProvider.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>

using Kind = ModelSelectionOutcome::Kind;
using Outcomes = QList<ModelSelectionOutcome>;

// GoogleTest finds this printer by the argument's own namespace, so it stays outside the unnamed
// one below. A failed comparison then shows the kind's number and the cause.
void PrintTo(const ModelSelectionOutcome &outcome, std::ostream *out)
{
    *out << "{kind " << int(outcome.kind) << ", cause \"" << outcome.cause.toStdString() << "\"}";
}

namespace {

// Built at the first call, which main makes, and removed when the program ends. The path goes into
// the environment once, so the whole run keeps to this one folder.
QTemporaryDir &jobFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// Not owned here: main hands the object to setConnectivity and keeps this pointer, so that each
// case can switch the connection on or off.
FixedConnectivity *network = nullptr;

template <typename T> T resultOf(const QFuture<T> &future)
{
    // A void-only FAIL or ASSERT cannot be used in a function that returns a value. ADD_FAILURE
    // marks the test as failed, and the empty result lets the caller carry on.
    if (!waitUntilFinished(future, std::chrono::seconds(20))) {
        ADD_FAILURE() << "still running after 20 s";
        return {};
    }
    return future.result();
}

// The pidNo has to equal the product id that main gives the virtual printer, or no model matches.
// The maxima decide the size cases: width 104 passes, 120 does not, and height 200 exceeds 135.
const QJsonArray attachedCatalogue{QJsonObject{{"modelNo", "ZV-104"},
                                               {"pidNo", "57A0"},
                                               {"maxWidth", 104},
                                               {"maxHight", 135},
                                               {"defaultWidth", 50},
                                               {"defaultHight", 100}}};
// 0832 differs from the attached 57A0, so a search succeeds but matches no printer. The sizes are
// left out because no case gets as far as using them.
const QJsonArray unattachedCatalogue{QJsonObject{{"modelNo", "ZV-80"}, {"pidNo", "0832"}}};

// Takes any JSON value, not just an array, so that a case can also answer with a catalogue of the
// wrong shape.
std::unique_ptr<BaseApiServices> answering(const QJsonValue &catalogue)
{
    return std::make_unique<ScriptedCatalogue>(catalogue);
}

// The fetch ends in this exception, and its text is expected back unchanged as the cause of
// SearchFailed.
std::unique_ptr<BaseApiServices> timingOut()
{
    return std::make_unique<ScriptedCatalogue>(
        std::make_exception_ptr(std::runtime_error("Request Timeout")));
}

// Runs one operation; the outcomes in the order a screen would tell them.
using Operation = std::function<Outcomes(SelectPrinterModelProvider &)>;

// A search ends in exactly one outcome; it is wrapped in a list so that it compares like a tap.
Outcomes search(SelectPrinterModelProvider &models)
{
    return {resultOf(models.getPrintModel())};
}

// A tap gives a list already, since it can tell two outcomes (a failed fetch, then no printer) or
// none.
Outcomes tap(SelectPrinterModelProvider &models)
{
    return resultOf(models.setPrinterModel());
}

// The first search has to succeed, which is one default outcome. The tap that follows then finds
// the devices already matched.
Outcomes searchThenTap(SelectPrinterModelProvider &models)
{
    EXPECT_EQ(search(models), Outcomes{{}});
    return tap(models);
}

// Builds an operation that searches, chooses ZV-104 and then runs the step, whose outcome alone is
// returned. The step is captured by copy because the operation is kept in the table long after
// this call has returned.
Operation afterChoosing(std::function<ModelSelectionOutcome(SelectPrinterModelProvider &)> step)
{
    return [step](SelectPrinterModelProvider &models) {
        EXPECT_EQ(search(models), Outcomes{{}});
        models.handlePrinterDeviceSelection(QStringLiteral("ZV-104"));
        return Outcomes{step(models)};
    };
}

// Returns a list so that it can serve as a whole operation; steps passed to afterChoosing take its
// only element with [0].
Outcomes width(SelectPrinterModelProvider &models, const char *text)
{
    return {models.widthOnchangeFunction(QString::fromLatin1(text))};
}

struct Case {
    const char *name;
    // A factory instead of a finished object: a unique_ptr cannot be copied along with its case,
    // and every test needs services of its own.
    std::function<std::unique_ptr<BaseApiServices>()> catalogue;
    bool connected;
    Operation operation;
    // Mind the braces: {{}} is a list with one default outcome, which here means success, while {}
    // is an empty list, meaning that nothing is told.
    Outcomes told;
};

// Without this GoogleTest would print the parameter as raw bytes.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

// Each row gives the catalogue's answer, the connection, the operation and the outcomes in order.
// The offline rows use a catalogue that would match, so only the connection can cause their
// result. Before any model is chosen even a width of 20 counts as above the maximum.
const Case cases[] = {
    {"SearchOffersAttachedModels", [] { return answering(attachedCatalogue); }, true, search, {{}}},
    {"SearchOffline",
     [] { return answering(attachedCatalogue); },
     false,
     search,
     {{Kind::NoInternet, {}}}},
    {"SearchFetchFails",
     timingOut,
     true,
     search,
     {{Kind::SearchFailed, QStringLiteral("Request Timeout")}}},
    {"SearchBadCatalogue",
     [] {
         // Valid JSON, but an object where an array is needed, so the fetch itself succeeds and
         // the check of the catalogue's shape has to refuse it.
         return answering(QJsonObject{{"modelNo", "ZV-104"}});
     },
     true,
     search,
     {{Kind::SearchFailed, QStringLiteral("The printer model catalogue is not a JSON array")}}},
    {"TapFindsPrinter",
     [] { return answering(attachedCatalogue); },
     true,
     tap,
     {{Kind::PrinterFound, {}}}},
    {"TapFindsNoPrinter",
     [] { return answering(unattachedCatalogue); },
     true,
     tap,
     {{Kind::NoPrinterFound, {}}}},
    {"TapOffline",
     [] { return answering(attachedCatalogue); },
     false,
     tap,
     {{Kind::NoInternet, {}}}},
    {"TapAfterFailedFetchTellsBoth",
     timingOut,
     true,
     tap,
     {{Kind::SearchFailed, QStringLiteral("Request Timeout")}, {Kind::NoPrinterFound, {}}}},
    {"TapAfterDevicesMatchedTellsNothing",
     [] { return answering(attachedCatalogue); },
     true,
     searchThenTap,
     {}},
    {"WidthAboveMaximum",
     [] { return answering(attachedCatalogue); },
     true,
     afterChoosing([](auto &models) { return width(models, "120")[0]; }),
     {{Kind::SizeAboveMaximum, {}}}},
    {"WidthAtMaximum",
     [] { return answering(attachedCatalogue); },
     true,
     afterChoosing([](auto &models) { return width(models, "104")[0]; }),
     {{}}},
    {"HeightAboveMaximum",
     [] { return answering(attachedCatalogue); },
     true,
     afterChoosing(
         [](auto &models) { return models.heightOnchangeFunction(QStringLiteral("200")); }),
     {{Kind::SizeAboveMaximum, {}}}},
    {"WidthBeforeAnyModel",
     [] { return answering(attachedCatalogue); },
     true,
     [](auto &models) { return width(models, "20"); },
     {{Kind::SizeAboveMaximum, {}}}},
    {"CreateWithoutSizes",
     [] { return answering(attachedCatalogue); },
     true,
     [](auto &models) { return Outcomes{models.navigatedToLabelPrint(nullptr)}; },
     {{Kind::SizesMissing, {}}}},
    {"CreateWithBothSizes",
     [] { return answering(attachedCatalogue); },
     true,
     afterChoosing([](auto &models) { return models.navigatedToLabelPrint(nullptr); }),
     {{}}},
};

class ModelSelectionOutcomes : public testing::TestWithParam<Case> {};

TEST_P(ModelSelectionOutcomes, AreReportedWithoutAWindow)
{
    const Case &c = GetParam();
    // The connectivity object is shared by the whole run, so every case sets it; otherwise an
    // offline case would carry over into the next one.
    network->kind = c.connected ? ConnectionKind::Ethernet : ConnectionKind::None;
    // The factory runs here, giving each test a new repository and provider with no models left
    // from another case.
    SelectPrinterModelProvider models(std::make_unique<PrintModelRepository>(c.catalogue()));
    EXPECT_EQ(c.operation(models), c.told);
}

INSTANTIATE_TEST_SUITE_P(Operations, ModelSelectionOutcomes, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case> &caseInfo) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, and they must be unique, which the names in the table have
                             // to respect.
                             return std::string(caseInfo.param.name);
                         });

} // namespace

int main(int argc, char **argv)
{
    // The library picks its devices at its first use.
    qputenv("ZARVO_VIRTUAL_PRINTER", QFile::encodeName(jobFolder().path()));
    // Must stay equal to the pidNo in attachedCatalogue.
    qputenv("ZARVO_VIRTUAL_PRINTER_PID", "57A0");
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    auto connectivity = std::make_unique<FixedConnectivity>();
    // Taken before the move, because the unique_ptr is null afterwards.
    network = connectivity.get();
    setConnectivity(std::move(connectivity));
    // Create opens nothing here; what it reports is under test.
    SelectPrinterModelProvider::setLabelScreenOpener([](QWidget *, int, int) {});
    return RUN_ALL_TESTS();
}
