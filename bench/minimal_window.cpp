// The yardstick of the start-up benchmark: the least a Qt Widgets program does to open a window.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(1300, 860);
    window.show();
    return QApplication::exec();
}
