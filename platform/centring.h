// Windows that open centred on the screen, frame included.
#pragma once

class QWidget;

namespace platform {

// Centres a top-level window on its screen: its frame once the window
// manager has framed it, the window itself before that.
void centreOnScreen(QWidget *window);

// Centres the window once more as soon as the window manager's frame is
// known (it is not while the window is being shown).
void centreWhenFramed(QWidget *window);

} // namespace platform
