// SPDX-License-Identifier: Apache-2.0
#include "composition/AboutDialog.h"

#include "composition/DashboardScreen.h"
#include "shell/DTexts.h"
#include "shell/Theme.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// Builds the whole dialog in one pass of its constructor: logo, version line, three lines of
// credits, licence tabs and a close button. The tabs come from this table, one per entry in table
// order, and resourceText() turns each path into the text shown. Widgets are made as children of
// the dialog or of its tabs, so they are destroyed with it. showAboutDialog() is the way in that
// also sets up the dialog's own deletion.
const AboutDialog::Licence AboutDialog::licences[3] = {
    {":/LICENSE", "Ovrinta"},
    {":/assets/fonts/LICENSE_FONT", "Poppins"},
    {":/assets/icons/material/LICENSE", "Material Design icons"},
};

namespace {

constexpr int logoWidth = 260;
constexpr QSize dialogSize(620, 560);

QString resourceText(const char *path)
{
    QFile file(QString::fromLatin1(path));
    // A resource that cannot be opened gives its own path as the text, so the tab still appears
    // and names what was looked for.
    if (!file.open(QIODevice::ReadOnly))
        return QString::fromLatin1(path);
    return QString::fromUtf8(file.readAll());
}

} // namespace

AboutDialog::AboutDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("aboutDialog"));
    const DTexts texts;
    setWindowTitle(texts.aboutTitle());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(8);

    auto *logo = new QLabel(this);
    logo->setPixmap(QPixmap(QStringLiteral(":/assets/logos/ovrinta_logo.jpg"))
                        .scaledToWidth(logoWidth, Qt::SmoothTransformation));
    column->addWidget(logo, 0, Qt::AlignHCenter);

    auto *version =
        new QLabel(texts.version() + QStringLiteral(": ") + DashboardScreen::appVersion, this);
    version->setObjectName(QStringLiteral("aboutVersion"));
    Theme::applyTextStyle(version, Theme::TextStyle::MediumHeading);
    column->addWidget(version, 0, Qt::AlignHCenter);

    for (const QString &line : {texts.aboutProgram(), texts.aboutFonts(), texts.aboutIcons()}) {
        auto *label = new QLabel(line, this);
        label->setWordWrap(true);
        Theme::applyTextStyle(label, Theme::TextStyle::MediumBody);
        column->addWidget(label);
    }

    tabs_ = new QTabWidget(this);
    for (const Licence &licence : licences) {
        auto *text = new QPlainTextEdit(resourceText(licence.resource), tabs_);
        text->setReadOnly(true);
        text->setFont(Theme::font(Theme::TextStyle::LargeLabel));
        tabs_->addTab(text, QString::fromUtf8(licence.caption));
    }
    // The stretch of 1 gives the tabs the spare height; the rows above and below keep their
    // natural size.
    column->addWidget(tabs_, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *close = new QPushButton(texts.close(), this);
    close->setObjectName(QStringLiteral("aboutClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);
    column->addLayout(buttons);
    resize(dialogSize);
}

AboutDialog *showAboutDialog(QWidget *context)
{
    // A null context gives a dialog without a parent window.
    auto *dialog = new AboutDialog(context ? context->window() : nullptr);
    // Closing deletes the dialog, so a caller must not use the returned pointer after that.
    // accept(), which the close button calls, counts as closing too.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}
