// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QLabel>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include <functional>

class QMenu;

// Building blocks shared by the element editing panels.

// A section title: a leading icon and a bold caption.
class PanelSectionTitle : public QWidget {
    Q_OBJECT
  public:
    PanelSectionTitle(const QString &iconPath, QWidget *parent = nullptr);
    void setText(const QString &text);

  private:
    QLabel *caption_;
};

// A white caption box with a light shadow, above a panel's text box.
class PanelCaptionBox : public QLabel {
    Q_OBJECT
  public:
    explicit PanelCaptionBox(QWidget *parent = nullptr);
};

// A drop-down: a button showing a caption that opens a list of entries.
class DropDownButton : public QToolButton {
    Q_OBJECT
  public:
    struct Entry {
        QString caption;
        std::function<void()> choose;
    };

    explicit DropDownButton(QWidget *parent = nullptr);
    void setCaption(const QString &caption);
    void setEntries(const QList<Entry> &entries);

  private:
    QMenu *menu_;
};

// A labelled row of a panel: the caption on the left, the control(s) on
// the right.
class PanelRow : public QWidget {
    Q_OBJECT
  public:
    explicit PanelRow(QWidget *parent = nullptr);
    void setLabel(const QString &label);
    void addControl(QWidget *control);

  private:
    QLabel *label_;
};

// A checkable button with an icon: dark when off, white on the brand colour
// when on.
QToolButton *makeIconToggle(const QString &iconPath, QWidget *parent);

// A number as a caption with at least one fractional digit: 25 → "25.0",
// 12.5 → "12.5".
QString decimalCaption(double value);
