// A main window started in a directory of the test's own, with the data
// control's messages and the program's end caught instead of acted on.
#pragma once

#include "form1.h"
#include "platform/forms.h"
#include "tests/support/readwait.h"
#include "viewer/pagelayout.h"

#include <QDir>
#include <QFont>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

struct PageSession {
    PageSession()
    {
        platform::installFonts();
        QDir::setCurrent(dir.path());
        form = std::make_unique<viewer::Form1>();
        form->endProgram = [] {};
        form->Data1->setReporter([this](QWidget *, const QString &m) { messages << m; });
    }
    ~PageSession()
    {
        form.reset();
        QDir::setCurrent(previous);
    }
    PageSession(const PageSession &) = delete;
    PageSession &operator=(const PageSession &) = delete;

    // Starts the window and waits until the database has been read.
    void start()
    {
        form->start();
        waitForReading(*form->Data1);
    }

    QString path() const { return dir.filePath(QStringLiteral("vorlan.mdb")); }

    QString previous = QDir::currentPath();
    QTemporaryDir dir;
    std::unique_ptr<viewer::Form1> form;
    QStringList messages;
};

// Every value box of the layout with its tab.
template <typename F>
void forEachValueBox(F f)
{
    for (const viewer::DrawingPage &p : viewer::drawingPages())
        for (const viewer::ValueBox &v : p.values)
            f(p, v);
}
