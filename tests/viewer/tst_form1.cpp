// The main window without a database: its state at start, the tabs and the
// status bar, the menus, the ways to end, the database name and the layout.
#include "form1.h"
#include "form1_texts.h"
#include "session.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using viewer::Form1;
namespace texts = viewer::texts;

namespace {

// The controls that stand on tab `tab`.
QList<QWidget *> tabControls(const Form1 &f, int tab)
{
    // Maps a tab index to the number passed to pictureBox: tab 0 uses 1, tab 1 uses 2, tab 2 uses
    // 5, tab 3 uses 3 and tab 4 uses 4. Any change to which drawing sits on which tab must be made
    // here as well.
    static const int pictureOnTab[] = {1, 2, 5, 3, 4};
    // The picture always comes first in the list. tabChanges relies on this when it reads element
    // [0] to see whether a tab's drawing is shown.
    return {f.pictureBox(pictureOnTab[tab]), f.Label1[tab], f.Label2[tab]};
}

// Fails when any control of any tab is hidden on `current` or shown on another tab. The message
// names the tab and the control's objectName.
void checkOnlyTabVisible(const Form1 &f, int current)
{
    // Five tabs, matching the count that windowAndMenus checks through Tabs() and the five entries
    // of pictureOnTab.
    for (int tab = 0; tab < 5; ++tab)
        for (QWidget *w : tabControls(f, tab))
            QVERIFY2(w->isVisible() == (tab == current),
                     qPrintable(QStringLiteral("tab %1 control %2").arg(tab).arg(w->objectName())));
}

} // namespace

// Each slot builds its own Session, so no window, counter or current folder carries over from one
// case to the next. Each *_data slot feeds rows to the slot of the same name.
class TestForm1 : public QObject {
    Q_OBJECT
private slots:
    void stateAfterStart();
    void windowAndMenus();
    void tabChanges_data();
    void tabChanges();
    void tabChangeKeepsPanel2();
    void ending_data();
    void ending();
    void databaseName_data();
    void databaseName();
    void noCurrentFolder_data();
    void noCurrentFolder();
    void layoutInPixels_data();
    void layoutInPixels();
    void boxesShowStoredCaptionsWithoutDatabase();
    void keyboardFocusOrder();
};

// Checks the state that start() alone leaves, before any click or key.
void TestForm1::stateAfterStart()
{
    Session s;
    s.start();
    Form1 &f = *s.form;
    // Panel 1 shows the first status text, and the literal on the next line pins that text as
    // well. Editing kStatusTexts[0] therefore breaks this test.
    QCOMPARE(f.StatusBar1->Panels(1)->text(), texts::kStatusTexts[0]);
    QCOMPARE(f.StatusBar1->Panels(1)->text(), QStringLiteral("JIS 5,10k 10A～1000A [JIS B 2220(1990)]"));
    QCOMPARE(f.StatusBar1->Panels(2)->text(), QString());
    // Panels gives nullptr for 0 and 3, so the bar has exactly the two panels 1 and 2.
    QCOMPARE(f.StatusBar1->Panels(3), nullptr);
    QCOMPARE(f.StatusBar1->Panels(0), nullptr);
    QCOMPARE(f.SSTab1->Tab(), 0);
    // Neither stay-on-top entry starts checked.
    QVERIFY(!f.FormTop_ON->isChecked());
    QVERIFY(!f.FormTop_OFF->isChecked());
    checkOnlyTabVisible(f, 0);
    QVERIFY(f.Data1->isVisible());
    QVERIFY(f.Command2->isVisible());
    // Focus can only be compared once the window is active, so the test waits for that before
    // asking the tab bar.
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QVERIFY(f.SSTab1->tabBar()->hasFocus());
    // `ends` counts how often the session has ended; starting must leave it at zero.
    QCOMPARE(s.ends, 0);
}

