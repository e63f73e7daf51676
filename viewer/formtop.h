// Keeping a form in front of all other windows, or releasing it.
#pragma once

#include <cstdint>

class QWidget;

namespace FormTop {

// Mode 1 puts the form's window into the topmost group, mode 0 takes it out;
// returns what the window-order call returned. Any other mode does nothing
// and returns 0.
std::int32_t SetFormTop(QWidget &form, const std::int16_t &mode);

} // namespace FormTop
