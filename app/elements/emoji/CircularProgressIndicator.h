// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QTimer>
#include <QWidget>

// A spinning arc that says something is loading; it turns only while shown.
class CircularProgressIndicator : public QWidget {
    Q_OBJECT
  public:
    explicit CircularProgressIndicator(QWidget *parent = nullptr);

    QSize sizeHint() const override { return {40, 40}; }

  protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

  private:
    QTimer timer_;
    int angle_ = 0;
};
