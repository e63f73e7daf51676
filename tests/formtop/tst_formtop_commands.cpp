// The ON, OFF and About commands of the main window and the always-on-top
// state they write: both check marks, status panel 2 and the window order.
#include "../about/modalrun.h"
#include "../about/shownform.h"
#include "about/form2.h"
#include "form1.h"
#include "form1_texts.h"
#include "platform/forms.h"
#include "platform/setwindowpos.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <array>
#include <memory>
#include <vector>

using viewer::Form1;

namespace {

struct State {
    bool onChecked;
    bool offChecked;
    QString panel2;
    bool topmost;
};

const State kInitial{false, false, QString(), false};
const State kOn{true, false, QStringLiteral("FormTop"), true};
const State kOff{false, true, QString(), false};

State stateOf(const Form1 &form)
{
    return {form.FormTop_ON->isChecked(), form.FormTop_OFF->isChecked(),
            form.StatusBar1->Panels(2)->text(), platform::isTopmost(&form)};
}

QString describe(const State &s)
{
    return QStringLiteral("ON %1, OFF %2, panel 2 \"%3\", %4")
        .arg(s.onChecked ? "checked" : "unchecked", s.offChecked ? "checked" : "unchecked", s.panel2,
             s.topmost ? "topmost" : "not topmost");
}

#define COMPARE_STATE(actual, expected)                                                         \
    QCOMPARE(describe(actual), describe(expected))

std::vector<std::array<std::int32_t, 7>> calls;
std::int32_t failingSetWindowPos(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                                 std::int32_t e, std::int32_t f, std::int32_t g)
{
    calls.push_back({a, b, c, d, e, f, g});
    return 0;
}

std::unique_ptr<Form1> shownForm()
{
    return testing::shownForm([] { QFAIL("the program was ended"); });
}

// One command, chosen the way `how` names: "ON"/"OFF"/"About" from the menu,
// "F4"/"F5" with the keyboard. The About dialog is closed with its button;
// what was true while it was up lands in `whileOpen`.
void choose(Form1 &form, const QString &how, State *whileOpen = nullptr)
{
    QWindow *win = form.windowHandle();
    if (how == "F4")
        QTest::keyClick(win, Qt::Key_F4);
    else if (how == "F5")
        QTest::keyClick(win, Qt::Key_F5);
    else if (how == "ON")
        form.FormTop_ON->trigger();
    else if (how == "OFF")
        form.FormTop_OFF->trigger();
    else if (how == "About") {
        const auto run = testing::runModal(
            [&] { form.About->trigger(); },
            [&](QWidget *) {
                if (whileOpen)
                    *whileOpen = stateOf(form);
            },
            [](QWidget *w) { qobject_cast<about::Form2 *>(w)->Command1->click(); });
        QVERIFY(run.shown && !run.stuck);
    } else {
        QFAIL(qPrintable("unknown command " + how));
    }
}

} // namespace

class TestFormTopCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        platform::installFonts();
    }

    void cleanup()
    {
        platform::setSetWindowPosFunction(nullptr);
        calls.clear();
    }

    void atStart()
    {
        auto form = shownForm();
        QVERIFY(form);
        COMPARE_STATE(stateOf(*form), kInitial);
        QVERIFY(form->FormTop_ON->isEnabled() && form->FormTop_OFF->isEnabled());
    }

    // From each state, each command in each of its ways; the state after it
    // is the one the command names, never a toggle of the one before.
    void transitions_data()
    {
        QTest::addColumn<QString>("from");    // commands that lead to the state
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("after");       // 1 on, 0 off

        const struct {
            const char *name, *setup;
        } states[] = {{"initial", ""}, {"on", "F4"}, {"off", "F5"}};
        const struct {
            const char *how;
            int after;
        } commands[] = {{"ON", 1}, {"F4", 1}, {"OFF", 0}, {"F5", 0}, {"About", 0}};
        for (const auto &s : states)
            for (const auto &c : commands)
                QTest::addRow("%s, %s", s.name, c.how) << s.setup << c.how << c.after;
    }

    void transitions()
    {
        QFETCH(QString, from);
        QFETCH(QString, command);
        QFETCH(int, after);

        auto form = shownForm();
        QVERIFY(form);
        const QRect place = form->geometry();
        if (!from.isEmpty())
            choose(*form, from);
        State whileOpen{};
        choose(*form, command, &whileOpen);
        COMPARE_STATE(stateOf(*form), after ? kOn : kOff);
        QCOMPARE(form->geometry(), place);
        QVERIFY(form->isVisible());
        if (command == "About")
            COMPARE_STATE(whileOpen, kOff);
    }

    // Changing tabs writes panel 1 only; the window stays in front.
    void panelKeepsFormTopAcrossTabs()
    {
        auto form = shownForm();
        QVERIFY(form);
        choose(*form, "F4");
        for (int tab : {1, 4, 0, 3}) {
            form->SSTab1->selectTab(tab);
            QCOMPARE(form->StatusBar1->Panels(1)->text(), viewer::texts::kStatusTexts[tab]);
            COMPARE_STATE(stateOf(*form), kOn);
        }
    }

    // When the window order cannot be changed, the marks and panel 2 still
    // show the command chosen; the call was made all the same.
    void failedWindowOrder_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("insertAfter");
        QTest::addColumn<bool>("onChecked");
        QTest::addColumn<QString>("panel2");
        QTest::newRow("ON") << "ON" << -1 << true << "FormTop";
        QTest::newRow("F4") << "F4" << -1 << true << "FormTop";
        QTest::newRow("OFF") << "OFF" << -2 << false << "";
        QTest::newRow("About") << "About" << -2 << false << "";
    }

    void failedWindowOrder()
    {
        QFETCH(QString, command);
        QFETCH(int, insertAfter);
        QFETCH(bool, onChecked);
        QFETCH(QString, panel2);

        auto form = shownForm();
        QVERIFY(form);
        platform::setSetWindowPosFunction(&failingSetWindowPos);
        choose(*form, command);
        QCOMPARE(calls.size(), std::size_t(1));
        const std::array<std::int32_t, 7> want = {platform::windowHandle(form.get()), insertAfter, 0, 0, 0, 0, 0x43};
        QCOMPARE(calls[0], want);
        const State s = stateOf(*form);
        QCOMPARE(s.onChecked, onChecked);
        QCOMPARE(s.offChecked, !onChecked);
        QCOMPARE(s.panel2, panel2);
        QVERIFY(!s.topmost); // the window system changed nothing
    }

    // Beside an entry that can be checked nothing is drawn until it is
    // checked: unchecked it looks exactly like an entry that cannot be
    // checked; checked it shows its mark, left of its text.
    void checkMarkOnlyWhenChecked_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("ON") << "FormTop_ON";
        QTest::newRow("OFF") << "FormTop_OFF";
    }

    void checkMarkOnlyWhenChecked()
    {
        QFETCH(QString, entry);
        auto form = shownForm();
        QVERIFY(form);
        QMenu *menu = form->FrontTop;
        QAction *action = menu->findChild<QAction *>(entry);
        QVERIFY(action && action->isCheckable() && !action->isChecked());
        const auto drawn = [&] {
            menu->adjustSize();
            return menu->grab(menu->actionGeometry(action)).toImage();
        };
        const QImage unchecked = drawn();
        action->setCheckable(false);
        const QImage plain = drawn();
        action->setCheckable(true);
        action->setChecked(true);
        const QImage checked = drawn();

        QCOMPARE(unchecked.size(), plain.size());
        QVERIFY2(unchecked == plain, "something is drawn beside the unchecked entry");
        // The mark: pixels that differ from the plain entry, all of them in
        // the columns left of its dark text.
        int markRight = -1, markPixels = 0, textLeft = plain.width();
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x) {
                if (qGray(plain.pixel(x, y)) < 100)
                    textLeft = std::min(textLeft, x);
                if (checked.pixel(x, y) != plain.pixel(x, y)) {
                    ++markPixels;
                    markRight = std::max(markRight, x);
                }
            }
        QVERIFY2(markPixels >= 10, "no check mark beside the checked entry");
        QVERIFY2(markRight < textLeft, qPrintable(QStringLiteral("mark to x %1, text from x %2").arg(markRight).arg(textLeft)));
    }
};

QTEST_MAIN(TestFormTopCommands)
#include "tst_formtop_commands.moc"
