// Stand-in for the common controls status bar: text panels addressed
// through Panels(1..n).
#pragma once

#include <QLabel>
#include <QWidget>
#include <vector>

namespace platform {

class StatusPanel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
};

class StatusBar : public QWidget {
    Q_OBJECT
public:
    explicit StatusBar(QWidget *parent = nullptr);

    // Adds a panel `width` pixels wide after the others; returns its index (from 1).
    int addPanel(int width);
    // Panel `index`, counted from 1; nullptr outside the collection.
    StatusPanel *Panels(int index) const;
    int count() const { return static_cast<int>(panels_.size()); }

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    void place();
    std::vector<std::pair<StatusPanel *, int>> panels_;
};

} // namespace platform
