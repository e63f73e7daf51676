// Tesmarin: starts the main window.
#include "form1.h"
#include "forms.h"

#include <QApplication>
#include <QFont>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The forms' font is not installed here; IPAPGothic has its metrics.
    QFont::insertSubstitution(platform::kFormFontFamily, QStringLiteral("IPAPGothic"));
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(12); // 9 points at 96 dots per inch, whatever the desktop says
    QApplication::setFont(font);

    viewer::Form1 form;
    form.start();
    return app.exec();
}
