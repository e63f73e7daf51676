/*
 * Lays out sunken text panels left to right, each with its own fixed width. place recomputes every
 * panel's geometry whenever a panel is added or the bar is resized.
 */
#include "statusbar.h"

namespace platform {

namespace {
constexpr int kGap = 2; // between the bar's edge and a panel, and between panels
}

StatusBar::StatusBar(QWidget *parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

int StatusBar::addPanel(int width)
{
    auto *panel = new StatusPanel(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setTextFormat(Qt::PlainText);
    panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    panel->setIndent(2);
    panels_.emplace_back(panel, width);
    place();
    return count();
}

StatusPanel *StatusBar::Panels(int index) const
{
    if (index < 1 || index > count())
        return nullptr;
    return panels_[static_cast<std::size_t>(index - 1)].first;
}

void StatusBar::resizeEvent(QResizeEvent *) { place(); }

void StatusBar::place()
{
    int x = kGap;
    for (auto &[panel, width] : panels_) {
        // With widths 100 and 50, panels start at x 2 and 104.
        panel->setGeometry(x, kGap, width, height() - kGap);
        x += width + kGap;
    }
}

} // namespace platform
