// The About dialog on its own: what it shows, where, and how it closes.
#include "about/form2.h"
#include "modalrun.h"
#include "platform/forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

using about::Form2;
using platform::twips;

namespace {

// Opens the dialog as the About command does, runs `inside` on it once it is
// up, then `close`; returns after the modal display has ended.
void openAndRun(const std::function<void(Form2 *)> &inside, const std::function<void(Form2 *)> &close)
{
    // The widget each callback receives is cast back to Form2 so that the callers can reach its
    // named controls. Capturing `inside` and `close` by reference holds only because this helper
    // returns after the modal display has ended.
    const auto run = testing::runModal(
        &Form2::ShowModal, [&](QWidget *w) { inside(qobject_cast<Form2 *>(w)); },
        [&](QWidget *w) { close(qobject_cast<Form2 *>(w)); });
    // QVERIFY and QVERIFY2 return from this helper, not from the calling slot. A failure is still
    // recorded, but the caller's own checks run on afterwards.
    QVERIFY(run.shown);
    QVERIFY2(!run.stuck, "the dialog did not close");
}

} // namespace

// Each slot checks one side of the dialog. The dialogs in labels, standardLineIndices and window
// are built and never shown, while closes shows one modally through openAndRun. QTest runs labels
// and closes once for each row that their _data slots add.
class TestForm2 : public QObject
{
    Q_OBJECT

private slots:
    // This runs once before any other slot, so every Form2 built later has its label fonts
    // resolved and measured against the installed faces.
    void initTestCase()
    {
        platform::installFonts();
    }

    // Each row gives a label's objectName, its expected text, its left and top in twips, its
    // stored width in twips, and whether it paints its own background.
    void labels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("width"); // as stored
        QTest::addColumn<bool>("opaque");

