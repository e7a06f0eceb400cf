// SPDX-License-Identifier: Apache-2.0
#include "composition/DashboardScreen.h"

#include "composition/AboutDialog.h"
#include "composition/DashboardPages.h"
#include "shell/DTexts.h"
#include "shell/LanguageDialog.h"
#include "shell/LanguageProvider.h"
#include "shell/NavigationPane.h"
#include "shell/NavigationStack.h"
#include "shell/Providers.h"
#include "shell/ScaledUnits.h"
#include "shell/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

// Lays out a top bar, a side pane and a stack of pages, and keeps the highlighted pane item and
// the visible page in step. The pane's signal leads to choose() and on to showPage(), which makes
// a page at its first use and caches it. Language changes arrive in retranslate(), which ends in
// rescale(); scale changes go to rescale() directly. One index numbers the pane items, the titles,
// the cached pages and the DashboardPage values, so their orders must agree.
const QString DashboardScreen::appVersion = QStringLiteral(OVRINTA_VERSION);

namespace {

constexpr int topBarHeight = 50;
constexpr int paneWidth = 250; // scaled width
constexpr int logoWidth = 130; // scaled width
// Must match both the number of DashboardPage values and the number of pane items, since
// retranslate() sets a title on every index below it.
constexpr int pageCount = 6;

QString materialIcon(const char *name)
{
    return QStringLiteral(":/assets/icons/material/%1.svg").arg(QLatin1String(name));
}

} // namespace

DashboardScreen::DashboardScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dashboard"));
    setAutoFillBackground(true);
    // Fills the cache with null pointers, which showPage() reads as "not made yet".
    pageByIndex_.resize(pageCount);
    // buildNavigationView() sets pane_, pages_ and logo_, so it has to run before the connections
    // and the first retranslate() below.
    stack_ = new NavigationStack(buildNavigationView(), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);

    connect(&Providers::languageProvider(), &ObservableState::changed, this,
            &DashboardScreen::retranslate);
    connect(&ScaledUnits::instance(), &ScaledUnits::scaleChanged, this, &DashboardScreen::rescale);
    connect(pane_, &NavigationPane::chosen, this, &DashboardScreen::choose);
    retranslate();
    showPage(selectedIndex_);
}

QWidget *DashboardScreen::buildNavigationView()
{
    auto *view = new QWidget;
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *topBar = new QWidget(view);
    topBar->setObjectName(QStringLiteral("topBar"));
    topBar->setFixedHeight(topBarHeight);
    topBar->setAttribute(Qt::WA_StyledBackground);
    topBar->setStyleSheet(
        QStringLiteral("#topBar { background: white; border-bottom: 1px solid #E0E0E0; }"));
    auto *barRow = new QHBoxLayout(topBar);
    barRow->setContentsMargins(16, 0, 16, 0);
    logo_ = new QLabel(topBar);
    barRow->addWidget(logo_, 0, Qt::AlignVCenter);
    barRow->addStretch();
    column->addWidget(topBar);

    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    pane_ = new NavigationPane(view);
    // The order of these calls fixes the indexes: 0 to 3 for the first four items, 4 for the
    // language item, 5 for the footer item. Separators take no index.
    pane_->addItem(materialIcon("new_label"));
    pane_->addItem(materialIcon("folder_open"));
    pane_->addItem(materialIcon("picture_as_pdf"));
    pane_->addItem(materialIcon("image"));
    pane_->addSeparator();
    pane_->addItem(materialIcon("translate"));
    pane_->addFooterSeparator();
    pane_->addFooterItem(materialIcon("info"));
    body->addWidget(pane_);

    pages_ = new QStackedWidget(view);
    body->addWidget(pages_, 1);
    column->addLayout(body, 1);
    return view;
}

void DashboardScreen::choose(int index)
{
    // showPage() indexes the cache without a check of its own, so a bad index must stop here.
    if (index < 0 || index >= pageCount)
        return;
    selectedIndex_ = index;
    showPage(index);
    // The page is switched before the dialog opens, and the item stays selected after the dialog
    // closes.
    if (index == int(DashboardPage::LanguageSettings))
        showLanguageDialog(this);
    if (index == int(DashboardPage::Version))
        showAboutDialog(this);
}

void DashboardScreen::showPage(int index)
{
    // A reference to the cache slot, so assigning the new page below also stores it for the next
    // visit.
    QWidget *&page = pageByIndex_[index];
    if (!page) {
        page = createDashboardPage(DashboardPage(index), pages_);
        pages_->addWidget(page);
    }
    pages_->setCurrentWidget(page);
    // Selecting here keeps the pane right also when choose() is called from code or the first page
    // is shown.
    pane_->select(index);
}

QWidget *DashboardScreen::currentPage() const
{
    return pages_->currentWidget();
}

void DashboardScreen::retranslate()
{
    const DTexts texts;
    const QString titles[pageCount] = {
        texts.newLabel(),         texts.localTemplate(),
        texts.documentPrint(),    texts.imagePrint(),
        texts.languageSettings(), texts.version() + QStringLiteral(": ") + appVersion,
    };
    for (int i = 0; i < pageCount; ++i)
        pane_->item(i)->setText(titles[i]);
    // New titles can change the widest item, and with it the least width the pane may have.
    rescale();
}

void DashboardScreen::rescale()
{
    // Never so narrow that a title is cut off (250 scaled width is narrower
    // than "Language Settings" in a small window).
    pane_->setFixedWidth(qMax(qRound(scaledWidth(paneWidth)), pane_->widestItem()));
    const int width = qRound(scaledWidth(logoWidth));
    const qreal dpr = devicePixelRatioF();
    if (logoPicture_.isNull())
        logoPicture_ = QPixmap(QStringLiteral(":/assets/logos/ovrinta_logo.jpg"));
    // Scaled in device pixels, then marked with the ratio so it is drawn at logical size: for a
    // width of 130 and a ratio of 2 the picture fits into 260 × 76 pixels and shows within 130 ×
    // 38. Starting from the stored original each time avoids adding up scaling losses.
    QPixmap logo = logoPicture_.scaled(QSize(width, topBarHeight - 12) * dpr, Qt::KeepAspectRatio,
                                       Qt::SmoothTransformation);
    logo.setDevicePixelRatio(dpr);
    logo_->setPixmap(logo);
}
