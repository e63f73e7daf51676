/*
 * Places a top-level window in the middle of its screen, falling back to the primary screen. Until
 * the window manager has framed the window, only the client area can be centred; after that, the
 * frame's outer size is used. centreWhenFramed polls every 20 ms for up to 25 tries, about half a
 * second, and recentres once the frame margins are known. The timer deletes itself either way.
 */
#include "centring.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace platform {

void centreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QPoint centre = screen->geometry().center();
    QWindow *w = window->windowHandle();
    // Null frame margins mean the window is not framed yet, so the outer size would equal the
    // client size.
    if (!w || !window->isVisible() || w->frameMargins().isNull()) {
        window->move(centre - QPoint(window->width() / 2, window->height() / 2));
        return;
    }
    const QSize outer = w->frameGeometry().size();
    w->setFramePosition(centre - QPoint(outer.width() / 2, outer.height() / 2));
}

void centreWhenFramed(QWidget *window)
{
    auto *retry = new QTimer(window);
    retry->setInterval(20);
    QObject::connect(retry, &QTimer::timeout, window, [window, retry, tries = 0]() mutable {
        const bool framed = window->windowHandle() && !window->windowHandle()->frameMargins().isNull();
        if (framed || ++tries >= 25) {
            retry->stop();
            retry->deleteLater();
            if (framed)
                centreOnScreen(window);
        }
    });
    retry->start();
}

} // namespace platform
