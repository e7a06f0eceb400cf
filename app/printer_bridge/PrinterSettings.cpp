// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/PrinterSettings.h"

#include "printer_bridge/ContrastPicker.h"
#include "printer_bridge/ModelSelector.h"
#include "printer_bridge/PrinterSdkProvider.h"
#include "printer_bridge/SelectPrinterModelProvider.h"
#include "printer_bridge/TextFieldController.h"
#include "shell/AppStateRegistry.h"
#include "shell/DTexts.h"
#include "shell/DigitsValidator.h"
#include "shell/LanguageProvider.h"
#include "shell/Providers.h"
#include "shell/Theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds the settings panel of the print dialog and keeps it in step with the shared print
// settings. Controls do not change each other: a user action calls the provider, the provider
// stores the value and notifies, and refresh() then writes the stored values back into the
// widgets. Captions follow a separate path, through retranslate(), when the language changes.
// Pressing the print button only runs the callback given by the owner; the panel itself sends
// nothing to the printer.
constexpr int kMaxCopiesCharacters = 3;
// The provider stores a density without checking it, so these slider limits are what keep a
// density chosen here between 1 and 20.
constexpr int kMinDensity = 1;
constexpr int kMaxDensity = 20;

QLabel *rowLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    Theme::applyTextStyle(label, Theme::TextStyle::LargeBody);
    return label;
}

// The icon is the bare file name inside the material icon resources: "add" becomes
// ":/assets/icons/material/add.svg".
QToolButton *stepButton(const QString &name, const char *icon, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(Theme::tintedIcon(
        QStringLiteral(":/assets/icons/material/%1.svg").arg(QLatin1String(icon)), Theme::brand));
    button->setIconSize({20, 20});
    button->setFixedSize(34, 34);
    button->setAutoRaise(true);
    button->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid %1; border-radius: 6px; }"
                                         "QToolButton:hover { background: #F3F6F8; }")
                              .arg(Theme::outlineBorder.name()));
    return button;
}

// A small framed box holding a number.
QLabel *valueBox(const QString &name, QWidget *parent)
{
    auto *box = new QLabel(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignCenter);
    box->setMinimumSize(48, 34);
    Theme::applyTextStyle(box, Theme::TextStyle::LargeBody);
    box->setStyleSheet(QStringLiteral("QLabel { border: 1px solid %1; border-radius: 6px; }")
                           .arg(Theme::fieldBorder.name()));
    return box;
}

} // namespace

// Takes the provider from the application state registry and the models from Providers, then
// delegates, so both constructors build the same panel.
PrinterSettings::PrinterSettings(std::function<void()> onPrint, QWidget *parent)
    : PrinterSettings(AppStateRegistry::current().get<PrinterSdkProvider>(),
                      Providers::selectModelProvider(), std::move(onPrint), parent)
{
}

