// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QList>
#include <QPixmap>
#include <QWidget>

class NavigationPane;
class NavigationStack;
class QLabel;
class QStackedWidget;

// The home of the program: a top bar with the brand logo, a side pane that
// leads to every feature and to the language setting, and the page of the
// selected item. The dashboard keeps its own navigation stack: screens that
// its pages open are pushed on it (NavigationStack::of(page)).
class DashboardScreen : public QWidget {
    Q_OBJECT
  public:
    // The version given to project() in CMakeLists.txt.
    static const QString appVersion;

    explicit DashboardScreen(QWidget *parent = nullptr);

    int selectedIndex() const { return selectedIndex_; }
    // Selects an item as a click on it does (the language item also opens
    // the language dialog, the version item the About dialog).
    void choose(int index);

    NavigationPane *pane() const { return pane_; }
    NavigationStack *navigationStack() const { return stack_; }
    QWidget *currentPage() const;

  private:
    QWidget *buildNavigationView();
    void showPage(int index);
    void retranslate();
    void rescale();

    int selectedIndex_ = 0;
    NavigationStack *stack_;
    NavigationPane *pane_ = nullptr;
    QStackedWidget *pages_ = nullptr;
    QList<QWidget *> pageByIndex_;
    QLabel *logo_ = nullptr;
    QPixmap logoPicture_;
};
