#include "setwindowpos.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace platform {

namespace {

SetWindowPosFunction current = &qtSetWindowPos;

// The topmost hint is changed on the native window in place: the window
// manager is asked to change the state of the mapped window, nothing is
// recreated and activation stays where it is. The widget's own copy of its
// flags is kept in step without touching the native window.
void setTopmost(QWidget *w, bool on)
{
    w->overrideWindowFlags(on ? (w->windowFlags() | Qt::WindowStaysOnTopHint)
                              : (w->windowFlags() & ~Qt::WindowStaysOnTopHint));
    if (QWindow *win = w->windowHandle())
        win->setFlag(Qt::WindowStaysOnTopHint, on);
}

} // namespace

std::int32_t SetWindowPos(std::int32_t hWnd, std::int32_t hWndInsertAfter, std::int32_t x,
                          std::int32_t y, std::int32_t cx, std::int32_t cy, std::int32_t wFlags)
{
    return current(hWnd, hWndInsertAfter, x, y, cx, cy, wFlags);
}

SetWindowPosFunction setSetWindowPosFunction(SetWindowPosFunction f)
{
    SetWindowPosFunction before = current;
    current = f ? f : &qtSetWindowPos;
    return before;
}

std::int32_t windowHandle(QWidget *w)
{
    return w ? static_cast<std::int32_t>(w->window()->winId()) : 0;
}

QWidget *findWindow(std::int32_t hWnd)
{
    if (hWnd == 0)
        return nullptr;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        const WId id = w->internalWinId();
        if (id != 0 && static_cast<std::int32_t>(id) == hWnd)
            return w;
    }
    return nullptr;
}

bool isTopmost(const QWidget *w)
{
    if (const QWindow *win = w->windowHandle())
        return win->flags().testFlag(Qt::WindowStaysOnTopHint);
    return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

std::int32_t qtSetWindowPos(std::int32_t hWnd, std::int32_t hWndInsertAfter, std::int32_t x,
                            std::int32_t y, std::int32_t cx, std::int32_t cy, std::int32_t wFlags)
{
    QWidget *w = findWindow(hWnd);
    if (!w)
        return 0;
    const bool order = !(wFlags & SWP_NOZORDER);
    if (order && hWndInsertAfter != HWND_TOPMOST && hWndInsertAfter != HWND_NOTOPMOST
        && hWndInsertAfter != HWND_TOP && hWndInsertAfter != HWND_BOTTOM)
        return 0;
    if (!(wFlags & SWP_NOSIZE) && (cx < 0 || cy < 0))
        return 0;

    // Place and size are those of the whole window, frame included.
    if (!(wFlags & SWP_NOMOVE))
        w->move(x, y);
    if (!(wFlags & SWP_NOSIZE)) {
        const QSize frame = w->frameGeometry().size() - w->size();
        w->resize(std::max(0, cx - frame.width()), std::max(0, cy - frame.height()));
    }

    if (order) {
        switch (hWndInsertAfter) {
        case HWND_TOPMOST:
            setTopmost(w, true);
            break;
        case HWND_NOTOPMOST:
            setTopmost(w, false);
            break;
        case HWND_TOP:
            w->raise();
            break;
        case HWND_BOTTOM:
            setTopmost(w, false);
            w->lower();
            break;
        }
    }

    if (wFlags & SWP_HIDEWINDOW)
        w->hide();
    else if (wFlags & SWP_SHOWWINDOW)
        w->show();

    if (!(wFlags & SWP_NOACTIVATE) && w->isVisible())
        w->activateWindow();
    return 1;
}

} // namespace platform
