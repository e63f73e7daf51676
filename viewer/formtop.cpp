/*
 * Passes mode 0 or 1 to one window-order call on the form's native handle; any other mode makes no
 * call.
 */
#include "formtop.h"

#include "platform/setwindowpos.h"

namespace FormTop {

std::int32_t SetFormTop(QWidget &form, const std::int16_t &mode)
{
    using namespace platform;
    const std::int32_t hWnd = windowHandle(&form);
    // These flags make the zero position and size arguments ignored, so only the window order
    // changes and the window is shown.
    constexpr std::int32_t flags = SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW;
    if (mode == 0)
        return platform::SetWindowPos(hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
    if (mode == 1)
        return platform::SetWindowPos(hWnd, HWND_TOPMOST, 0, 0, 0, 0, flags);
    return 0;
}

} // namespace FormTop
