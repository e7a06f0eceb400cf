// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The card of both selection pages: a thin grey strip, the title, the file
// picture and the wide "Select from file" button.
class FileSelectionCard : public QWidget {
    Q_OBJECT
  public:
    explicit FileSelectionCard(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setButtonText(const QString &text);
    QPushButton *button() const { return button_; }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QLabel *title_;
    QPushButton *button_;
};
