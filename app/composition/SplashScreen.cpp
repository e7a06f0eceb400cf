// SPDX-License-Identifier: Apache-2.0
#include "composition/SplashScreen.h"

#include "composition/DHelperFunctions.h"
#include "server/Connectivity.h"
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

// Runs the start sequence as a small state machine on the event loop. The first paint queues
// checkInternetConnection(), which either shows the failure message or starts the timer; step()
// then advances the bar and at the end opens the dashboard. The button leads into the same check,
// so a retry takes the same path. The methods change progressValue_ and hasConnection_, and
// render() carries both over to the widgets.
constexpr int columnWidth = 350;
constexpr int logoWidth = 200;
// The bar counts in whole numbers, so a progress from 0 to 1 is shown in thousandths: 0.37 becomes
// 370.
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

// Takes an opacity from 0 (invisible) to 1 (solid).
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
    // One tick per millisecond at best, so the 500 steps take about half a second or longer.
    stepTimer_.setInterval(1);
    stepTimer_.setTimerType(Qt::PreciseTimer);
    connect(&stepTimer_, &QTimer::timeout, this, &SplashScreen::step);

    auto *column = new QWidget(this);
    column->setMaximumWidth(columnWidth);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    auto *logo = new QLabel(column);
    const QPixmap logoPicture(QStringLiteral(":/assets/logos/icon.png"));
    // Scaled to device pixels for a sharp picture: at a ratio of 2 it is 400 pixels wide and shown
    // 200 wide.
    QPixmap scaled = logoPicture.scaledToWidth(qRound(logoWidth * devicePixelRatioF()),
                                               Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(devicePixelRatioF());
    logo->setPixmap(scaled);
    logo->setAlignment(Qt::AlignCenter);

    auto *slogan = makeLabel(column, Theme::font(16, QFont::Light), white(0.7));
    slogan->setText(QStringLiteral("Simplify printing"));

    progress_ = new QProgressBar(column);
    progress_->setObjectName(QStringLiteral("splashProgress"));
    progress_->setRange(0, barResolution);
    progress_->setTextVisible(false);
    progress_->setFixedHeight(8);
    progress_->setStyleSheet(
        QStringLiteral("QProgressBar { background: #5A86A3; border: none; border-radius: 4px; }"
                       "QProgressBar::chunk { background: white; border-radius: 4px; }"));

    processingMessage_ = makeLabel(column, Theme::font(11), white(0.54));
    noConnectionMessage_ = makeLabel(column, Theme::font(14), QColor(0xFF, 0x6B, 0x6B));

    getStarted_ = new QPushButton(column);
    getStarted_->setObjectName(QStringLiteral("getStarted"));
    getStarted_->setFont(Theme::font(16));
    getStarted_->setCursor(Qt::PointingHandCursor);
    getStarted_->setStyleSheet(
        QStringLiteral("QPushButton { color: white; background: rgba(255, 255, 255, 26); border: "
                       "none; border-radius: 20px;"
                       " padding: 8px 32px; min-height: 24px; }"
                       "QPushButton:hover { background: rgba(255, 255, 255, 48); }"));
    connect(getStarted_, &QPushButton::clicked, this, &SplashScreen::checkInternetConnection);

    layout->addWidget(logo);
    layout->addWidget(slogan);
    layout->addSpacing(24);
    layout->addWidget(progress_);
    layout->addWidget(processingMessage_);
    layout->addWidget(noConnectionMessage_);
    layout->addSpacing(16);
    layout->addWidget(getStarted_, 0, Qt::AlignHCenter);

    auto *outer = new QVBoxLayout(this);
    outer->addStretch();
    outer->addWidget(column, 0, Qt::AlignHCenter);
    outer->addStretch();
    // Centred in the outer layout, the column would get only the width it asks for; the fixed
    // width gives the wrapping labels a steady line length.
    column->setFixedWidth(columnWidth);

    connect(&Providers::languageProvider(), &ObservableState::changed, this,
            &SplashScreen::retranslate);
    retranslate();
    // hasConnection_ starts as true, so this hides the failure message until a check has really
    // failed.
    render();
}

void SplashScreen::checkInternetConnection()
{
    // Only a definite "no connection" stops the start; a platform that cannot
    // tell does not lock the user out.
    const std::optional<ConnectionKind> kind = connectivity().currentKind();
    hasConnection_ = !(kind && *kind == ConnectionKind::None);
    // Drawn before moving on, so a successful retry replaces the failure message with the bar at
    // once.
    render();
    if (hasConnection_)
        navigateToNextScreen();
}

void SplashScreen::navigateToNextScreen()
{
    // Without this, a click on the button during the animation would set the count back to 0.
    if (stepTimer_.isActive())
        return; // already on its way
    nextStep_ = 0;
    stepTimer_.start();
}

void SplashScreen::step()
{
    // The value runs from 0.00 to 4.99 over the 500 steps. It reaches 1.0 at step 100, so the bar
    // fills in the first fifth of the time and stays full for the rest.
    progressValue_ = nextStep_ / 100.0;
    render();
    // The count goes up after use: the tick that showed step 499 makes it 500, and the sequence
    // ends.
    if (++nextStep_ < progressSteps)
        return;
    // Stopped before the dashboard is pushed, so no further tick can push a second one.
    stepTimer_.stop();
    DHelperFunctions::navigateToScreen(this);
}

void SplashScreen::retranslate()
{
    const DTexts texts;
    processingMessage_->setText(texts.pMessage());
    noConnectionMessage_->setText(texts.inMessage());
    getStarted_->setText(texts.getStart());
}

void SplashScreen::render()
{
    // Values above 1 are cut to a full bar: 2.5 gives 1000, the end of the range.
    progress_->setValue(qRound(qMin(progressValue_, 1.0) * barResolution));
    progress_->setVisible(hasConnection_);
    processingMessage_->setVisible(hasConnection_);
    noConnectionMessage_->setVisible(!hasConnection_);
}

void SplashScreen::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Theme::brand);
    // Paint events come again on resizing or uncovering; the flag lets only the first one queue a
    // check.
    if (!checkRequested_) {
        // The first check starts right after the first frame, so loading the
        // platform's network backend never delays the splash.
        checkRequested_ = true;
        QTimer::singleShot(0, this, &SplashScreen::checkInternetConnection);
    }
}
