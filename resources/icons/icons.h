// The two window icons, built from resources/icons/*.txt.
#pragma once

#include <QIcon>

namespace icons {

inline constexpr const char *kForm1 = ":/icons/form1.ico"; // main window
inline constexpr const char *kForm2 = ":/icons/form2.ico"; // About dialog

// Loads the icon, failing loudly in debug builds when the resource is missing.
QIcon load(const char *path);

} // namespace icons
