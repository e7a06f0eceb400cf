#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Ovrinta MacOs"));
    window.resize(1050, 700);
    window.show();
    return QApplication::exec();
}
