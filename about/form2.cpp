/*
 * Builds a fixed-size dialog from a table of captions and twip rectangles, converting each to
 * pixels with twips() and twipsRect(). makeLabel creates every label, and the constructor stores
 * them in Label3, Label1, the Label13 slots and Label4, then adds a separator and a button whose
 * click closes the dialog. ShowModal creates a new dialog each time and runs it with exec(). Each
 * non-spontaneous show centres the window twice: once at once, and once more after the window
 * manager's frame is known. Esc is routed to the button, so the button and the key close the
 * dialog the same way.
 */
#include "form2.h"

#include "platform/centring.h"
#include "platform/forms.h"
#include "resources/icons/icons.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using platform::twips;
using platform::twipsRect;

namespace {

// Everything the dialog shows, as laid out; places in twips.
const char *const kTitle = "information";
const char *const kCancel = "ｷｬﾝｾﾙ";
// twips() rounds to the nearest pixel, so the client area is (4815 + 7) / 15 = 321 by (6615 + 7) /
// 15 = 441 pixels.
constexpr int kClientWidth = 4815, kClientHeight = 6615;
// formFont turns 12 points into 12 * 96 / 72 = 16 logical pixels.
constexpr double kLabelPoints = 12;

// One label's caption and its left, top, width and height in twips; opaque labels get a filled
// background.
struct LabelText {
    int index; // -1: a single label; else the index in Label13
    const char *caption;
    int left, top, width, height;
    bool opaque;
};

// Top to bottom as on screen.
constexpr LabelText kSeries = {-1, "Morvalenシリーズ", 1260, 180, 2280, 240, false};
constexpr LabelText kProgram = {-1, "Tesmarin", 1680, 480, 1410, 240, false};
// The index, not the position in this array, picks the Label13 slot: the fourth entry goes to slot
// 6. The indices 0 to 6 each appear once, so all seven slots are filled.
constexpr LabelText kStandards[] = {
    {0, "ＪＩＳ　５ｋ系 JIS B 2220(1990)", 1020, 780, 2940, 240, true},
    {1, "ＪＩＳ１０ｋ系 JIS B 2220(1990)", 1020, 1020, 2940, 240, true},
    {2, "ＪＩＳ２０ｋ系 JIS B 2220(1990)", 1020, 1260, 2940, 240, true},
    {6, "ＪＩＳ３０ｋ系 JIS B 2220(1990)", 1020, 1500, 2940, 240, true},
    {3, "ＪＩＳ４０ｋ系 JIS B 2210(1984)", 1020, 1740, 2940, 240, true},
    {4, "ＪＩＳ６３ｋ系 JIS B 2210(1984)", 1020, 1980, 2940, 240, true},
    {5, "ｴﾙﾎﾞ･ﾁｰ　 JIS B 2313(1991)", 1020, 2220, 2925, 240, true},
};
constexpr LabelText kVersion = {-1, "Vre 2.00", 1980, 2520, 840, 240, false};

constexpr int kFrameLeft = 180, kFrameTop = 3420, kFrameWidth = 4515, kFrameHeight = 75;
constexpr int kButtonLeft = 2640, kButtonTop = 6060, kButtonWidth = 975, kButtonHeight = 375;

// A label that sizes itself to its caption, keeping its left and top edges.
QLabel *makeLabel(QWidget *parent, const LabelText &t, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(platform::formFont(kLabelPoints));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setText(QString::fromUtf8(t.caption));
    // Only the left and top edges last; adjustSize() then replaces the width and height with the
    // size the caption needs.
    label->setGeometry(twipsRect(t.left, t.top, t.width, t.height));
    label->adjustSize();
    // Fills the label with the palette's window colour instead of letting the dialog show through.
    if (t.opaque) {
        label->setBackgroundRole(QPalette::Window);
        label->setAutoFillBackground(true);
    }
    return label;
}

} // namespace

namespace about {

Form2::Form2()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(kTitle));
    setWindowIcon(icons::load(icons::kForm2));
    setFixedSize(twips(kClientWidth), twips(kClientHeight));
    setSizeGripEnabled(false);

    Label3 = makeLabel(this, kSeries, QStringLiteral("Label3"));
    Label1 = makeLabel(this, kProgram, QStringLiteral("Label1"));
    for (const LabelText &t : kStandards)
        Label13[t.index] = makeLabel(this, t, QStringLiteral("Label13(%1)").arg(t.index));
    Label4 = makeLabel(this, kVersion, QStringLiteral("Label4"));

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Frame1->setGeometry(twipsRect(kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight));

    Command1 = new QPushButton(QString::fromUtf8(kCancel), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twipsRect(kButtonLeft, kButtonTop, kButtonWidth, kButtonHeight));
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    // Focus is given before the dialog is shown, so the button holds focus when the window first
    // becomes active.
    Command1->setFocus();
}

void Form2::ShowModal()
{
    auto *dialog = new Form2;
    dialog->exec(); // deletes the dialog when it has been closed
}

void Form2::Command1_Click()
{
    close();
}

void Form2::showEvent(QShowEvent *event)
{
    // Centred on the screen at every showing, frame included.
    if (!event->spontaneous()) {
        platform::centreOnScreen(this);
        // At this point the frame margins are usually not known yet, so the first call centres the
        // client area and this one corrects it later.
        platform::centreWhenFramed(this);
    }
    QDialog::showEvent(event);
}

void Form2::keyPressEvent(QKeyEvent *event)
{
    // Esc anywhere in the dialog presses the cancel button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // click() emits clicked, so Esc goes through Command1_Click like a mouse press. The return
        // keeps QDialog's own Esc handling from also running. Any other key, or Esc with a
        // modifier, is passed on.
        Command1->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace about
