// The About dialog: series and program name, the standards covered, the
// version, and the button that closes it.
#pragma once

#include <QDialog>
#include <array>

class QFrame;
class QLabel;
class QPushButton;

namespace about {

class Form2 : public QDialog
{
    Q_OBJECT

public:
    // A new dialog without an owner window; it deletes itself once closed.
    Form2();

    // Loads a new dialog, centres it on the screen and shows it
    // application-modal; returns once it has been closed.
    static void ShowModal();

    QLabel *Label3 = nullptr;               // series
    QLabel *Label1 = nullptr;               // program name
    std::array<QLabel *, 7> Label13 = {};   // standard lines, by index
    QLabel *Label4 = nullptr;               // version
    QFrame *Frame1 = nullptr;               // separator
    QPushButton *Command1 = nullptr;        // "ｷｬﾝｾﾙ"

public slots:
    void Command1_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace about
