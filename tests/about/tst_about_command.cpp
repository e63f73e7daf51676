// The About command: Help › "Morvalenについて" switches always-on-top off and
// shows the About dialog modal over the main window.
#include "about/form2.h"
#include "form1.h"
#include "modalrun.h"
#include "shownform.h"
#include "platform/forms.h"
#include "platform/setwindowpos.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <memory>

using about::Form2;
using viewer::Form1;

namespace {

using testing::activate;

std::unique_ptr<Form1> shownForm(bool *ended)
{
    return testing::shownForm([ended] { *ended = true; });
}

// Help › "Morvalenについて" with the keyboard: Alt+H opens the menu, Enter
// chooses its one entry.
void aboutFromMenu(Form1 &form)
{
    QVERIFY(activate(form));
    QTest::keyClick(form.windowHandle(), Qt::Key_H, Qt::AltModifier);
    QTRY_VERIFY(form.Help->isVisible());
    QTest::keyClick(form.Help->windowHandle(), Qt::Key_Return);
}

QStringList shownTexts(const Form2 *d)
{
    QStringList all;
    for (const QLabel *l : d->findChildren<QLabel *>())
        all << QStringLiteral("%1=%2@%3,%4").arg(l->objectName(), l->text()).arg(l->x()).arg(l->y());
    all << d->windowTitle() << d->Command1->text();
    return all;
}

void verifyCentred(const Form2 *d)
{
    const QPoint screenCentre = d->screen()->availableGeometry().center();
    const QPoint c = d->frameGeometry().center();
    QVERIFY2((c - screenCentre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("centre %1,%2").arg(c.x()).arg(c.y())));
}

} // namespace

class TestAboutCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        platform::installFonts();
    }

    // Opened from the menu, modal; the main window takes no keys and no
    // clicks until the dialog is closed, whichever way it is closed.
    void modalOverMainWindow_data()
    {
        QTest::addColumn<QString>("closeBy");
        QTest::newRow("its button") << "button";
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("close box") << "close box";
    }

    void modalOverMainWindow()
    {
        QFETCH(QString, closeBy);
        bool ended = false;
        auto form = shownForm(&ended);
        QVERIFY(form);
        form->FormTop_ON->trigger();
        QVERIFY(platform::isTopmost(form.get()));

        QPointer<Form2> seen;
        const auto run = testing::runModal(
            [&] { aboutFromMenu(*form); },
            [&](QWidget *w) {
                seen = qobject_cast<Form2 *>(w);
                QVERIFY(seen);
                QCOMPARE(QApplication::activeModalWidget(), w);
                QCOMPARE(w->windowModality(), Qt::ApplicationModal);
                QVERIFY(!platform::isTopmost(form.get()));

                // Keys and clicks for the main window go nowhere.
                QWindow *main = form->windowHandle();
                for (QWindow *target : {main, w->windowHandle()}) {
                    QTest::keyClick(target, Qt::Key_F4);
                    QTest::keyClick(target, Qt::Key_F5);
                }
                const QPoint button = form->Command2->mapTo(form.get(), form->Command2->rect().center());
                QTest::mouseClick(main, Qt::LeftButton, {}, button);
                QVERIFY(!form->FormTop_ON->isChecked());
                QVERIFY(form->FormTop_OFF->isChecked());
                QCOMPARE(form->StatusBar1->Panels(2)->text(), QString());
                QVERIFY(!platform::isTopmost(form.get()));
                QVERIFY(!ended);
                QVERIFY(w->isVisible());
            },
            [&](QWidget *w) {
                auto *d = qobject_cast<Form2 *>(w);
                if (closeBy == "button") {
                    QTest::mouseClick(d->Command1, Qt::LeftButton);
                } else if (closeBy == "Esc") {
                    QTest::keyClick(d->windowHandle(), Qt::Key_Escape);
                } else {
                    QCloseEvent e; // what the window manager sends for the close box
                    QApplication::sendEvent(d->windowHandle(), &e);
                }
            });
        QVERIFY(run.shown);
        QVERIFY2(!run.stuck, "the dialog did not close");
        QVERIFY(seen.isNull());
        QVERIFY(!ended);

        // Back to the main window, still off, and its keys work again.
        QVERIFY(activate(*form));
        QVERIFY(!platform::isTopmost(form.get()));
        QVERIFY(form->FormTop_OFF->isChecked());
        QTest::keyClick(form->windowHandle(), Qt::Key_F4);
        QVERIFY(platform::isTopmost(form.get()));
        QCOMPARE(form->StatusBar1->Panels(2)->text(), QStringLiteral("FormTop"));
    }

    // Every opening loads a new dialog, centred on the screen wherever the
    // last one was moved to, with the same texts.
    void reopensCentred()
    {
        bool ended = false;
        auto form = shownForm(&ended);
        QVERIFY(form);
        QStringList first, second;
        QPointer<Form2> firstDialog;
        const auto cancel = [](QWidget *w) { qobject_cast<Form2 *>(w)->Command1->click(); };

        auto run = testing::runModal(
            [&] { aboutFromMenu(*form); },
            [&](QWidget *w) {
                auto *d = qobject_cast<Form2 *>(w);
                firstDialog = d;
                verifyCentred(d);
                first = shownTexts(d);
                d->move(3, 4);
                QCOMPARE(d->pos(), QPoint(3, 4));
            },
            cancel);
        QVERIFY(run.shown && !run.stuck);
        QVERIFY(firstDialog.isNull());

        run = testing::runModal(
            [&] { aboutFromMenu(*form); },
            [&](QWidget *w) {
                auto *d = qobject_cast<Form2 *>(w);
                verifyCentred(d);
                second = shownTexts(d);
            },
            cancel);
        QVERIFY(run.shown && !run.stuck);
        QCOMPARE(first.size(), 12);
        QCOMPARE(second, first);
    }
};

QTEST_MAIN(TestAboutCommand)
#include "tst_about_command.moc"
