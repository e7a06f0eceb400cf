/*
 * Builds the home window once, then fills it on demand: a click in the side pane reaches choose(),
 * which has showPage() create the page on its first visit and reuse it afterwards. One index ties
 * together the pane items, their titles and the page slots, so all three must keep the same order.
 * A language change sets the titles again and then rescales, while a scale change only rescales.
 */
#include "shell/DashboardScreen.h"

#include "shell/DTexts.h"
#include "shell/DashboardPages.h"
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

namespace {

constexpr int topBarHeight = 50;
constexpr int paneWidth = 250;  // scaled width
constexpr int logoWidth = 130;  // scaled width
// Sizes the page slots and the title array and bounds choose(), so it must equal the number of
// pane items, footer item included: 5 + 1 = 6.
constexpr int pageCount = 6;

QString materialIcon(const char *name) { return QStringLiteral(":/assets/icons/material/%1.svg").arg(QLatin1String(name)); }

} // namespace

DashboardScreen::DashboardScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dashboard"));
    setAutoFillBackground(true);
    // The slots start as null pointers, which showPage() reads as "not created yet".
    m_pageByIndex.resize(pageCount);
    // buildNavigationView() also sets m_pane, m_pages and m_logo, so it must run before the
    // connections and calls below that use them.
    m_stack = new NavigationStack(buildNavigationView(), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    connect(&Providers::languageProvider(), &ObservableState::changed, this, &DashboardScreen::retranslate);
    connect(&ScaledUnits::instance(), &ScaledUnits::scaleChanged, this, &DashboardScreen::rescale);
    connect(m_pane, &NavigationPane::chosen, this, &DashboardScreen::choose);
    retranslate();
    showPage(m_selectedIndex);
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
    // The #topBar selector keeps the border and background off the logo label inside the bar.
    topBar->setStyleSheet(QStringLiteral("#topBar { background: white; border-bottom: 1px solid #E0E0E0; }"));
    auto *barRow = new QHBoxLayout(topBar);
    barRow->setContentsMargins(16, 0, 16, 0);
    m_logo = new QLabel(topBar);
    barRow->addWidget(m_logo, 0, Qt::AlignVCenter);
    barRow->addStretch();
    column->addWidget(topBar);

    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    m_pane = new NavigationPane(view);
    m_pane->addItem(materialIcon("new_label"));
    m_pane->addItem(materialIcon("folder_open"));
    m_pane->addItem(materialIcon("picture_as_pdf"));
    m_pane->addItem(materialIcon("image"));
    m_pane->addSeparator();
    m_pane->addItem(materialIcon("translate"));
    m_pane->addFooterSeparator();
    m_pane->addFooterItem(materialIcon("info"));
    body->addWidget(m_pane);

    m_pages = new QStackedWidget(view);
    body->addWidget(m_pages, 1);
    column->addLayout(body, 1);
    return view;
}

void DashboardScreen::choose(int index)
{
    // showPage() indexes the slots without a check of its own, so a bad index has to stop here.
    if (index < 0 || index >= pageCount)
        return;
    m_selectedIndex = index;
    showPage(index);
    if (index == int(DashboardPage::LanguageSettings))
        showLanguageDialog(this);
}

void DashboardScreen::showPage(int index)
{
    // A reference to the slot, so that assigning the new page below also stores it for later
    // visits.
    QWidget *&page = m_pageByIndex[index];
    if (!page) {
        page = createDashboardPage(DashboardPage(index), m_pages);
        m_pages->addWidget(page);
    }
    m_pages->setCurrentWidget(page);
    m_pane->select(index);
}

QWidget *DashboardScreen::currentPage() const { return m_pages->currentWidget(); }

void DashboardScreen::retranslate()
{
    const DTexts texts;
    const QString titles[pageCount] = {
        texts.newLabel(),         texts.localTemplate(),
        texts.documentPrint(),    texts.imagePrint(),
        texts.languageSettings(), texts.version() + QStringLiteral(": ") + appVersion,
    };
    for (int i = 0; i < pageCount; ++i)
        m_pane->item(i)->setText(titles[i]);
    // New titles can change the widest item, so the pane width has to be worked out again.
    rescale();
}

void DashboardScreen::rescale()
{
    // Never so narrow that a title is cut off (250 scaled width is narrower
    // than "Language Settings" in a small window).
    m_pane->setFixedWidth(qMax(qRound(scaledWidth(paneWidth)), m_pane->widestItem()));
    const int width = qRound(scaledWidth(logoWidth));
    const qreal dpr = devicePixelRatioF();
    // The full-size picture is loaded once and kept, because scaling an already scaled copy again
    // would blur it.
    if (m_logoPicture.isNull())
        m_logoPicture = QPixmap(QStringLiteral(":/assets/logos/ovrinta_logo.jpg"));
    // Scaled in device pixels for sharpness: the height limit is 50 - 12 = 38, so 76 pixels at a
    // ratio of 2, which setDevicePixelRatio() shows as 38 again.
    QPixmap logo =
        m_logoPicture.scaled(QSize(width, topBarHeight - 12) * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    logo.setDevicePixelRatio(dpr);
    m_logo->setPixmap(logo);
}
