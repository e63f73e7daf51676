// Ends the process on the first paint of a widget: the moment a window has
// really been drawn, which a zero timer after show() comes long before.
// With a condition, the first paint once the condition holds.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <functional>

class QuitOnFirstPaint : public QObject {
public:
    explicit QuitOnFirstPaint(std::function<bool()> ready = {}, QObject *parent = nullptr)
        : QObject(parent), ready_(std::move(ready))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !done_ && (!ready_ || ready_())) {
            done_ = true;
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool()> ready_;
    bool done_ = false;
};
