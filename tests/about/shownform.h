// The main window as the tests use it: shown, active and settled in its
// place, with the end of the program caught instead of exiting.
#pragma once

#include "form1.h"

#include <QTest>
#include <functional>
#include <memory>

namespace testing {

// The offscreen platform has no window manager to hand activation back to
// the main window once a dialog is gone; the user's click does it here.
inline bool activate(viewer::Form1 &form)
{
    form.activateWindow();
    return QTest::qWaitForWindowActive(&form);
}

inline std::unique_ptr<viewer::Form1> shownForm(std::function<void()> onEnd)
{
    auto form = std::make_unique<viewer::Form1>();
    form->endProgram = std::move(onEnd);
    form->Form_Load();
    form->show();
    if (!activate(*form))
        return nullptr;
    // The window centres itself once more when its frame is known; wait
    // until it keeps its place.
    QRect last = form->frameGeometry();
    for (int stable = 0, tries = 0; stable < 5 && tries < 100; ++tries) {
        QTest::qWait(20);
        const QRect now = form->frameGeometry();
        stable = now == last ? stable + 1 : 0;
        last = now;
    }
    return form;
}

} // namespace testing
