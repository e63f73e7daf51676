// The yardstick for the start-up benchmark: a plain Qt window with as many
// tabs and labels as the main window, but no data and no pictures.
#include "firstpaint.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto *central = new QWidget;
    central->setFixedSize(471, 526);
    window.setCentralWidget(central);
    window.menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Quit"));
    window.statusBar()->showMessage(QStringLiteral("status"));

    auto *tabs = new QTabBar(central);
    for (int i = 0; i < 5; ++i)
        tabs->addTab(QStringLiteral("Tab %1").arg(i));
    tabs->setGeometry(0, 0, 469, 20);

    // 5 drawing boxes, 82 bound labels and 46 captions, as in the main window.
    QWidget *pages[5];
    for (int p = 0; p < 5; ++p) {
        pages[p] = new QWidget(central);
        pages[p]->setGeometry(4, 24, 461, 449);
        pages[p]->setVisible(p == 0);
    }
    for (int i = 0; i < 82 + 46; ++i) {
        auto *label = new QLabel(QStringLiteral("L%1").arg(i), pages[i % 5]);
        label->setGeometry((i * 37) % 400, (i * 53) % 400, 45, 20);
    }
    for (int i = 0; i < 5; ++i)
        (new QPushButton(QStringLiteral("B"), central))->setGeometry(264 + i * 20, 476, 20, 25);

    QuitOnFirstPaint quitter;
    central->installEventFilter(&quitter);
    window.show();
    return app.exec();
}
