// SPDX-License-Identifier: Apache-2.0
#include "shell/ElidedLabel.h"
#include "shell/Theme.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPushButton>
#include <QTest>

// Checks the theme against fixed expectations: the fonts and text colours it hands out, the pixels
// of buttons painted under it, and the shortening of long text to a given width. initTestCase
// installs the theme on the application once, before the other slots, and they all share that
// installation. Slots ending in _data supply the rows for the test whose name they extend.
class ThemeTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { Theme::install(*qApp); }

    void poppinsIsLoadedInEveryWeight()
    {
        QVERIFY(QFontDatabase::families().contains(Theme::fontFamily));
        // QFontInfo describes the font that Qt matched, not the one asked for. Were a weight not
        // loaded, Qt would settle for a near one, and the comparison would show it.
        for (QFont::Weight weight :
             {QFont::Light, QFont::Normal, QFont::Medium, QFont::DemiBold, QFont::Bold}) {
            const QFontInfo info(Theme::font(14, weight));
            QCOMPARE(info.family(), Theme::fontFamily);
            QCOMPARE(info.weight(), int(weight));
        }
    }

    void textStyles_data()
    {
        QTest::addColumn<Theme::TextStyle>("style");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("weight");
        // Alpha 255 is opaque and 128 about half. It alone separates the small body from the large
        // body, both 14 pixels in Medium, and the medium label from the large label.
        QTest::addColumn<int>("alpha");
        using S = Theme::TextStyle;
        QTest::newRow("large heading") << S::LargeHeading << 30 << int(QFont::Bold) << 255;
        QTest::newRow("medium heading") << S::MediumHeading << 20 << int(QFont::DemiBold) << 255;
        QTest::newRow("small heading") << S::SmallHeading << 18 << int(QFont::DemiBold) << 255;
        QTest::newRow("large title") << S::LargeTitle << 16 << int(QFont::DemiBold) << 255;
        QTest::newRow("medium title") << S::MediumTitle << 16 << int(QFont::Medium) << 255;
        QTest::newRow("small title") << S::SmallTitle << 16 << int(QFont::Normal) << 255;
        QTest::newRow("large body") << S::LargeBody << 14 << int(QFont::Medium) << 255;
        QTest::newRow("medium body") << S::MediumBody << 14 << int(QFont::Normal) << 255;
        QTest::newRow("small body") << S::SmallBody << 14 << int(QFont::Medium) << 128;
        QTest::newRow("large label") << S::LargeLabel << 12 << int(QFont::Normal) << 255;
        QTest::newRow("medium label") << S::MediumLabel << 12 << int(QFont::Normal) << 128;
    }

    void textStyles()
    {
        QFETCH(Theme::TextStyle, style);
        QFETCH(int, size);
        QFETCH(int, weight);
        QFETCH(int, alpha);
        const QFont font = Theme::font(style);
        // pixelSize() is -1 for a font sized in points, so this also holds the theme to pixels.
        QCOMPARE(font.pixelSize(), size);
        QCOMPARE(int(font.weight()), weight);
        QCOMPARE(font.families().value(0), Theme::fontFamily);
        QCOMPARE(font.families().value(1), Theme::chineseFontFamily);
        const QColor colour = Theme::textColor(style);
        QCOMPARE(colour.rgb(), QColor(0x27, 0x27, 0x27).rgb());
        // rgb() leaves alpha out, so it is compared apart. The tolerance of 1 absorbs rounding:
        // half of 255 is 127.5, which may be stored as 127 or 128.
        QVERIFY(qAbs(colour.alpha() - alpha) <= 1);
    }

    void buttonsArePaintedInTheirColours_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QColor>("fill");
        QTest::newRow("filled") << QString() << true << Theme::brand;
        QTest::newRow("filled, disabled") << QString() << false << Theme::disabledButton;
        QTest::newRow("outlined") << QStringLiteral("outlined") << true << Theme::background;
    }

    void buttonsArePaintedInTheirColours()
    {
        QFETCH(QString, variant);
        QFETCH(bool, enabled);
        QFETCH(QColor, fill);
        QWidget window;
        window.setAutoFillBackground(true);
        auto *button = new QPushButton(QStringLiteral("W"), &window);
        if (!variant.isEmpty())
            button->setProperty("variant", variant);
        button->setEnabled(enabled);
        button->setGeometry(0, 0, 120, 40);
        const QImage image = window.grab().toImage();
        // The point lies 8 pixels from the left edge at half the height of 40, away from the
        // corners and from the single letter centred near x = 60, so it shows the fill.
        QCOMPARE(image.pixelColor(8, 20).rgb(), fill.rgb());
    }

    void longTextIsShortenedAfterAWholeWord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("room"); // the widest text that must fit
        QTest::addColumn<QString>("shown");
        QTest::newRow("fits") << "Shop labels"
                              << "Shop labels"
                              << "Shop labels";
        // The room ends inside "shelf": a plain cut would leave "Summer sale she…", so the text
        // goes back to the end of "sale".
        QTest::newRow("after a word") << "Summer sale shelf labels"
                                      << "Summer sale she…"
                                      << "Summer sale…";
        // The blank before the ellipsis is dropped, but the three blanks inside the text stay.
        QTest::newRow("blanks before the cut") << "Summer   sale  shelf"
                                               << "Summer   sale …"
                                               << "Summer   sale…";
        // With no blank to go back to, the cut stays where the width puts it, inside the word.
        QTest::newRow("one long word") << "Shelflabelsforthesummer"
                                       << "Shelflabels…"
                                       << "Shelflabels…";
        QTest::newRow("Chinese, no blanks") << "夏季促销货架标签"
                                            << "夏季促销…"
                                            << "夏季促销…";
    }

    void longTextIsShortenedAfterAWholeWord()
    {
        QFETCH(QString, text);
        QFETCH(QString, room);
        QFETCH(QString, shown);
        const QFontMetrics metrics(Theme::font(Theme::TextStyle::MediumBody));
        // A little slack: Qt measures an elided run a pixel wider than its parts.
        QCOMPARE(elideAtWord(text, metrics, metrics.horizontalAdvance(room) + 2), shown);
    }

    void chineseHasItsOwnFace()
    {
        // The named fallback must be installed, or Chinese shows as boxes.
        QVERIFY2(QFontDatabase::families().contains(Theme::chineseFontFamily),
                 "the fonts-wqy-microhei package is missing");
        const QFontMetrics metrics(Theme::font(16));
        // Either is enough: the theme font's metrics finding the character, or the named Chinese
        // family having it.
        QVERIFY(metrics.inFontUcs4(U'中') ||
                QFontMetrics(QFont(Theme::chineseFontFamily)).inFontUcs4(U'中'));
    }
};

QTEST_MAIN(ThemeTest)
#include "tst_theme.moc"
