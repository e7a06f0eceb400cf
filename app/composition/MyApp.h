// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

class NavigationStack;

// The application root: the root navigation stack with the splash screen at
// its bottom. It keeps the default locale and Qt's own translations in step
// with the interface language, so standard controls follow it too. Its constructor and
// destructor are the places where template storage is prepared and closed.
class MyApp : public QWidget {
    Q_OBJECT
  public:
    explicit MyApp(QWidget *parent = nullptr);
    ~MyApp() override;

    NavigationStack *navigationStack() const { return stack_; }

  private:
    void applyLocale();

    NavigationStack *stack_;
};
