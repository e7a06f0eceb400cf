// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

class QLabel;

// A section of a settings column: its title (section heading, #004368 at
// 90 % opacity), a 20-pixel gap, then the child.
class CustomHeaderField : public QWidget {
    Q_OBJECT
  public:
    CustomHeaderField(const QString &title, QWidget *child, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;

  private:
    QLabel *title_;
};
