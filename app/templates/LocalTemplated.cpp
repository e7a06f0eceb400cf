// SPDX-License-Identifier: Apache-2.0
#include "templates/LocalTemplated.h"

#include "label/screen/LabelPrintScreen.h"
#include "shell/AppStateRegistry.h"
#include "shell/LanguageProvider.h"
#include "shell/NavigationStack.h"
#include "shell/Providers.h"
#include "templates/DeleteTemplateQuestion.h"
#include "templates/LocalTemplateCard.h"
#include "templates/SaveFunctionProvider.h"
#include "templates/TemplateToasts.h"

#include <QGridLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Shows the provider's template list as a scrolling grid of cards. Data flows one way: showing the
// page starts loadData(), the provider updates its list and notifies, and rebuild() replaces all
// cards from that list. Deleting takes the same path, as the provider changes the list and its
// notification redraws the page. The results of the calls themselves are used only for toasts.
// Work may finish after the page is gone, so the callbacks hold it through a QPointer.
constexpr int kColumns = 3;
constexpr int kSpacing = 10;
constexpr int kPadding = 20;

SaveFunctionProvider &provider()
{
    return AppStateRegistry::current().get<SaveFunctionProvider>();
}

} // namespace

LocalTemplated::LocalTemplated(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("localTemplatePage"));
    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_ = new QWidget(scroll_);
    layout_ = new QGridLayout(grid_);
    layout_->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    layout_->setSpacing(kSpacing);
    // Keeps a few cards packed in the top left corner instead of spread over the whole area.
    layout_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    scroll_->setWidget(grid_);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(scroll_);

    // The page itself takes the keyboard focus, so that no key lands on a
    // card's bin by chance.
    setFocusPolicy(Qt::StrongFocus);

    connect(&provider(), &ObservableState::changed, this, &LocalTemplated::rebuild);
    connect(&Providers::languageProvider(), &ObservableState::changed, this,
            &LocalTemplated::rebuild);
    // Shows what the provider already holds; a fresh reading starts only with showEvent().
    rebuild();
}

void LocalTemplated::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimized window is
    // restored, and start no new reading.
    if (event->spontaneous())
        return;
    // Each showing reads the list again (templates may have come from the
    // command line meanwhile), after the screen is up and once the screen
    // that covered the page (Back from the label screen) has handed the
    // focus on.
    QTimer::singleShot(0, this, [this] {
        // The page may have been hidden again before the timer fired. If it was destroyed, the
        // timer's context object keeps the call from running at all.
        if (!isVisible())
            return;
        setFocus(Qt::OtherFocusReason);
        QPointer<LocalTemplated> self(this);
        provider().loadData().then(&provider(), [self](const TemplateOutcome &outcome) {
            if (self)
                showTemplateToast(self, TemplateOperation::List, outcome);
        });
    });
}

void LocalTemplated::askToDelete(int templateId, const QString &name)
{
    auto *question = new DeleteTemplateQuestion(this, name);
    QPointer<LocalTemplated> self(this);
    // The provider, not the page, is the context here, so a confirmed deletion is carried out even
    // when the page has gone; only the toast is then left out.
    connect(question, &DeleteTemplateQuestion::confirmed, &provider(), [self, templateId] {
        provider()
            .deleteContainer(templateId)
            .then(&provider(), [self](const TemplateOutcome &outcome) {
                if (self)
                    showTemplateToast(self, TemplateOperation::Delete, outcome);
            });
    });
    connect(question, &OverlayDialog::closed, this, [self] {
        if (self && self->isVisible())
            self->setFocus(Qt::OtherFocusReason);
    });
    question->open();
}

void LocalTemplated::rebuild()
{
    for (LocalTemplateCard *card : std::as_const(cards_)) {
        // deleteLater() leaves the old card alive until control returns to the event loop. Taking
        // it out of the layout and hiding it keeps it from showing among the new ones until then.
        layout_->removeWidget(card);
        // Later: the rebuild may come from a signal of this very card.
        card->hide();
        card->deleteLater();
    }
    cards_.clear();
    const QList<MainContainerModelClass> labels = provider().mainContainers;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const MainContainerModelClass label = labels[i];
        const int id = label.id.value_or(0);
        auto *card = new LocalTemplateCard(
            label.containerImageBitmapData, label.containerName,
            QString::number(label.containerWidth), QString::number(label.containerHeight),
            [this, id, name = label.containerName] { askToDelete(id, name); }, grid_);
        // The lambda holds its own copy of the label, so it stays valid when the provider replaces
        // its list. Without a navigation stack around the page a tap does nothing.
        connect(card, &LocalTemplateCard::tapped, this, [this, label] {
            if (NavigationStack *stack = NavigationStack::of(this))
                stack->push(new LabelPrintScreen(label.containerWidth, label.containerHeight,
                                                 label.id, QStringLiteral("Local")));
        });
        // Index 7 lands in row 2, column 1, both counted from 0.
        layout_->addWidget(card, int(i / kColumns), int(i % kColumns));
        cards_.append(card);
    }
    // New cards have no size of their own yet, and a rebuild need not cause a resize event.
    sizeCards();
}

void LocalTemplated::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    sizeCards();
}

// Square cells, three to a row, filling the width.
void LocalTemplated::sizeCards()
{
    // A viewport 1000 wide leaves 1000 - 40 - 20 = 940, so each card gets a side of 313. One 300
    // wide would give 80, which the lower limit raises to 120.
    const int width = scroll_->viewport()->width() - 2 * kPadding - (kColumns - 1) * kSpacing;
    const int side = std::max(120, width / kColumns);
    for (LocalTemplateCard *card : std::as_const(cards_))
        card->setFixedSize(side, side);
}
