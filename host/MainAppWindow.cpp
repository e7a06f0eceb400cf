#include "MainAppWindow.h"

MainAppWindow::MainAppWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mainAppWindow"));
}
