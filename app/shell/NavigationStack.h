// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QStackedWidget>

// A stack of full-size pages; only the top one is shown. The application
// root has one (the splash screen, then the dashboard on top of it) and the
// dashboard has its own, so screens opened from a dashboard page cover the
// dashboard and come back to it.
//
//   NavigationStack::of(this)->push(new LabelScreen(...)); // opens a screen
//   NavigationStack::of(this)->pop();                       // back: deletes the top page
//
// of() finds the stack nearest to a widget, as a page's widgets see it.
class NavigationStack : public QStackedWidget {
    Q_OBJECT
  public:
    explicit NavigationStack(QWidget *home, QWidget *parent = nullptr);

    // Takes ownership and shows the page on top.
    void push(QWidget *page);
    // Removes and deletes the top page; the home page is never popped.
    void pop();

    QWidget *top() const;
    int depth() const { return count(); }

    static NavigationStack *of(const QWidget *context);

  signals:
    void topChanged(QWidget *top);
};
