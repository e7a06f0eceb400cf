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
    static inline const QString appVersion = QStringLiteral("1.1.0");

    explicit DashboardScreen(QWidget *parent = nullptr);

    int selectedIndex() const { return m_selectedIndex; }
    // Selects an item as a click on it does (the language item also opens
    // the language dialog).
    void choose(int index);

    NavigationPane *pane() const { return m_pane; }
    NavigationStack *navigationStack() const { return m_stack; }
    QWidget *currentPage() const;

private:
    QWidget *buildNavigationView();
    void showPage(int index);
    void retranslate();
    void rescale();

    int m_selectedIndex = 0;
    NavigationStack *m_stack;
    NavigationPane *m_pane = nullptr;
    QStackedWidget *m_pages = nullptr;
    QList<QWidget *> m_pageByIndex;
    QLabel *m_logo = nullptr;
    QPixmap m_logoPicture;
};
