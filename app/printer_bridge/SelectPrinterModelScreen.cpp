// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/SelectPrinterModelScreen.h"

#include "printer_bridge/ModelSelectionToast.h"
#include "printer_bridge/ModelSelector.h"
#include "printer_bridge/SelectPrinterModelProvider.h"
#include "printer_bridge/TextFieldBinding.h"
#include "printer_bridge/TextFieldController.h"
#include "shell/DTexts.h"
#include "shell/DigitsValidator.h"
#include "shell/LanguageProvider.h"
#include "shell/NavigationStack.h"
#include "shell/Providers.h"
#include "shell/Theme.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Three digits reach 999, in millimetres; the model's own maximum is checked separately by the
// provider.
constexpr int kMaxSizeCharacters = 3;
constexpr int kFormWidth = 520;

QLineEdit *sizeField(const QString &name, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setAlignment(Qt::AlignCenter);
    field->setValidator(new DigitsValidator(kMaxSizeCharacters, field));
    // Only asks an on-screen keyboard for digits; it restricts nothing, which is left to the
    // validator above.
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    return field;
}

// Stands in for the label design screen until that screen is installed.
QWidget *labelScreenPlaceholder(int widthMm, int heightMm)
{
    // Built without a parent, as the stack it goes onto is known only to the caller.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("labelScreenPlaceholder"));
    auto *back = new QToolButton(page);
    back->setIcon(Theme::tintedIcon(QStringLiteral(":/assets/icons/material/arrow_back.svg"),
                                    Theme::fieldText));
    back->setIconSize({Theme::topBarIconSize, Theme::topBarIconSize});
    back->setAutoRaise(true);
    // The stack is looked up at the click, because the page is not yet on one while it is being
    // built.
    QObject::connect(back, &QToolButton::clicked, page,
                     [page] { NavigationStack::of(page)->pop(); });
    // A width of 50 and a height of 30 read 50 × 30 mm.
    auto *size = new QLabel(QStringLiteral("%1 × %2 mm").arg(widthMm).arg(heightMm), page);
    Theme::applyTextStyle(size, Theme::TextStyle::MediumHeading);
    auto *column = new QVBoxLayout(page);
    column->addWidget(back, 0, Qt::AlignLeft);
    column->addStretch();
    column->addWidget(size, 0, Qt::AlignCenter);
    column->addStretch();
    return page;
}

void installPlaceholderLabelScreen()
{
    // Keeps an opener that is already installed, including the placeholder from an earlier screen.
    // One installed later simply replaces the placeholder, since there is a single shared opener.
    if (SelectPrinterModelProvider::hasLabelScreenOpener())
        return;
    SelectPrinterModelProvider::setLabelScreenOpener(
        [](QWidget *context, int widthMm, int heightMm) {
            // A context that is on no navigation stack opens nothing.
            if (NavigationStack *stack = NavigationStack::of(context))
                stack->push(labelScreenPlaceholder(widthMm, heightMm));
        });
}

} // namespace

SelectPrinterModelScreen::SelectPrinterModelScreen(QWidget *parent)
    : SelectPrinterModelScreen(Providers::selectModelProvider(), parent)
{
}

SelectPrinterModelScreen::SelectPrinterModelScreen(SelectPrinterModelProvider &models,
                                                   QWidget *parent)
    : QWidget(parent), models_(models), title_(new QLabel(this)), modelLabel_(new QLabel(this)),
      widthLabel_(new QLabel(this)), heightLabel_(new QLabel(this)),
      widthField_(sizeField(QStringLiteral("widthField"), this)),
      heightField_(sizeField(QStringLiteral("heightField"), this)),
      createButton_(new QPushButton(this))
{
    setObjectName(QStringLiteral("newLabelPage"));
    installPlaceholderLabelScreen();
    Theme::applyTextStyle(title_, Theme::TextStyle::MediumHeading);
    for (QLabel *label : {modelLabel_, widthLabel_, heightLabel_})
        Theme::applyTextStyle(label, Theme::TextStyle::LargeBody);

    // Kept only as a local: the parent deletes it, and retranslate has no text to set on it.
    auto *modelSelector = new ModelSelector(models_, this);
    modelSelector->setObjectName(QStringLiteral("modelSelector"));
    bindTextField(models_.widthController(), widthField_);
    bindTextField(models_.heightController(), heightField_);
    // textEdited fires for the user's typing and not for setText, so a default that the provider
    // puts back in place of a too large size does not run this handler again.
    connect(widthField_, &QLineEdit::textEdited, this, [this](const QString &text) {
        showModelSelectionToast(this, models_.widthOnchangeFunction(text));
    });
    connect(heightField_, &QLineEdit::textEdited, this, [this](const QString &text) {
        showModelSelectionToast(this, models_.heightOnchangeFunction(text));
    });
    createButton_->setObjectName(QStringLiteral("createButton"));
    createButton_->setMinimumHeight(44);
    // The page passes itself as the context, from which the placeholder opener finds the
    // navigation stack to push onto.
    connect(createButton_, &QPushButton::clicked, this,
            [this] { showModelSelectionToast(this, models_.navigatedToLabelPrint(this)); });

    auto *form = new QFormLayout;
    form->setHorizontalSpacing(24);
    form->setVerticalSpacing(20);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Some platform styles keep form fields at their size hint by default; this makes the selector
    // and the size boxes fill the card's width on all of them.
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(modelLabel_, modelSelector);
    form->addRow(widthLabel_, widthField_);
    form->addRow(heightLabel_, heightField_);

    auto *card = new QWidget(this);
    card->setFixedWidth(kFormWidth);
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->setSpacing(32);
    cardColumn->addLayout(form);
    cardColumn->addWidget(createButton_);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(40, 28, 40, 28);
    column->setSpacing(36);
    column->addWidget(title_);
    column->addWidget(card, 0, Qt::AlignHCenter);
    // Takes the spare height, so the title and the card stay at the top of a tall window.
    column->addStretch();

    connect(&Providers::languageProvider(), &ObservableState::changed, this,
            &SelectPrinterModelScreen::retranslate);
    // The labels and the button were created without text, so the first texts are set here; later
    // language changes come through the connection above.
    retranslate();
}

void SelectPrinterModelScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Every showing searches (the dashboard keeps the page, and a printer or
    // the network may have come meanwhile); not when the window is restored.
    // The search starts once the screen is up, so its toasts have a window.
    if (!event->spontaneous())
        QTimer::singleShot(0, this, [this] {
            // The page is the context of both the timer and the continuation: if it is destroyed
            // before the search ends, no toast is shown on a dead widget. Starting a new search
            // also makes the provider drop the answer of one still running from an earlier
            // showing.
            models_.getPrintModel().then(this, [this](const ModelSelectionOutcome &outcome) {
                showModelSelectionToast(this, outcome);
            });
        });
}

void SelectPrinterModelScreen::keyPressEvent(QKeyEvent *event)
{
    // Key_Return is the main key and Key_Enter the one on the keypad. A line edit leaves the key
    // press unconsumed, so it travels up to this page.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // click goes through the same connection as the mouse, so the size check applies, and it
        // does nothing while the button is disabled.
        createButton_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SelectPrinterModelScreen::retranslate()
{
    const DTexts texts;
    title_->setText(texts.newLabel());
    modelLabel_->setText(texts.selectPrinterModel());
    widthLabel_->setText(texts.widthM());
    // The placeholder repeats the label's text and shows only while the field is empty.
    widthField_->setPlaceholderText(texts.widthM());
    heightLabel_->setText(texts.heightM());
    heightField_->setPlaceholderText(texts.heightM());
    createButton_->setText(texts.create());
}
