// SPDX-License-Identifier: Apache-2.0
// The model search with no USB device attached: the real USB stack, no
// virtual printer. Machines with USB devices skip it.

#include "FutureOutcome.h"
#include "TestDoubles.h"
#include "printer_bridge/ModelSelectionToast.h"
#include "printer_bridge/PrinterModelCatalogue.h"
#include "printer_bridge/SelectPrinterModelProvider.h"
#include "shell/AppStateRegistry.h"
#include "shell/ToastOverlay.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

// Taps the empty model selector while no printer is attached and checks what the user is told. The
// tap runs a catalogue search on the real USB stack, and its outcomes are turned into toasts on a
// bare window. The provider's lists are then checked for being empty, and the window for its
// single toast. Whether devices are attached is known only after the search, so the skip comes
// after the wait.
class NoDeviceTest : public QObject {
    Q_OBJECT

  private slots:
    void tapOnTheEmptySelectorFindsNoPrinter()
    {
        const QJsonArray catalogue = {QJsonObject{{"modelNo", "ZV-80"}, {"pidNo", "0832"}}};
        SelectPrinterModelProvider models(
            std::make_unique<PrintModelRepository>(std::make_unique<ScriptedCatalogue>(catalogue)));
        QWidget window;
        // With the window as context the continuation runs on the window's thread, where widgets
        // must be created. Waiting on the continuation, not on the tap alone, ensures that the
        // toasts exist before they are counted.
        QCOMPARE(awaitOutcome(models.setPrinterModel().then(
                     &window,
                     [&window](const QList<ModelSelectionOutcome> &outcomes) {
                         showModelSelectionToasts(&window, outcomes);
                     })),
                 std::nullopt);
        // With nothing attached the list holds one empty string; it is not an empty list. Anything
        // else comes from real devices.
        if (models.printerList() != QStringList{QString()})
            QSKIP("USB devices are attached to this machine");
        QVERIFY(models.printModelList().isEmpty());
        QVERIFY(models.matchedPrinterIndexes().isEmpty());
        const QList<ToastEntry *> toasts = window.findChildren<ToastEntry *>();
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts[0]->title(), QStringLiteral("No Printer Found"));
        QCOMPARE(toasts[0]->message(), QStringLiteral("Connected to Printer."));
    }

  private:
    AppStateRegistry registry_;
};

int main(int argc, char **argv)
{
    // A value inherited from the shell would attach the virtual printer, so it is removed before
    // anything uses the library.
    qunsetenv("ZARVO_VIRTUAL_PRINTER");
    QApplication app(argc, argv);
    setConnectivity(std::make_unique<FixedConnectivity>());
    NoDeviceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "NoDeviceTest.moc"
