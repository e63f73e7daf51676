/*
 * Shows a row of tabs across the top and, for each tab, a list of child widgets of which only the
 * current tab's are visible. The bar's currentChanged signal drives every switch: current_ takes
 * the new index, showCurrent hides the other tabs' controls and shows the current ones, then Click
 * reports the previous index. A tab must be added before controls are placed on it, because
 * controls_ gets its list per tab in addTab. resizeEvent keeps the bar along the top edge and
 * paintEvent draws the page frame below it.
 */
#include "sstab.h"

#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace platform {

// A row of tabs exactly as high as the control's tab height.
class SSTab::TabRow : public QTabBar {
public:
    using QTabBar::QTabBar;
    void setTabHeight(int h)
    {
        // tabSizeHint reads height_, and updateGeometry makes the bar ask for its size hints
        // again.
        height_ = h;
        updateGeometry();
        update();
    }

protected:
    QSize tabSizeHint(int index) const override
    {
        QSize s = QTabBar::tabSizeHint(index);
        // Only the height is forced; the width stays what the style gives.
        s.setHeight(height_);
        return s;
    }

private:
    int height_ = 20;
};

SSTab::SSTab(QWidget *parent) : QWidget(parent), bar_(new TabRow(this))
{
    bar_->setExpanding(true);
    bar_->setDrawBase(false);
    bar_->setUsesScrollButtons(false);
    bar_->setElideMode(Qt::ElideNone);
    bar_->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(bar_);
    setFocusPolicy(Qt::StrongFocus);
    connect(bar_, &QTabBar::currentChanged, this, [this](int index) {
        // Index -1 comes when the bar has no tabs, and an unchanged index is ignored, so Click
        // follows only a real switch.
        if (index < 0 || index == current_)
            return;
        const int previous = current_;
        current_ = index;
        showCurrent();
        emit Click(previous);
    });
}

int SSTab::addTab(const QString &caption)
{
    // One control list per tab, kept in the same order as the bar's tabs.
    controls_.emplace_back();
    const QSignalBlocker block(bar_); // the first tab becomes current quietly
    return bar_->addTab(caption);
}

void SSTab::addControl(int tab, QWidget *control)
{
    Q_ASSERT(control->parentWidget() == this);
    // at() throws std::out_of_range for a tab that addTab has not created.
    controls_.at(static_cast<std::size_t>(tab)).push_back(control);
    control->setVisible(tab == current_);
}

QTabBar *SSTab::tabBar() const { return bar_; }
int SSTab::Tab() const { return current_; }
int SSTab::Tabs() const { return bar_->count(); }
QString SSTab::TabCaption(int tab) const { return bar_->tabText(tab); }

void SSTab::setTabHeight(int pixels)
{
    tabHeight_ = pixels;
    bar_->setTabHeight(pixels);
    bar_->setGeometry(0, 0, width(), tabHeight_);
}

void SSTab::selectTab(int tab) { bar_->setCurrentIndex(tab); }

void SSTab::showCurrent()
{
    // Hide first, so that two tabs' controls are never seen together.
    for (std::size_t t = 0; t < controls_.size(); ++t)
        if (static_cast<int>(t) != current_)
            for (QWidget *w : controls_[t])
                w->hide();
    for (QWidget *w : controls_.at(static_cast<std::size_t>(current_)))
        w->show();
}

void SSTab::resizeEvent(QResizeEvent *)
{
    bar_->setGeometry(0, 0, width(), tabHeight_);
    bar_->setFixedHeight(tabHeight_);
}

void SSTab::paintEvent(QPaintEvent *)
{
    // The page under the tab row: a raised panel filling the rest.
    QPainter p(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    // The frame starts one pixel inside the tab row so its top line meets the tabs; with tab
    // height 20 and control height 200 the rect is y 19, height 181.
    frame.rect = QRect(0, tabHeight_ - 1, width(), height() - tabHeight_ + 1);
    frame.shape = QTabBar::RoundedNorth;
    frame.tabBarSize = bar_->size();
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &p, this);
}

} // namespace platform
