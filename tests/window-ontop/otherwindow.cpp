// Another client window for the window-order test: a plain window with the
// title and geometry given on the command line.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("other window"));
    w.setGeometry(argc > 5 ? QRect(atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]))
                           : QRect(0, 0, 640, 480));
    w.setStyleSheet(QStringLiteral("background: #4060a0"));
    w.show();
    return app.exec();
}
