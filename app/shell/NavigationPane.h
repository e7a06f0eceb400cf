// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QAbstractButton>
#include <QList>
#include <QPixmap>
#include <QWidget>

class QVBoxLayout;

// One entry of the dashboard's side pane: an icon and a title; the selected
// entry is marked in the brand colour.
class PaneItem : public QAbstractButton {
    Q_OBJECT
  public:
    PaneItem(const QString &iconPath, QWidget *parent = nullptr);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

  private:
    const QPixmap &icon(bool selected);

    QString iconPath_;
    bool hovered_ = false;
    QPixmap icons_[2]; // plain, selected
};

// The dashboard's side pane: items above, footer items at the bottom, with
// separators. Exactly one item is selected; choosing one emits chosen().
class NavigationPane : public QWidget {
    Q_OBJECT
  public:
    explicit NavigationPane(QWidget *parent = nullptr);

    // Items are numbered in the order they are added, footer items last.
    PaneItem *addItem(const QString &iconPath);
    void addSeparator();
    PaneItem *addFooterItem(const QString &iconPath);
    void addFooterSeparator();

    PaneItem *item(int index) const { return items_.value(index); }
    int count() const { return int(items_.size()); }
    void select(int index);
    // The width at which no title is cut.
    int widestItem() const;

  signals:
    void chosen(int index);

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    PaneItem *makeItem(const QString &iconPath, QVBoxLayout *into);

    QList<PaneItem *> items_;
    QVBoxLayout *top_;
    QVBoxLayout *footer_;
};
