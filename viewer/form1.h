// The main window: five standard tabs with their drawings, the data control
// that steps through the nominal sizes, the status bar, the menus and the
// end button.
#pragma once

#include "datacontrol.h"
#include "picturebox.h"
#include "sstab.h"
#include "statusbar.h"

#include <QMainWindow>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace viewer {

class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(QWidget *parent = nullptr);

    // What happens at start: Form_Load, then Data1 starts reading the
    // database while the window is shown centred; the rows fill the boxes,
    // or a failure is reported once, over the window, when the reading ends.
    // Without a current directory nothing is read and that is reported.
    void start();

    // Ends the program. Replaceable so that tests can see the request; the
    // default exits the process at once with status 0.
    std::function<void()> endProgram;

    platform::SSTab *SSTab1;
    platform::StatusBar *StatusBar1;
    platform::DataControl *Data1;
    QPushButton *Command2;

    QMenu *file;
    QAction *Quit;
    QMenu *View;
    QMenu *FrontTop;
    QAction *FormTop_ON;
    QAction *FormTop_OFF;
    QMenu *Help;
    QAction *About;

    QLabel *Label1[5]; // nominal size A, one per tab
    QLabel *Label2[5]; // nominal size B, one per tab
    platform::PictureBox *Picture1 = nullptr, *Picture2 = nullptr, *Picture3 = nullptr, *Picture4 = nullptr,
                         *Picture5 = nullptr;
    QLabel *Label0[46] = {}; // fixed captions over the drawings

    // Label3..Label74, the value boxes; nullptr for other numbers.
    QLabel *valueBox(int n) const;
    // Picture1..Picture5 by number.
    platform::PictureBox *pictureBox(int n) const;
    // The client area: everything below the menu bar.
    QWidget *clientArea() const { return client_; }

public slots:
    void Form_Load();
    void Command2_Click();
    void Quit_Click();
    void SSTab1_Click(int PreviousTab);
    void FormTop_ON_Click();
    void FormTop_OFF_Click();
    void About_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createMenus();
    void createPages();
    void setTabOrder();
    void centreOnScreen();

    QWidget *client_;
    QString noFolder_; // why there is no database name, when there is none
    QLabel *valueBoxes_[75] = {};
    bool centred_ = false;
};

} // namespace viewer
