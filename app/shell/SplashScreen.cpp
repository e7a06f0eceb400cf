/*
 * Shows the start page and leaves it when a timed progress run is over. The first paint queues the
 * connection check; if that passes, m_stepTimer drives step() until the last step stops the timer
 * and navigates on. The state lives in m_progressValue and m_hasConnection, and render() copies it
 * to the widgets, so a change to either needs a render() after it. The texts are kept apart in
 * retranslate().
 */
#include "shell/SplashScreen.h"

#include "server/Connectivity.h"
#include "shell/DHelperFunctions.h"
#include "shell/DTexts.h"
#include "shell/LanguageProvider.h"
#include "shell/Providers.h"
#include "shell/Theme.h"

#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int columnWidth = 350;
constexpr int logoWidth = 200;
// The bar takes whole numbers, so a progress of 0 to 1 is spread over this many parts.
constexpr int barResolution = 1000;

QLabel *makeLabel(QWidget *parent, const QFont &font, const QColor &colour)
{
    auto *label = new QLabel(parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    Theme::setTextColour(label, colour);
    return label;
}

QColor white(double opacity)
{
    QColor colour(Qt::white);
    colour.setAlphaF(float(opacity));
    return colour;
}

} // namespace

SplashScreen::SplashScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("splash"));
    // At one tick per millisecond the 500 steps take about half a second at the soonest.
    m_stepTimer.setInterval(1);
    m_stepTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_stepTimer, &QTimer::timeout, this, &SplashScreen::step);

    auto *column = new QWidget(this);
    column->setMaximumWidth(columnWidth);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    auto *logo = new QLabel(column);
    const QPixmap logoPicture(QStringLiteral(":/assets/logos/icon.png"));
    // Scaled in device pixels to stay sharp: at a ratio of 1.5 the logo is 300 pixels wide, and
    // the ratio set on the pixmap shows it as 200 logical ones.
    QPixmap scaled = logoPicture.scaledToWidth(qRound(logoWidth * devicePixelRatioF()), Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(devicePixelRatioF());
    logo->setPixmap(scaled);
    logo->setAlignment(Qt::AlignCenter);

    auto *slogan = makeLabel(column, Theme::font(16, QFont::Light), white(0.7));
    slogan->setText(QStringLiteral("Simplify printing"));

    m_progress = new QProgressBar(column);
    m_progress->setObjectName(QStringLiteral("splashProgress"));
    m_progress->setRange(0, barResolution);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(8);
    m_progress->setStyleSheet(QStringLiteral("QProgressBar { background: #5A86A3; border: none; border-radius: 4px; }"
                                             "QProgressBar::chunk { background: white; border-radius: 4px; }"));

    m_processingMessage = makeLabel(column, Theme::font(11), white(0.54));
    m_noConnectionMessage = makeLabel(column, Theme::font(14), QColor(0xFF, 0x6B, 0x6B));

    m_getStarted = new QPushButton(column);
    m_getStarted->setObjectName(QStringLiteral("getStarted"));
    m_getStarted->setFont(Theme::font(16));
    m_getStarted->setCursor(Qt::PointingHandCursor);
    m_getStarted->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; background: rgba(255, 255, 255, 26); border: none; border-radius: 20px;"
        " padding: 8px 32px; min-height: 24px; }"
        "QPushButton:hover { background: rgba(255, 255, 255, 48); }"));
    // The button repeats the whole check, so it serves as the retry after a failed one.
    connect(m_getStarted, &QPushButton::clicked, this, &SplashScreen::checkInternetConnection);

    layout->addWidget(logo);
    layout->addWidget(slogan);
    layout->addSpacing(24);
    layout->addWidget(m_progress);
    layout->addWidget(m_processingMessage);
    layout->addWidget(m_noConnectionMessage);
    layout->addSpacing(16);
    layout->addWidget(m_getStarted, 0, Qt::AlignHCenter);

    auto *outer = new QVBoxLayout(this);
    outer->addStretch();
    outer->addWidget(column, 0, Qt::AlignHCenter);
    outer->addStretch();
    column->setFixedWidth(columnWidth);

    // The notice may come without a language change, which is harmless, as retranslate() just sets
    // the same texts again.
    connect(&Providers::languageProvider(), &ObservableState::changed, this, &SplashScreen::retranslate);
    retranslate();
    // m_hasConnection starts as true, so the first frame shows the bar and hides the connection
    // message before any check has run.
    render();
}

void SplashScreen::checkInternetConnection()
{
    // Only a definite "no connection" stops the start; a platform that cannot
    // tell does not lock the user out.
    const std::optional<ConnectionKind> kind = connectivity().currentKind();
    m_hasConnection = !(kind && *kind == ConnectionKind::None);
    // Rendered before moving on, so a retry that succeeds takes the message away and brings the
    // bar back.
    render();
    if (m_hasConnection)
        navigateToNextScreen();
}

void SplashScreen::navigateToNextScreen()
{
    // The button stays clickable during the run; without this test a click would send the bar back
    // to 0.
    if (m_stepTimer.isActive())
        return; // already on its way
    // Starting from 0 lets the run be repeated if the user comes back to this page and presses the
    // button.
    m_nextStep = 0;
    m_stepTimer.start();
}

void SplashScreen::step()
{
    // Step 50 gives 0.5, which render() shows as 500 of 1000. Step 100 reaches 1.0, and the values
    // up to 4.99 at step 499 are capped there, so the bar stays full for the rest of the run.
    m_progressValue = m_nextStep / 100.0;
    render();
    if (++m_nextStep < progressSteps)
        return;
    // Stopped before navigating, so that no further tick can navigate a second time.
    m_stepTimer.stop();
    DHelperFunctions::navigateToScreen(this);
}

void SplashScreen::retranslate()
{
    const DTexts texts;
    m_processingMessage->setText(texts.pMessage());
    m_noConnectionMessage->setText(texts.inMessage());
    m_getStarted->setText(texts.getStart());
}

void SplashScreen::render()
{
    m_progress->setValue(qRound(qMin(m_progressValue, 1.0) * barResolution));
    m_progress->setVisible(m_hasConnection);
    m_processingMessage->setVisible(m_hasConnection);
    m_noConnectionMessage->setVisible(!m_hasConnection);
}

void SplashScreen::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Theme::brand);
    if (!m_checkRequested) {
        // The first check starts right after the first frame, so loading the
        // platform's network backend never delays the splash.
        m_checkRequested = true;
        // A zero timer fires when control is back in the event loop, after this paint event has
        // returned. The flag set above keeps later repaints from queueing another check.
        QTimer::singleShot(0, this, &SplashScreen::checkInternetConnection);
    }
}
