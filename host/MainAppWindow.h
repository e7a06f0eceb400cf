// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QMainWindow>

// The program's one window. It holds no state: the application logic sizes,
// titles and shows it and places its screens in it.
class MainAppWindow : public QMainWindow {
  public:
    explicit MainAppWindow(QWidget *parent = nullptr);
};
