// Driving a modal display from inside its own event loop.
#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

namespace testing {

struct ModalRun {
    bool shown = false;   // a modal window came up and `inside` ran
    bool stuck = false;   // it did not close and had to be hidden
};

// Calls `open`, which is expected to show a modal window and return once it
// is closed. Meanwhile, as soon as a modal window is up, runs `inside` and then
// `close` on it. Should it stay open, it is hidden after a few seconds so
// that the test goes on.
inline ModalRun runModal(const std::function<void()> &open,
                         const std::function<void(QWidget *)> &inside,
                         const std::function<void(QWidget *)> &close)
{
    ModalRun run;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            run.stuck = true;
            w->hide();
        }
    });
    watchdog.start(5000);
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        poll.stop();
        if (!QTest::qWaitForWindowExposed(w))
            return;
        run.shown = true;
        inside(w);
        close(w);
    });
    poll.start();
    open();
    return run;
}

} // namespace testing
