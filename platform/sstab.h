// Stand-in for the tabbed dialog control: one row of tabs along the top and
// controls that stand on the tabs, placed in the control's own coordinates.
// Only the current tab's controls are shown.
#pragma once

#include <QWidget>
#include <vector>

class QTabBar;

namespace platform {

class SSTab : public QWidget {
    Q_OBJECT
public:
    explicit SSTab(QWidget *parent = nullptr);

    // Adds a tab; returns its index.
    int addTab(const QString &caption);
    // `control` must be a child of this control; it shows with tab `tab`.
    void addControl(int tab, QWidget *control);

    int Tab() const; // the current tab index
    int Tabs() const;
    QString TabCaption(int tab) const;
    QTabBar *tabBar() const;
    void setTabHeight(int pixels);

    // Makes `tab` current as the user's click does (Click follows a change).
    void selectTab(int tab);

signals:
    // Raised after the switch, with the index of the tab that was current.
    void Click(int PreviousTab);

protected:
    void resizeEvent(QResizeEvent *) override;
    void paintEvent(QPaintEvent *) override;

private:
    void showCurrent();

    class TabRow;
    TabRow *bar_;
    std::vector<std::vector<QWidget *>> controls_;
    int current_ = 0;
    int tabHeight_ = 20;
};

} // namespace platform
