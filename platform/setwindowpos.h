// Window order and placement of our top-level windows, called the way the
// forms' code calls it: seven 32-bit integers in, a 32-bit result out.
#pragma once

#include <cstdint>

class QWidget;

namespace platform {

// Insert-after values.
inline constexpr std::int32_t HWND_TOP = 0;
inline constexpr std::int32_t HWND_BOTTOM = 1;
inline constexpr std::int32_t HWND_TOPMOST = -1;
inline constexpr std::int32_t HWND_NOTOPMOST = -2;

// Flags.
inline constexpr std::int32_t SWP_NOSIZE = 0x0001;
inline constexpr std::int32_t SWP_NOMOVE = 0x0002;
inline constexpr std::int32_t SWP_NOZORDER = 0x0004;
inline constexpr std::int32_t SWP_NOACTIVATE = 0x0010;
inline constexpr std::int32_t SWP_SHOWWINDOW = 0x0040;
inline constexpr std::int32_t SWP_HIDEWINDOW = 0x0080;

using SetWindowPosFunction = std::int32_t (*)(std::int32_t hWnd, std::int32_t hWndInsertAfter,
                                              std::int32_t x, std::int32_t y, std::int32_t cx,
                                              std::int32_t cy, std::int32_t wFlags);

// Changes the window named by hWnd:
//  - insert-after HWND_TOPMOST puts it in the topmost group, HWND_NOTOPMOST
//    takes it out, HWND_TOP raises it, HWND_BOTTOM lowers it; ignored with
//    SWP_NOZORDER;
//  - x, y unless SWP_NOMOVE, cx, cy unless SWP_NOSIZE: the window's outer
//    place and size in pixels, frame included;
//  - SWP_SHOWWINDOW shows, SWP_HIDEWINDOW hides; the window is activated
//    unless SWP_NOACTIVATE is given or it is hidden.
// Returns non-zero on success, 0 when hWnd names no top-level window of
// ours or the insert-after value is not one of the four above.
// Goes through the function set with setSetWindowPosFunction().
std::int32_t SetWindowPos(std::int32_t hWnd, std::int32_t hWndInsertAfter, std::int32_t x,
                          std::int32_t y, std::int32_t cx, std::int32_t cy, std::int32_t wFlags);

// The implementation above without the indirection.
std::int32_t qtSetWindowPos(std::int32_t hWnd, std::int32_t hWndInsertAfter, std::int32_t x,
                            std::int32_t y, std::int32_t cx, std::int32_t cy, std::int32_t wFlags);

// Replaces what SetWindowPos calls (nullptr restores qtSetWindowPos) and
// returns the function it used before. Tests put a recorder here.
SetWindowPosFunction setSetWindowPosFunction(SetWindowPosFunction f);

// The handle of a top-level widget, creating its native window if needed.
std::int32_t windowHandle(QWidget *w);

// The top-level widget named by a handle, or nullptr.
QWidget *findWindow(std::int32_t hWnd);

// Whether the window is in the topmost group.
bool isTopmost(const QWidget *w);

} // namespace platform
