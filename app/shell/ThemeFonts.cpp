// SPDX-License-Identifier: Apache-2.0
// The fonts of the theme, which drawing without widgets needs too.
#include "shell/Theme.h"

#include "shell/ShellLog.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace Theme {

namespace {

// Turns the theme's text styles into fonts and colours and makes the Poppins faces available to
// the program. One table, specOf(), holds the size, weight and opacity of a style; font() takes
// the first two and textColor() the third, so a change to a style is made there alone.
// installFonts() loads the faces before it sets the default font, and needs the application object
// to exist by then.
struct StyleSpec {
    int pixelSize;
    QFont::Weight weight;
    qreal opacity;
};

StyleSpec specOf(TextStyle style)
{
    switch (style) {
    case TextStyle::LargeHeading:
        return {30, QFont::Bold, 1.0};
    case TextStyle::MediumHeading:
        return {20, QFont::DemiBold, 1.0};
    case TextStyle::SmallHeading:
        return {18, QFont::DemiBold, 1.0};
    case TextStyle::LargeTitle:
        return {16, QFont::DemiBold, 1.0};
    case TextStyle::MediumTitle:
        return {16, QFont::Medium, 1.0};
    case TextStyle::SmallTitle:
        return {16, QFont::Normal, 1.0};
    case TextStyle::LargeBody:
        return {14, QFont::Medium, 1.0};
    case TextStyle::MediumBody:
        return {14, QFont::Normal, 1.0};
    case TextStyle::SmallBody:
        return {14, QFont::Medium, 0.5};
    case TextStyle::LargeLabel:
        return {12, QFont::Normal, 1.0};
    case TextStyle::MediumLabel:
        return {12, QFont::Normal, 0.5};
    }
    // Reached only by a value that is no enumerator; it then looks like MediumBody.
    return {14, QFont::Normal, 1.0};
}

void loadFonts()
{
    static const char *const faces[] = {
        ":/assets/fonts/Poppins_300Light.ttf",  ":/assets/fonts/Poppins_400Regular.ttf",
        ":/assets/fonts/Poppins_500Medium.ttf", ":/assets/fonts/Poppins_600SemiBold.ttf",
        ":/assets/fonts/Poppins_700Bold.ttf",
    };
    for (const char *face : faces) {
        // A negative id means the face was not loaded. The loop goes on, so one bad face does not
        // cost the other weights.
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(face)) < 0)
            qCWarning(lcShell, "Error loading font: %s", face);
    }
    // Any font asked for by the family name alone still finds the Chinese glyphs.
    QFont::insertSubstitution(fontFamily, chineseFontFamily);
}

} // namespace

QFont font(int pixelSize, QFont::Weight weight)
{
    QFont f;
    f.setFamilies({fontFamily, chineseFontFamily});
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    return f;
}

QFont font(TextStyle style)
{
    const StyleSpec spec = specOf(style);
    return font(spec.pixelSize, spec.weight);
}

QColor textColor(TextStyle style)
{
    QColor colour = text;
    // Works on a copy of the shared colour: SmallBody, with opacity 0.5, gives #272727 at half
    // alpha.
    colour.setAlphaF(float(specOf(style).opacity));
    return colour;
}

void installFonts()
{
    loadFonts();
    QGuiApplication::setFont(font(14));
}

} // namespace Theme
