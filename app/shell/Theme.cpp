// SPDX-License-Identifier: Apache-2.0
#include "shell/Theme.h"

#include "shell/ShellLog.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QSvgRenderer>
#include <QWidget>

namespace Theme {

namespace {

// Sets the look of the whole application and offers helpers that colour single widgets and icons.
// install() is the entry point: it applies the fonts, the Fusion style, and the palette and style
// sheet built here from the same colour constants. applyTextStyle() then overrides font and text
// colour for one widget, while tintedPixmap() redraws an asset in one colour and tintedIcon()
// collects such pixmaps in several sizes.
QString hex(const QColor &colour)
{
    return colour.name(QColor::HexRgb);
}

QPalette palette()
{
    QPalette p;
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::AlternateBase, QColor(0xF6, 0xF6, 0xF6));
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, fieldText);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Button, background);
    p.setColor(QPalette::Highlight, brand);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, fieldText);
    p.setColor(QPalette::ToolTipText, Qt::white);
    p.setColor(QPalette::Link, brand);
    p.setColor(QPalette::PlaceholderText, QColor(0x93, 0x93, 0x93));
    // setColor() without a group writes the colour for every group, so the disabled colours must
    // come after the general ones or they would be overwritten.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x93, 0x93, 0x93));
    p.setColor(QPalette::Disabled, QPalette::Button, disabled);
    return p;
}

} // namespace

void applyTextStyle(QWidget *widget, TextStyle style, QColor colour)
{
    widget->setFont(font(style));
    // An invalid colour stands for "not given" and selects the colour that belongs to the style.
    setTextColour(widget, colour.isValid() ? colour : textColor(style));
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    // Changing a copy of the widget's own palette leaves its other roles as they were. Labels draw
    // with WindowText and input fields with Text, so both are set.
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    widget->setPalette(p);
}

QPixmap tintedPixmap(const QString &assetPath, const QColor &colour, int size,
                     qreal devicePixelRatio)
{
    // The image is made in device pixels: size 24 at a ratio of 1.5 gives 36 × 36.
    const int pixels = qRound(size * devicePixelRatio);
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // conversion to a pixmap.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (assetPath.endsWith(QLatin1String(".svg"))) {
            // Vector art is drawn straight at the final size and stays sharp at any ratio; other
            // formats are scaled to the square.
            QSvgRenderer(assetPath).render(&painter, QRectF(0, 0, pixels, pixels));
        } else {
            const QImage source(assetPath);
            // An asset that cannot be read gives a null image, which draws nothing, so the result
            // is fully transparent.
            painter.drawImage(QRectF(0, 0, pixels, pixels), source);
        }
        // SourceIn keeps the fill only where something was drawn, weighted by its opacity: a pixel
        // at half opacity gets the colour at half opacity. Just the shape of the asset survives,
        // not its own colours.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), colour);
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    // Makes the 36 pixels of the example count as 24 logical ones; without it the picture would be
    // drawn too large.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon tintedIcon(const QString &assetPath, const QColor &colour)
{
    QIcon icon;
    // QIcon picks the best match for the size asked for, so several sizes avoid scaling one
    // picture for all uses.
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(tintedPixmap(assetPath, colour, size));
    return icon;
}

void styleDropDown(QComboBox *comboBox)
{
    // The default delegate of a combo box does not follow the item rules of a style sheet, such as
    // the min-height in styleSheet(); this one does. The combo box is its parent and deletes it.
    comboBox->setItemDelegate(new QStyledItemDelegate(comboBox));
}

// The first arg() call fills %1 to %9 at once. Each later call fills the lowest marker still left,
// so buttonRadius goes to %10, toggleRadius to %11, fieldRadius to %12 and checkboxRadius to %13.
// Calls and markers must keep the same order: with %11 gone from the text, toggleRadius would land
// in %12. The outlined buttons are chosen by the dynamic property "variant"; a change to it after
// the widget was styled shows only once the style is applied again.
QString styleSheet()
{
    // Sizes in pixels: logical pixels of the design.
    return QStringLiteral(R"(
QPushButton {
    background: %1; color: %2; border: none; border-radius: %10px;
    padding: 8px 18px; font-weight: 500;
}
QPushButton:hover { background: #0B5480; }
QPushButton:pressed { background: #002B44; }
QPushButton:disabled { background: %3; color: %4; }
QPushButton[variant="outlined"] {
    background: transparent; color: %5; border: 1px solid %6;
}
QPushButton[variant="outlined"]:hover { background: #F3F6F8; }
QPushButton[variant="outlined"]:disabled { color: %4; }
QToolButton:checked {
    background: %1; color: white; border-radius: %11px;
}
QLineEdit, QTextEdit, QPlainTextEdit, QAbstractSpinBox, QComboBox {
    border: 1px solid %7; border-radius: %12px; padding: 6px 10px;
    color: %8; background: white; selection-background-color: %1;
}
QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QAbstractSpinBox:focus, QComboBox:focus {
    border: 1px solid %5;
}
QLineEdit:disabled, QAbstractSpinBox:disabled, QComboBox:disabled { background: %9; }
QComboBox::drop-down { border: none; width: 28px; }
QComboBox::down-arrow { image: url(:/assets/icons/theme/expand_more.svg); width: 18px; height: 18px; }
QComboBox QAbstractItemView {
    border: 1px solid %7; background: white; color: %8; outline: none; padding: 4px;
    selection-background-color: #E3ECF1; selection-color: %8;
}
QComboBox QAbstractItemView::item { min-height: 28px; }
QAbstractSpinBox::up-button, QAbstractSpinBox::down-button { border: none; width: 18px; }
QAbstractSpinBox::up-arrow { image: url(:/assets/icons/theme/expand_less.svg); width: 14px; height: 14px; }
QAbstractSpinBox::down-arrow { image: url(:/assets/icons/theme/expand_more.svg); width: 14px; height: 14px; }
QCheckBox::indicator {
    width: 16px; height: 16px; border-radius: %13px; border: 2px solid %8; background: transparent;
}
QCheckBox::indicator:checked {
    background: %1; border-color: %1; image: url(:/assets/icons/theme/check_white.svg);
}
QSlider::groove:horizontal { height: 4px; background: #C9D6DE; border-radius: 2px; }
QSlider::sub-page:horizontal { background: %1; border-radius: 2px; }
QSlider::handle:horizontal { background: %1; width: 16px; height: 16px; margin: -6px 0; border-radius: 8px; }
QProgressBar { border: none; background: #C9D6DE; border-radius: 3px; text-align: center; }
QProgressBar::chunk { background: %1; border-radius: 3px; }
QToolTip { color: white; background: %8; border: none; padding: 4px 8px; }
)")
        .arg(hex(brand), hex(buttonText), hex(disabledButton), hex(disabledButtonText), hex(text),
             hex(outlineBorder), hex(fieldBorder), hex(fieldText), hex(disabled))
        .arg(buttonRadius)
        .arg(toggleRadius)
        .arg(fieldRadius)
        .arg(checkboxRadius);
}

void install(QApplication &app)
{
    installFonts();
    // Fusion draws with the palette's colours, whereas native styles may ignore parts of it.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(palette());
    QApplication::setFont(font(14));
    // Where the style sheet names a colour, it takes precedence over the palette set above.
    app.setStyleSheet(styleSheet());
}

} // namespace Theme