// The provider and the models are passed by reference and not owned. The provider has to outlive
// the panel, because refresh() reads through the stored reference.
PrinterSettings::PrinterSettings(PrinterSdkProvider &printerSdk, SelectPrinterModelProvider &models,
                                 std::function<void()> onPrint, QWidget *parent)
    : QWidget(parent), printerSdk_(printerSdk), onPrint_(std::move(onPrint)),
      printerLabel_(rowLabel(this)), copiesLabel_(rowLabel(this)), speedLabel_(rowLabel(this)),
      densityLabel_(rowLabel(this)), contrastLabel_(rowLabel(this)),
      copiesField_(new QLineEdit(this)), speedValue_(valueBox(QStringLiteral("speedValue"), this)),
      densitySlider_(new QSlider(Qt::Horizontal, this)),
      densityValue_(valueBox(QStringLiteral("densityValue"), this)),
      contrastBox_(new QPushButton(this)), printButton_(new QPushButton(this))
{
    auto *modelSelector = new ModelSelector(models, this);
    modelSelector->setObjectName(QStringLiteral("modelSelector"));

    auto *copiesMinus = stepButton(QStringLiteral("copiesMinus"), "remove", this);
    auto *copiesPlus = stepButton(QStringLiteral("copiesPlus"), "add", this);
    copiesField_->setObjectName(QStringLiteral("copiesField"));
    copiesField_->setAlignment(Qt::AlignCenter);
    // The field is the validator's parent and deletes it. The limit of three characters caps what
    // can be typed; text set by the plus button does not pass through this check.
    copiesField_->setValidator(new DigitsValidator(kMaxCopiesCharacters, copiesField_));
    copiesField_->setInputMethodHints(Qt::ImhDigitsOnly);
    copiesField_->setFixedWidth(72);
    connect(copiesMinus, &QToolButton::clicked, &printerSdk_, &PrinterSdkProvider::decreaseCopies);
    connect(copiesPlus, &QToolButton::clicked, &printerSdk_, &PrinterSdkProvider::increaseCopies);
    // textEdited is emitted for the user's typing only, not for setText, so refresh() can write
    // the field without calling back into the provider.
    connect(copiesField_, &QLineEdit::textEdited, &printerSdk_,
            &PrinterSdkProvider::copiesTextEdited);

    auto *speedMinus = stepButton(QStringLiteral("speedMinus"), "remove", this);
    auto *speedPlus = stepButton(QStringLiteral("speedPlus"), "add", this);
    connect(speedMinus, &QToolButton::clicked, &printerSdk_, &PrinterSdkProvider::decreaseSpeed);
    connect(speedPlus, &QToolButton::clicked, &printerSdk_, &PrinterSdkProvider::increaseSpeed);

    densitySlider_->setObjectName(QStringLiteral("densitySlider"));
    // The range must be set before valueChanged is connected. A new slider stands at 0, so a
    // minimum of 1 moves it to 1 and emits the signal; if already connected, that would overwrite
    // the stored density, for example 2, with 1.
    densitySlider_->setRange(kMinDensity, kMaxDensity);
    // With tracking on, valueChanged comes during the drag, so the number beside the slider
    // follows the handle.
    densitySlider_->setTracking(true);
    connect(densitySlider_, &QSlider::valueChanged, &printerSdk_,
            &PrinterSdkProvider::setPrintDensity);

    contrastBox_->setObjectName(QStringLiteral("contrastBox"));
    contrastBox_->setProperty("variant", QStringLiteral("outlined"));
    contrastBox_->setMinimumWidth(72);
    // In a dialog Enter prints, whichever control has the focus.
    contrastBox_->setAutoDefault(false);
    // The picker gets the same provider, so a contrast stored there comes back to this box through
    // refresh().
    connect(contrastBox_, &QPushButton::clicked, this,
            [this] { showContrastPicker(this, printerSdk_); });

    printButton_->setObjectName(QStringLiteral("printButton"));
    printButton_->setFont(Theme::font(16, QFont::Bold));
    printButton_->setMinimumHeight(44);
    // Makes Enter press this button when the panel sits in a dialog.
    printButton_->setDefault(true);
    connect(printButton_, &QPushButton::clicked, this, [this] {
        // The callback may be empty, and calling an empty std::function would throw.
        if (onPrint_)
            onPrint_();
    });

    // Packs one to three widgets to the left; the missing ones are null and skipped, and the
    // closing stretch takes up the spare width.
    auto row = [this](QWidget *first, QWidget *second = nullptr, QWidget *third = nullptr) {
        auto *line = new QHBoxLayout;
        line->setSpacing(10);
        for (QWidget *widget : {first, second, third})
            if (widget)
                line->addWidget(widget);
        line->addStretch();
        return line;
    };
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(18);
    // The caption column keeps its natural width and the controls get the rest.
    grid->setColumnStretch(1, 1);
    grid->addWidget(printerLabel_, 0, 0);
    grid->addWidget(modelSelector, 0, 1);
    grid->addWidget(copiesLabel_, 1, 0);
    grid->addLayout(row(copiesMinus, copiesField_, copiesPlus), 1, 1);
    grid->addWidget(speedLabel_, 2, 0);
    grid->addLayout(row(speedMinus, speedValue_, speedPlus), 2, 1);
    grid->addWidget(densityLabel_, 3, 0);
    auto *densityRow = new QHBoxLayout;
    densityRow->setSpacing(12);
    // The stretch factor lets the slider grow while the value box keeps its size.
    densityRow->addWidget(densitySlider_, 1);
    densityRow->addWidget(densityValue_);
    grid->addLayout(densityRow, 3, 1);
    grid->addWidget(contrastLabel_, 4, 0);
    grid->addLayout(row(contrastBox_), 4, 1);

    // Passing the panel as parent installs this as its layout; the grid and rows are made without
    // a parent and are taken over when added.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(28);
    column->addLayout(grid);
    // Spare height collects here, which holds the print button at the bottom edge.
    column->addStretch();
    column->addWidget(printButton_);

    // With the panel as receiver, Qt drops both connections when it is destroyed, although the
    // provider and the language provider live on.
    connect(&printerSdk_, &ObservableState::changed, this, &PrinterSettings::refresh);
    connect(&Providers::languageProvider(), &ObservableState::changed, this,
            &PrinterSettings::retranslate);
    // The signals report later changes only, so captions and values are filled in once by hand.
    // All widgets must exist by this point.
    retranslate();
    refresh();
}

void PrinterSettings::refresh()
{
    const QString copies = printerSdk_.copiesController().text();
    // setText moves the cursor to the end, so the field is left alone when it already agrees.
    // Typing 2 between the digits of "15" stores "125" first, and the refresh that follows finds
    // the same text and keeps the cursor in place.
    if (copiesField_->text() != copies)
        copiesField_->setText(copies);
    speedValue_->setText(QString::number(printerSdk_.printerSpeed()));
    {
        // Without the blocker, setValue would emit valueChanged and call setPrintDensity, which
        // notifies again in the middle of this refresh. It would also store the slider's clamped
        // value: a density of 25 set elsewhere would be turned into 20. The inner braces end the
        // blocking straight after the call.
        const QSignalBlocker quiet(densitySlider_);
        densitySlider_->setValue(printerSdk_.printDensity());
    }
    // Taken from the provider and not from the slider, so it shows the stored density even where
    // the slider had to clamp it.
    densityValue_->setText(QString::number(printerSdk_.printDensity()));
    contrastBox_->setText(QString::number(printerSdk_.printerContrast()));
}

// Sets captions only. The numbers do not depend on the language and are left to refresh().
void PrinterSettings::retranslate()
{
    const DTexts texts;
    printerLabel_->setText(texts.selectPrinter());
    copiesLabel_->setText(texts.printCopy());
    speedLabel_->setText(texts.printSpeed());
    densityLabel_->setText(texts.printDensity());
    contrastLabel_->setText(texts.contrast());
    printButton_->setText(texts.print());
}