// Checks the window as Session builds it, without start(). The window is shown only later, for the
// key tests.
void TestForm1::windowAndMenus()
{
    Session s;
    Form1 &f = *s.form;
    QCOMPARE(f.windowTitle(), QStringLiteral("Morvalen【Tesmarin】 JIS B 2210・2220・2313"));
    // The window offers minimize and close but no maximize.
    QVERIFY(!(f.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(f.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(f.windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(f.Command2->text(), QStringLiteral("終　了"));
    // The end button is neither default nor autoDefault, so Enter does not press it the way a
    // default button would be pressed.
    QVERIFY(!f.Command2->isDefault());
    QVERIFY(!f.Command2->autoDefault());
    QCOMPARE(f.Data1->Caption(), QStringLiteral("     Tesmarin"));
    QCOMPARE(f.Data1->RecordSource(), QStringLiteral("Tesmarin"));
    // With NoFocus the data control stays out of the Tab chain that keyboardFocusOrder walks.
    QCOMPARE(f.Data1->focusPolicy(), Qt::NoFocus);

    const QStringList captions{"JIS 5k･10k", "JIS 20k", "JIS 30k", "JIS 40･63k", "ｴﾙﾎﾞ･ﾁｰ"};
    QCOMPARE(f.SSTab1->Tabs(), 5);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(f.SSTab1->TabCaption(i), captions[i]);

    // The menu bar in order, with its entries, captions and keys.
    const QList<QAction *> bar = f.menuBar()->actions();
    // Exactly three menus, in the order File, View, Help; adding or reordering one fails here.
    QCOMPARE(bar.size(), 3);
    QCOMPARE(bar[0]->menu(), f.file);
    QCOMPARE(bar[1]->menu(), f.View);
    QCOMPARE(bar[2]->menu(), f.Help);
    QCOMPARE(f.file->title(), QStringLiteral("ﾌｧｲﾙ(&F)"));
    QCOMPARE(f.View->title(), QStringLiteral("表示(&V)"));
    QCOMPARE(f.Help->title(), QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    QCOMPARE(f.file->actions(), QList<QAction *>{f.Quit});
    // View holds nothing but the FrontTop submenu, which is reached through its menuAction.
    QCOMPARE(f.View->actions(), QList<QAction *>{f.FrontTop->menuAction()});
    QCOMPARE(f.FrontTop->actions(), (QList<QAction *>{f.FormTop_ON, f.FormTop_OFF}));
    QCOMPARE(f.Help->actions(), QList<QAction *>{f.About});
    QCOMPARE(f.Quit->text(), QStringLiteral("終了"));
    QCOMPARE(f.FrontTop->title(), QStringLiteral("常に手前表示"));
    QCOMPARE(f.FormTop_ON->text(), QStringLiteral("ON"));
    QCOMPARE(f.FormTop_OFF->text(), QStringLiteral("OFF"));
    QCOMPARE(f.About->text(), QStringLiteral("Morvalenについて"));
    // F4 and F5 are the only shortcuts; the loop below requires Quit and About to have none.
    QCOMPARE(f.FormTop_ON->shortcut(), QKeySequence(Qt::Key_F4));
    QCOMPARE(f.FormTop_OFF->shortcut(), QKeySequence(Qt::Key_F5));
    QVERIFY(f.FormTop_ON->isCheckable());
    QVERIFY(f.FormTop_OFF->isCheckable());
    for (QAction *a : {f.Quit, f.About})
        QVERIFY(a->shortcut().isEmpty());

    // F4 and F5 choose their entries while the menus are closed.
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // Each spy counts one action's triggered signal. One key must give exactly one trigger, so two
    // matching shortcuts would show up as a count of 2.
    QSignalSpy on(f.FormTop_ON, &QAction::triggered), off(f.FormTop_OFF, &QAction::triggered);
    QTest::keyClick(&f, Qt::Key_F4);
    QTest::keyClick(&f, Qt::Key_F5);
    QCOMPARE(on.size(), 1);
    QCOMPARE(off.size(), 1);

    // Alt with the underlined letter opens each menu.
    const std::pair<Qt::Key, QMenu *> menus[] = {{Qt::Key_F, f.file}, {Qt::Key_V, f.View}, {Qt::Key_H, f.Help}};
    // The menu opens through the event loop, so QTRY_VERIFY polls for it. Hiding it afterwards
    // lets the next Alt key go to the menu bar rather than to an open popup.
    for (auto [key, menu] : menus) {
        QTest::keyClick(&f, key, Qt::AltModifier);
        QTRY_VERIFY(menu->isVisible());
        menu->hide();
    }
}

// Each row lists the tabs clicked in turn, starting from tab 0 after start.
void TestForm1::tabChanges_data()
{
    QTest::addColumn<QList<int>>("tabs"); // selected in turn
    QTest::newRow("0 to 4") << QList<int>{4};
    QTest::newRow("1 then 2, the same picture") << QList<int>{1, 2};
    QTest::newRow("3, 0, 3") << QList<int>{3, 0, 3};
    QTest::newRow("every tab and back") << QList<int>{1, 2, 3, 4, 0};
    // Clicking tab 2 while it is already current must raise no Click and change nothing.
    QTest::newRow("the current tab again") << QList<int>{0, 2, 2};
}

// Drives the tab bar with real mouse clicks and checks the tab, the status text, which controls
// are visible and the Click signal.
void TestForm1::tabChanges()
{
    QFETCH(QList<int>, tabs);
    Session s;
    s.start();
    Form1 &f = *s.form;
    // Click comes after the switch: note what it sees.
    struct Seen {
        int previous, tab;
        bool newShown, oldHidden;
    };
    QList<Seen> seen;
    // The tab the test expects to be current; start() leaves tab 0.
    int last = 0;
    // Click passes the previous tab, and the handler reads the new one from SSTab1. Example: going
    // from tab 3 to tab 0 records previous 3 and tab 0.
    QObject::connect(f.SSTab1, &platform::SSTab::Click, &f, [&](int previous) {
        const int tab = f.SSTab1->Tab();
        seen.append({previous, tab, tabControls(f, tab)[0]->isVisible(), !tabControls(f, previous)[0]->isVisible()});
    });
    for (int tab : tabs) {
        const qsizetype clicks = seen.size();
        // Clicks the centre of the tab's rectangle on the bar, as a user would.
        QTest::mouseClick(f.SSTab1->tabBar(), Qt::LeftButton, {}, f.SSTab1->tabBar()->tabRect(tab).center());
        QCOMPARE(f.SSTab1->Tab(), tab);
        // The status text follows the tab index, so tab 3 shows kStatusTexts[3].
        QCOMPARE(f.StatusBar1->Panels(1)->text(), texts::kStatusTexts[static_cast<std::size_t>(tab)]);
        checkOnlyTabVisible(f, tab);
        // A click on the current tab is no change, so no Click may follow.
        if (tab == last) {
            QCOMPARE(seen.size(), clicks); // nothing changed, nothing raised
            continue;
        }
        // A real change raises exactly one Click, carrying the tab that was left.
        QCOMPARE(seen.size(), clicks + 1);
        QCOMPARE(seen.last().previous, last);
        QCOMPARE(seen.last().tab, tab);
        QVERIFY(seen.last().newShown);
        QVERIFY(seen.last().oldHidden);
        last = tab;
    }
}

// A tab change rewrites panel 1 only; text put into panel 2 must survive it.
void TestForm1::tabChangeKeepsPanel2()
{
    Session s;
    s.start();
    Form1 &f = *s.form;
    f.StatusBar1->Panels(2)->setText(QStringLiteral("FormTop"));
    // A change made in code updates the status panel just as a mouse click does.
    f.SSTab1->selectTab(3);
    QCOMPARE(f.StatusBar1->Panels(2)->text(), QStringLiteral("FormTop"));
    QCOMPARE(f.StatusBar1->Panels(1)->text(), QStringLiteral("JIS 40,63k 15A～400A [JIS B 2210(1984)]"));
}

// Five ways to end; each must end the session exactly once.
void TestForm1::ending_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("button") << "button";
    QTest::newRow("Esc, tabs focused") << "esc";
    // Escape must also end the session when the focus is on a drawing, not only when it is on the
    // tab bar.
    QTest::newRow("Esc, on tab 4 with a drawing focused") << "esc-picture";
    QTest::newRow("File > Quit") << "quit";
    QTest::newRow("close box") << "close";
}

void TestForm1::ending()
{
    QFETCH(QString, way);
    Session s;
    s.start();
    Form1 &f = *s.form;
    QVERIFY(QTest::qWaitForWindowActive(&f));
    if (way == "button") {
        QTest::mouseClick(f.Command2, Qt::LeftButton);
    } else if (way == "esc") {
        QTest::keyClick(f.SSTab1->tabBar(), Qt::Key_Escape);
    } else if (way == "esc-picture") {
        // Picture4 can take focus only once its tab is shown, so tab 4 is selected first.
        f.SSTab1->selectTab(4);
        f.Picture4->setFocus();
        QVERIFY(f.Picture4->hasFocus());
        QTest::keyClick(f.Picture4, Qt::Key_Escape);
    } else if (way == "quit") {
        f.Quit->trigger();
    } else {
        f.close();
    }
    // Exactly one end: a path that ended the session twice would count 2 and fail here.
    QCOMPARE(s.ends, 1);
}

void TestForm1::databaseName_data()
{
    // An empty directory makes Session use a temporary one.
    QTest::addColumn<QString>("directory"); // empty: a temporary one
    QTest::addColumn<QString>("name");      // "<dir>" stands for it
    // "<dir>" is replaced by the current path at load time.
    QTest::newRow("temporary directory") << QString() << "<dir>/vorlan.mdb";
    // From "/" the name is the directory, a "/" and the file name joined without normalizing, so
    // it starts with two slashes.
    QTest::newRow("root: two separators, unchanged") << "/" << "//vorlan.mdb";
}

void TestForm1::databaseName()
{
    QFETCH(QString, directory);
    QFETCH(QString, name);
    Session s(directory);
    // Calls Form_Load directly rather than start(); the name is fixed from the current directory
    // at this point.
    s.form->Form_Load();
    QCOMPARE(s.form->Data1->DatabaseName(), QString(name).replace(QStringLiteral("<dir>"), QDir::currentPath()));
    // Changing directory later changes nothing.
    QDir::setCurrent(QDir::tempPath());
    QCOMPARE(s.form->Data1->DatabaseName(), QString(name).replace(QStringLiteral("<dir>"), s.directory));
}

// Each row makes the current folder unknowable in its own way. `cause` and the system's errno text
// must both appear in the single message.
void TestForm1::noCurrentFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("cause"); // our words
    QTest::addColumn<int>("error");     // the system's reason
    // The process stays inside a directory that has been deleted.
    QTest::newRow("removed after the start") << "removed" << "フォルダーが削除されています" << ENOENT;
    // The process sits in a directory nested deeper than PATH_MAX.
    QTest::newRow("longer than a path may be") << "deep" << "フォルダーのパスが長すぎます" << ENAMETOOLONG;
}

void TestForm1::noCurrentFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, cause);
    QFETCH(int, error);
    Session s;
    QStringList read;
    // This reader records every path it is asked for and returns an empty table, so any attempt to
    // read shows up in `read`.
    s.form->Data1->setReader([&](const QString &path, const QString &) {
        read << path;
        return platform::TableData{};
    });
    // Made and entered step by step: the whole path is too long for one call.
    const QByteArray step(200, 'd');
    int depth = 0;
    if (folder == "removed") {
        // Creates the folder, enters it and removes it from its parent, leaving the process inside
        // a folder that no longer exists.
        QVERIFY(::mkdir("removed", 0700) == 0 && ::chdir("removed") == 0 && ::rmdir("../removed") == 0);
    } else {
        // Nests until depth × 201 exceeds PATH_MAX. With PATH_MAX at 4096, as on Linux, this stops
        // after 21 levels, 4221 characters below the starting folder.
        for (; depth * (step.size() + 1) <= PATH_MAX; ++depth)
            QVERIFY(::mkdir(step.constData(), 0700) == 0 && ::chdir(step.constData()) == 0);
    }
    // Starts the window while the current folder is in that state.
    s.form->start();
    // Climbs back up, removing each level on the way. For "removed" depth stays 0 and nothing
    // runs.
    for (; depth > 0; --depth)
        QVERIFY(::chdir("..") == 0 && ::rmdir(step.constData()) == 0);

    QCOMPARE(read, QStringList()); // no file anywhere was read
    QVERIFY(!s.form->Data1->isReading());
    // No database name is stored when the folder is unknown.
    QCOMPARE(s.form->Data1->DatabaseName(), QString());
    // Exactly one message is raised, not one per attempt.
    QCOMPARE(s.messages.size(), 1);
    const QString &message = s.messages[0];
    QVERIFY2(message.startsWith(QStringLiteral("現在のフォルダーを特定できないため、データベース vorlan.mdb を読み込みませんでした。")),
             qPrintable(message));
    QVERIFY2(message.contains(cause), qPrintable(message));
    // The errno text is decoded from the local 8-bit encoding, as the code under test is expected
    // to do.
    QVERIFY2(message.contains(QString::fromLocal8Bit(std::strerror(error))), qPrintable(message));
    QVERIFY2(!message.contains(QLatin1Char('/')), qPrintable(message)); // names no path
    // The window works all the same.
    s.form->SSTab1->selectTab(2);
    QCOMPARE(s.form->StatusBar1->Panels(1)->text(), texts::kStatusTexts[2]);
    QVERIFY(QTest::qWaitForWindowActive(s.form.get()));
    QTest::keyClick(s.form->SSTab1->tabBar(), Qt::Key_Escape);
    QCOMPARE(s.ends, 1);
}

// Positions and sizes in pixels. Each is measured from the client area, or from Picture1's client
// for the value box.
void TestForm1::layoutInPixels_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("rect"); // in the client area, or in its drawing for value boxes
    // 505 for the tabs plus 21 for the status bar makes the client height of 526 checked below.
    QTest::newRow("tab control") << "SSTab1" << QRect(0, 0, 469, 505);
    QTest::newRow("status bar") << "StatusBar1" << QRect(0, 505, 471, 21);
    // The data control, the end button and both boxes share the row at y 476.
    QTest::newRow("data control") << "Data1" << QRect(264, 476, 201, 25);
    QTest::newRow("end button") << "Command2" << QRect(192, 476, 53, 25);
    // These two rows are measured on Label1[2] and Label2[4].
    QTest::newRow("A box") << "Label1" << QRect(8, 476, 81, 25);
    QTest::newRow("B box") << "Label2" << QRect(92, 476, 81, 25);
    QTest::newRow("drawing box") << "Picture1" << QRect(4, 24, 461, 449);
    // Over picture pixels x 181-225, y 68-87 of the drawing.
    QTest::newRow("Da box of tab 0") << "Label8" << QRect(181, 68, 45, 20);
}

