// A main window started in a directory of the test's choosing, with the
// program's end and the data control's messages caught instead of acted on.
#pragma once

#include "form1.h"
#include "forms.h"
#include "tests/support/readwait.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

struct Session {
    explicit Session(const QString &directory = {})
        : previous(QDir::currentPath()), directory(directory.isEmpty() ? temp.path() : directory)
    {
        platform::installFonts();
        QDir::setCurrent(this->directory);
        form = std::make_unique<viewer::Form1>();
        form->endProgram = [this] { ++ends; };
        form->Data1->setReporter([this](QWidget *, const QString &message) { messages << message; });
    }
    ~Session()
    {
        form.reset();
        QDir::setCurrent(previous);
    }
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    QString path(const QString &name = QStringLiteral("vorlan.mdb")) const { return directory + "/" + name; }
    // Starts the window and waits until the database has been read.
    void start()
    {
        form->start();
        waitForReading(*form->Data1);
    }

    QTemporaryDir temp;
    QString previous;
    QString directory;
    std::unique_ptr<viewer::Form1> form;
    QStringList messages;
    int ends = 0;
};
