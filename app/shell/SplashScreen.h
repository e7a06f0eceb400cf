#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

// The first screen: checks for a network connection, runs a short progress
// animation and opens the dashboard on top of itself. Without a connection
// it shows a message instead and waits for "Get Started" to check again.
class SplashScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int progressSteps = 500;

    explicit SplashScreen(QWidget *parent = nullptr);

    double progressValue() const { return m_progressValue; }
    bool hasConnection() const { return m_hasConnection; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void checkInternetConnection();
    void navigateToNextScreen();
    void step();
    void retranslate();
    void render();

    double m_progressValue = 0;
    bool m_hasConnection = true;
    bool m_checkRequested = false;
    int m_nextStep = 0;
    QTimer m_stepTimer;

    QProgressBar *m_progress;
    QLabel *m_processingMessage;
    QLabel *m_noConnectionMessage;
    QPushButton *m_getStarted;
};
