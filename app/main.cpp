// Tesmarin: starts the main window.
#include "form1.h"
#include "forms.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::installFonts();

    viewer::Form1 form;
    form.start();
    return app.exec();
}