// Compares each control's rectangle, and for some controls the font size or panel widths as well.
void TestForm1::layoutInPixels()
{
    QFETCH(QString, control);
    QFETCH(QRect, rect);
    Session s;
    Form1 &f = *s.form;
    // The client area is 471 by 526 pixels.
    QCOMPARE(f.clientArea()->size(), QSize(471, 526));
    QWidget *w = nullptr;
    QWidget *origin = f.clientArea();
    if (control == "SSTab1") w = f.SSTab1;
    if (control == "StatusBar1") w = f.StatusBar1;
    if (control == "Data1") w = f.Data1;
    if (control == "Command2") w = f.Command2;
    if (control == "Label1") w = f.Label1[2];
    if (control == "Label2") w = f.Label2[4];
    if (control == "Picture1") w = f.Picture1;
    // The value box for 8 is measured within the drawing's client rather than within the client
    // area.
    if (control == "Label8") {
        w = f.valueBox(8);
        origin = f.Picture1->client();
    }
    QVERIFY(w);
    // Both points are mapped to the window and then subtracted, so the offsets of the parents
    // between them cancel out.
    QCOMPARE(QRect(w->mapTo(f.window(), QPoint(0, 0)) - origin->mapTo(f.window(), QPoint(0, 0)), w->size()), rect);
    if (control == "Label1" || control == "Label2")
        QCOMPARE(w->font().pixelSize(), 19); // 14.25 points
    if (control == "Label8")
        QCOMPARE(w->font().pixelSize(), 16); // 12 points
    if (control == "StatusBar1") {
        // The two panels take 388 + 80 = 468 of the bar's 471 pixels.
        QCOMPARE(f.StatusBar1->Panels(1)->width(), 388);
        QCOMPARE(f.StatusBar1->Panels(2)->width(), 80);
    }
}

