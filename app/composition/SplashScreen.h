// SPDX-License-Identifier: Apache-2.0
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

    double progressValue() const { return progressValue_; }
    bool hasConnection() const { return hasConnection_; }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    void checkInternetConnection();
    void navigateToNextScreen();
    void step();
    void retranslate();
    void render();

    double progressValue_ = 0;
    bool hasConnection_ = true;
    bool checkRequested_ = false;
    int nextStep_ = 0;
    QTimer stepTimer_;

    QProgressBar *progress_;
    QLabel *processingMessage_;
    QLabel *noConnectionMessage_;
    QPushButton *getStarted_;
};