        // Top to bottom as the dialog shows them.
        QTest::newRow("series") << "Label3" << "Morvalenシリーズ" << 1260 << 180 << 2280 << false;
        QTest::newRow("program") << "Label1" << "Tesmarin" << 1680 << 480 << 1410 << false;
        // The number in parentheses after Label13 is the control-array index. Rows follow the
        // screen, so index 6 sits between 2 and 3, with tops stepping by 240 twips: 780, 1020,
        // 1260, 1500, and so on.
        QTest::newRow("5k") << "Label13(0)" << "ＪＩＳ　５ｋ系 JIS B 2220(1990)" << 1020 << 780 << 2940 << true;
        QTest::newRow("10k") << "Label13(1)" << "ＪＩＳ１０ｋ系 JIS B 2220(1990)" << 1020 << 1020 << 2940 << true;
        QTest::newRow("20k") << "Label13(2)" << "ＪＩＳ２０ｋ系 JIS B 2220(1990)" << 1020 << 1260 << 2940 << true;
        QTest::newRow("30k") << "Label13(6)" << "ＪＩＳ３０ｋ系 JIS B 2220(1990)" << 1020 << 1500 << 2940 << true;
        QTest::newRow("40k") << "Label13(3)" << "ＪＩＳ４０ｋ系 JIS B 2210(1984)" << 1020 << 1740 << 2940 << true;
        QTest::newRow("63k") << "Label13(4)" << "ＪＩＳ６３ｋ系 JIS B 2210(1984)" << 1020 << 1980 << 2940 << true;
        // This line's stored width is 2925 rather than the 2940 of the other standard lines, and
        // it is checked against its own value.
        QTest::newRow("elbows") << "Label13(5)" << "ｴﾙﾎﾞ･ﾁｰ　 JIS B 2313(1991)" << 1020 << 2220 << 2925 << true;
        QTest::newRow("version") << "Label4" << "Vre 2.00" << 1980 << 2520 << 840 << false;
    }

    // Each row builds a fresh dialog. findChild matches on objectName, so a label whose name
    // changes fails at the null check before any other comparison.
    void labels()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, width);
        QFETCH(bool, opaque);

        Form2 dialog;
        auto *label = dialog.findChild<QLabel *>(name);
        QVERIFY(label);
        QCOMPARE(label->text(), caption);
        // Both coordinates pass through twips() before comparing. The "series" row, for example,
        // expects (twips(1260), twips(180)).
        QCOMPARE(label->pos(), QPoint(twips(left), twips(top)));
        QCOMPARE(label->autoFillBackground(), opaque);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        QCOMPARE(label->wordWrap(), false);
        QCOMPARE(label->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
        QCOMPARE(label->font().pixelSize(), 16); // 12 points at 96 dpi
        QVERIFY(!label->font().bold() && !label->font().italic() && !label->font().underline());

        // Sized to its caption, keeping left and top.
        QVERIFY(qAbs(label->width() - label->fontMetrics().horizontalAdvance(caption)) <= 1);
        // The height may differ from twips(240) by up to three pixels either way.
        QVERIFY(qAbs(label->height() - twips(240)) <= 3);

        // In the forms' font the caption takes its stored width to within two
        // pixels. The two name lines are stored wider than their text can be
        // in a face with half-width Latin letters ("Tesmarin" 94 px: 12 px a
        // letter); they must not outgrow it.
        const QString size = QStringLiteral("%1 px wide, stored %2").arg(label->width()).arg(twips(width));
        // The two name lines are held only to an upper bound. Every other line must land within
        // two pixels of its stored width in either direction.
        if (name == "Label3" || name == "Label1")
            QVERIFY2(label->width() <= twips(width), qPrintable(size));
        else
            QVERIFY2(qAbs(label->width() - twips(width)) <= 2, qPrintable(size));
        // inFont is asked about each UTF-16 unit of the caption. On failure the unit is printed as
        // four hex digits, so 'A' would read "U+0041".
        for (const QChar ch : caption)
            QVERIFY2(label->fontMetrics().inFont(ch), qPrintable(QStringLiteral("no glyph for U+%1")
                                                                     .arg(ch.unicode(), 4, 16, QLatin1Char('0'))));
    }

    // The standard lines by index, and the order the indices take on screen.
    void standardLineIndices()
    {
        Form2 dialog;
        QCOMPARE(dialog.Label13[6]->text(), QStringLiteral("ＪＩＳ３０ｋ系 JIS B 2220(1990)"));
        // These are Label13 indices from top to bottom. The loop compares each of the six
        // neighbouring pairs and requires exactly twips(240) between their tops.
        const int onScreen[] = {0, 1, 2, 6, 3, 4, 5};
        for (int i = 1; i < 7; ++i) {
            const QLabel *above = dialog.Label13[onScreen[i - 1]];
            const QLabel *below = dialog.Label13[onScreen[i]];
            QCOMPARE(below->y() - above->y(), twips(240));
        }
    }

    void window()
    {
        Form2 dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("information"));
        QCOMPARE(dialog.parentWidget(), nullptr);
        const Qt::WindowFlags f = dialog.windowFlags();
        QVERIFY(f.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(f.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!f.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!f.testFlag(Qt::WindowMaximizeButtonHint));
        // The size must equal the stored twips. With minimum and maximum size equal, the window
        // cannot be resized.
        QCOMPARE(dialog.size(), QSize(twips(4815), twips(6615)));
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        // Delete-on-close is what lets closes() see its QPointer go null once the dialog has shut.
        QVERIFY(dialog.testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(dialog.windowIcon().availableSizes().contains(QSize(32, 32)));

        QCOMPARE(dialog.Frame1->geometry(), platform::twipsRect(180, 3420, 4515, 75));
        QCOMPARE(dialog.Frame1->frameShape(), QFrame::HLine);
        QCOMPARE(dialog.Frame1->frameShadow(), QFrame::Sunken);

        QCOMPARE(dialog.Command1->text(), QStringLiteral("ｷｬﾝｾﾙ"));
        QCOMPARE(dialog.Command1->geometry(), platform::twipsRect(2640, 6060, 975, 375));

        // The button is the one control that takes the focus.
        const auto children = dialog.findChildren<QWidget *>();
        // Every child widget except Command1, including Frame1 and all labels, must refuse focus.
        // This is why closes() can expect the button to hold focus as soon as the dialog is up.
        for (const QWidget *w : children) {
            if (w != dialog.Command1)
                QVERIFY2(w->focusPolicy() == Qt::NoFocus, qPrintable(w->objectName()));
        }
    }

    // The way codes are not in numeric order: 4 is the close box and 5 is Enter. The switch in
    // closes matches on value, so the row order does not matter.
    void closes_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("button clicked") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("Esc on the button") << 2;
        QTest::newRow("Space on the button") << 3;
        QTest::newRow("Enter on the button") << 5;
        QTest::newRow("close box") << 4;
    }

    void closes()
    {
        QFETCH(int, way);
        // QPointer clears itself when the Form2 is deleted, which lets the test tell deletion from
        // hiding after openAndRun has returned.
        QPointer<Form2> seen;
        openAndRun(
            [&](Form2 *d) {
                seen = d;
                QVERIFY(d->isModal());
                QCOMPARE(d->windowModality(), Qt::ApplicationModal);
                QCOMPARE(QApplication::focusWidget(), d->Command1);
            },
            [&](Form2 *d) {
                switch (way) {
                case 0:
                    QTest::mouseClick(d->Command1, Qt::LeftButton);
                    break;
                case 1:
                    // Case 1 delivers Escape through the window handle, while case 2 sends it
                    // straight to the button widget.
                    QTest::keyClick(d->windowHandle(), Qt::Key_Escape);
                    break;
                case 2:
                    QTest::keyClick(d->Command1, Qt::Key_Escape);
                    break;
                case 3:
                    QTest::keyClick(d->Command1, Qt::Key_Space);
                    break;
                case 5:
                    // Return goes through the window handle while the button has focus, as checked
                    // in the first callback. That is why this row is named Enter on the button.
                    QTest::keyClick(d->windowHandle(), Qt::Key_Return);
                    break;
                case 4: {
                    // What the window manager sends when the close box is clicked.
                    QCloseEvent e;
                    // sendEvent delivers the close event synchronously, before the callback
                    // returns.
                    QApplication::sendEvent(d->windowHandle(), &e);
                    break;
                }
                }
            });
        QVERIFY(seen.isNull()); // unloaded, not just hidden
        // No modal widget may remain, so a leftover dialog cannot block later rows.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
};

QTEST_MAIN(TestForm2)
#include "tst_form2.moc"
