// The always-on-top and About commands of the main window.
#include "form1.h"

namespace viewer {

void Form1::FormTop_ON_Click() {}

void Form1::FormTop_OFF_Click() {}

void Form1::About_Click() {}

} // namespace viewer
