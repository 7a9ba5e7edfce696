// The least a Qt Widgets program does to put a window on the screen: the
// peer that this program's start-up is measured against.

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.resize(400, 300);
    window.show();
    return QApplication::exec();
}
