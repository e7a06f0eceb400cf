// SPDX-License-Identifier: Apache-2.0
#include "shell/NavigationStack.h"

// Keeps pages in a QStackedWidget in the order they were opened: index 0 is the home page and the
// highest index the top one. push() and pop() both work at that end and report the new top through
// topChanged().
NavigationStack::NavigationStack(QWidget *home, QWidget *parent) : QStackedWidget(parent)
{
    addWidget(home);
}

void NavigationStack::push(QWidget *page)
{
    addWidget(page);
    setCurrentWidget(page);
    page->setFocus();
    emit topChanged(page);
}

void NavigationStack::pop()
{
    if (count() <= 1)
        return;
    QWidget *page = widget(count() - 1);
    removeWidget(page);
    // Deletion waits for the event loop, because pop() may be called from a handler of the very
    // page being removed.
    page->deleteLater();
    setCurrentIndex(count() - 1);
    emit topChanged(top());
}

QWidget *NavigationStack::top() const
{
    return widget(count() - 1);
}

NavigationStack *NavigationStack::of(const QWidget *context)
{
    // The search starts at the parent, so passing a stack finds the one around it, not itself.
    for (QWidget *w = context ? context->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *stack = qobject_cast<NavigationStack *>(w))
            return stack;
    }
    return nullptr;
}
