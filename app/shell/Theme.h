// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QApplication;
class QComboBox;
class QIcon;
class QPixmap;
class QWidget;

// The program's one light theme.
//
// Theme::install() (run once by the application entry) loads the Poppins
// faces, sets the application font, palette and style sheet, so plain Qt
// widgets already look right: QPushButton is a filled brand button;
// setProperty("variant", "outlined") makes an outlined one; checkable
// QToolButtons are toggle buttons; line edits, combo boxes, spin boxes,
// check boxes, sliders and progress bars follow the theme too.
//
// Screens that draw or style text themselves use the shared constants:
//   Theme::applyTextStyle(title, Theme::TextStyle::MediumHeading);
//   painter.setFont(Theme::font(Theme::TextStyle::SmallBody));
//   painter.setPen(Theme::brand);
namespace Theme {

// The brand colour marks every primary action, selection and progress.
constexpr QColor brand{0x00, 0x3D, 0x5F};
constexpr QColor background{0xFF, 0xFF, 0xFF};
constexpr QColor disabled{0xE0, 0xE0, 0xE0};
constexpr QColor text{0x27, 0x27, 0x27};       // text styles
constexpr QColor fieldText{0x23, 0x23, 0x23};  // top bars, fields, checkbox borders
constexpr QColor buttonText{0xF6, 0xF6, 0xF6}; // on filled buttons
constexpr QColor disabledButton{0xC4, 0xC4, 0xC4};
constexpr QColor disabledButtonText{0x93, 0x93, 0x93};
constexpr QColor outlineBorder{0xD9, 0xD9, 0xD9}; // outlined buttons
constexpr QColor fieldBorder{0xE0, 0xE0, 0xE0};   // input fields; #272727 when focused
constexpr QColor success{0x2E, 0x7D, 0x32};
constexpr QColor warning{0xEF, 0x8A, 0x00};
constexpr QColor error{0xB7, 0x1C, 0x1C};

constexpr int topBarIconSize = 24;
constexpr int topBarTitleSize = 18;
constexpr int controlIconSize = 25;
constexpr int buttonRadius = 5;
constexpr int fieldRadius = 12;
constexpr int checkboxRadius = 4;
constexpr int toggleRadius = 4;
constexpr int sheetRadius = 16;

// The face names, for code that builds its own QFont.
inline const QString fontFamily = QStringLiteral("Poppins");
// Named explicitly: left to itself the fallback may pick a face with
// Japanese glyph shapes, or none at all.
inline const QString chineseFontFamily = QStringLiteral("WenQuanYi Micro Hei");

enum class TextStyle {
    LargeHeading,  // 30 bold
    MediumHeading, // 20 semi-bold
    SmallHeading,  // 18 semi-bold
    LargeTitle,    // 16 semi-bold
    MediumTitle,   // 16 medium
    SmallTitle,    // 16 regular
    LargeBody,     // 14 medium
    MediumBody,    // 14 regular: field labels, captions
    SmallBody,     // 14 medium, 50 % opacity
    LargeLabel,    // 12 regular
    MediumLabel,   // 12 regular, 50 % opacity
};

// Poppins with the Chinese face as fallback, at a pixel size.
QFont font(int pixelSize, QFont::Weight weight = QFont::Normal);
QFont font(TextStyle style);
// #272727 with the style's opacity.
QColor textColor(TextStyle style);
// Sets a widget's font and text colour to a style.
void applyTextStyle(QWidget *widget, TextStyle style, QColor colour = QColor());
// Sets the colour a widget draws its text in (opacity included).
void setTextColour(QWidget *widget, const QColor &colour);

// An icon from the assets (SVG or bitmap) painted in one colour.
QPixmap tintedPixmap(const QString &assetPath, const QColor &colour, int size,
                     qreal devicePixelRatio = 1.0);
QIcon tintedIcon(const QString &assetPath, const QColor &colour);

// Lets the theme's light highlight reach a drop-down's entries (the
// style sheet styles them only through a styled delegate).
void styleDropDown(QComboBox *comboBox);

QString styleSheet();
void install(QApplication &app);
// The program's fonts and default font for drawing labels without widgets
// (the command line); install() does this too.
void installFonts();

} // namespace Theme