// With no file to read, every box keeps its stored caption and the data control has no current
// row.
void TestForm1::boxesShowStoredCaptionsWithoutDatabase()
{
    Session s; // an empty directory: no vorlan.mdb
    s.start();
    Form1 &f = *s.form;
    // One message only, about the database that could not be read.
    QCOMPARE(s.messages.size(), 1);
    for (int tab = 0; tab < 5; ++tab) {
        QCOMPARE(f.Label1[tab]->text(), QStringLiteral("A"));
        QCOMPARE(f.Label2[tab]->text(), QStringLiteral("B"));
    }
    QCOMPARE(f.valueBox(8)->text(), QStringLiteral("Da"));
    QCOMPARE(f.valueBox(7)->text(), QStringLiteral("H"));
    QCOMPARE(f.valueBox(50)->text(), QStringLiteral("M"));
    // With no rows, AbsolutePosition is -1.
    QCOMPARE(f.Data1->AbsolutePosition(), -1);
    // The buttons do nothing without rows.
    QTest::mouseClick(f.Data1->button(platform::DataControl::Next), Qt::LeftButton);
    QCOMPARE(f.Label1[0]->text(), QStringLiteral("A"));
}

// Walks the Tab key from the tab bar, which holds the focus after start.
void TestForm1::keyboardFocusOrder()
{
    Session s;
    s.start();
    Form1 &f = *s.form;
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QVERIFY(f.SSTab1->tabBar()->hasFocus());
    // On tab 0: the tabs, Picture1, then Command2 (Picture2 is hidden).
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.Picture1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.Command2);
}

// QTEST_MAIN builds a full QApplication, which the widgets need.
QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
