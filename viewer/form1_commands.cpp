// The always-on-top and About commands of the main window. Each writes the
// whole always-on-top state, status panel 2, the window order and both check
// marks, whatever it was before; none reads it back.
#include "form1.h"

#include "about/form2.h"
#include "form1_texts.h"
#include "formtop.h"

#include <cstdint>

namespace viewer {

void Form1::FormTop_ON_Click()
{
    StatusBar1->Panels(2)->setText(texts::kFormTopStatus);
    const std::int16_t topmost = 1;
    FormTop::SetFormTop(*this, topmost);
    FormTop_ON->setChecked(true);
    FormTop_OFF->setChecked(false);
}

void Form1::FormTop_OFF_Click()
{
    StatusBar1->Panels(2)->setText(QString());
    const std::int16_t notTopmost = 0;
    FormTop::SetFormTop(*this, notTopmost);
    FormTop_ON->setChecked(false);
    FormTop_OFF->setChecked(true);
}

void Form1::About_Click()
{
    // Off first, exactly as the OFF command; the dialog never shows over a
    // window kept in front.
    FormTop_OFF_Click();
    about::Form2::ShowModal();
}

} // namespace viewer
