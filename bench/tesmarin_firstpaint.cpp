// The main window started as the program starts it, on vorlan.mdb in the
// current directory, ending on its first paint with the first row shown.
// Exit status 1 when the table could not be read or no row was shown.
// --read-deadline MS gives the reading process longer (under valgrind).
#include "firstpaint.h"
#include "form1.h"
#include "forms.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::installFonts();

    viewer::Form1 form;
    const QStringList args = QCoreApplication::arguments();
    if (const qsizetype i = args.indexOf(QStringLiteral("--read-deadline")); i > 0 && i + 1 < args.size())
        form.Data1->setReadDeadline(args[i + 1].toInt());
    bool reported = false;
    form.Data1->setReporter([&](QWidget *, const QString &message) {
        reported = true;
        std::fprintf(stderr, "%s\n", qPrintable(message));
        // Reported before the event loop runs: end once it does.
        QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    });
    // The nominal size on the first tab is painted once the first row is current.
    QuitOnFirstPaint quitter([&] { return form.Data1->AbsolutePosition() == 0; });
    form.Label1[0]->installEventFilter(&quitter);
    form.start();
    const int status = app.exec();
    return status != 0 || reported || form.Data1->AbsolutePosition() != 0 ? 1 : 0;
}
