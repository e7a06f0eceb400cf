// SPDX-License-Identifier: Apache-2.0
#include "PrintSettingsFixture.h"

#include <QSignalSpy>

#include <functional>

using PrintSettings = PrintSettingsFixture;

// Checks how copy counts are read from text and how PrinterSdkProvider keeps its settings. The
// provider works on one of two sets, label or document, chosen by setDocumentPrint(), and every
// setter writes to the set in force and emits changed. The sets are shared by all providers, so
// the fixture resets them before each test that touches them.
TEST(CopiesText, ParsesDecimalOrFallsBackToOne)
{
    // The whole text must be a decimal number, with blanks around it, a sign or leading zeros
    // allowed: "1a" and "0x10" give 1, not their leading digits. Zero and negative numbers pass
    // through unclamped.
    const std::pair<const char *, qint64> cases[] = {
        {"3", 3},   {"12", 12}, {"", 1},   {"abc", 1},  {"1a", 1},  {"0", 0},
        {"-2", -2}, {" 4 ", 4}, {"+5", 5}, {"0x10", 1}, {"007", 7},
    };
    for (const auto &[text, copies] : cases)
        EXPECT_EQ(copiesFromText(QString::fromLatin1(text)), copies) << '"' << text << '"';
}

TEST_F(PrintSettings, StartValuesAreTheSameInBothModesExceptTheDocumentCopyCount)
{
    PrinterSdkProvider provider;
    for (const bool document : {false, true}) {
        provider.setDocumentPrint(document);
        EXPECT_EQ(provider.printerSpeed(), 1);
        EXPECT_EQ(provider.printDensity(), 2);
        EXPECT_EQ(provider.printerContrast(), 128);
        EXPECT_EQ(provider.copiesController().text(), "1");
        EXPECT_EQ(provider.copyCount(), document ? 2 : 1);
    }
}

TEST_F(PrintSettings, SettersChangeOnlyTheSetInForceAndNotify)
{
    struct Case {
        const char *name;
        std::function<void(PrinterSdkProvider &, int)> set;
        // Takes no provider, so the getters stored here have to be static functions.
        std::function<int()> get;
        int value;
    };
    const Case cases[] = {
        {"speed", &PrinterSdkProvider::setPrinterSpeed, &PrinterSdkProvider::printerSpeed, 5},
        {"density", &PrinterSdkProvider::setPrintDensity, &PrinterSdkProvider::printDensity, 17},
        {"contrast", &PrinterSdkProvider::setPrinterContrastValue,
         &PrinterSdkProvider::printerContrast, 200},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PrinterSdkProvider provider;
        provider.setDocumentPrint(false);
        const int labelValue = c.get();
        provider.setDocumentPrint(true);
        // The spy starts after the switch to document mode, so it counts the setter's notice
        // alone.
        QSignalSpy notices(&provider, &ObservableState::changed);
        c.set(provider, c.value);
        EXPECT_EQ(notices.count(), 1);
        EXPECT_EQ(c.get(), c.value);
        provider.setDocumentPrint(false);
        EXPECT_EQ(c.get(), labelValue);
    }
}

TEST_F(PrintSettings, EveryProviderSharesTheSameSettings)
{
    PrinterSdkProvider first;
    PrinterSdkProvider second;
    first.setPrinterContrastValue(90);
    EXPECT_EQ(second.printerContrast(), 90);
}

TEST_F(PrintSettings, SpeedStaysWithinOneToSixAndAlwaysNotifies)
{
    PrinterSdkProvider provider;
    QSignalSpy notices(&provider, &ObservableState::changed);
    provider.decreaseSpeed();
    EXPECT_EQ(provider.printerSpeed(), 1);
    for (int i = 0; i < 7; ++i)
        provider.increaseSpeed();
    EXPECT_EQ(provider.printerSpeed(), 6);
    provider.decreaseSpeed();
    EXPECT_EQ(provider.printerSpeed(), 5);
    // One step down at 1, seven up and one down make nine notices, although three of those steps
    // left the speed as it was.
    EXPECT_EQ(notices.count(), 9);
}

TEST_F(PrintSettings, CopiesButtonsAndTyping)
{
    PrinterSdkProvider provider;
    provider.decreaseCopies();
    EXPECT_EQ(provider.copyCount(), 1);
    EXPECT_EQ(provider.copiesController().text(), "1");

    provider.copiesTextEdited(QStringLiteral("12"));
    provider.increaseCopies();
    EXPECT_EQ(provider.copiesController().text(), "13");

    // Text that is no number is kept as typed while the count stays at 13, so the two can differ.
    provider.copiesTextEdited(QStringLiteral("ab"));
    EXPECT_EQ(provider.copyCount(), 13);
    EXPECT_EQ(provider.copiesController().text(), "ab");
    EXPECT_EQ(copiesFromText(provider.copiesController().text()), 1);
}

TEST_F(PrintSettings, DocumentCountStartsAtTwoWhileItsTextSaysOne)
{
    PrinterSdkProvider provider;
    provider.setDocumentPrint(true);
    // The step starts from the count, 2, and not from the text, 1, so the text jumps to 3.
    provider.increaseCopies();
    EXPECT_EQ(sdk_variable::dPrinterCopy().text(), "3");
    provider.decreaseCopies();
    provider.decreaseCopies();
    EXPECT_EQ(sdk_variable::dPrinterCopy().text(), "1");
    EXPECT_EQ(sdk_variable::lPrinterCopy().text(), "1");
    EXPECT_EQ(lPrinterCopyCount, 1);
}
