// SetFormTop against a recording window-order call, and the window-order
// call itself against real (offscreen) top-level widgets.
#include "platform/setwindowpos.h"
#include "viewer/formtop.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <array>
#include <vector>

namespace {

// Tests FormTop::SetFormTop and the window-order call behind it. The recorder stands in for that
// call through platform::setSetWindowPosFunction: it stores the seven arguments of each call and
// returns recordedResult, and cleanup puts back the real function and empties calls after every
// test. With the recorder, mode 1 must make one call with insert-after -1, mode 0 one with -2,
// each with flags 0x43 and zero place and size; the other modes tried make no call and return 0.
// The remaining tests drive platform::SetWindowPos on real offscreen widgets and check topmost
// state, outer geometry and visibility.
struct Call {
    std::array<std::int32_t, 7> args;
};

// One entry per recorder call, in call order; cleanup clears it, so each test starts from empty.
std::vector<Call> calls;
// cleanup does not reset this, so each test that expects a call sets it first.
std::int32_t recordedResult = 0;

// Same seven-argument shape as the window-order call it replaces.
std::int32_t recorder(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                      std::int32_t e, std::int32_t f, std::int32_t g)
{
    calls.push_back({{a, b, c, d, e, f, g}});
    return recordedResult;
}

} // namespace

class TestSetFormTop : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        platform::setSetWindowPosFunction(nullptr);
        calls.clear();
    }

    // When the call is made, SetFormTop returns the window result unchanged: mode 1 with 12345
    // gives 12345, not 1.
    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("windowResult");
        QTest::addColumn<bool>("called");
        QTest::addColumn<int>("insertAfter");
        QTest::addColumn<int>("result");

        QTest::newRow("0 succeeds") << 0 << 1 << true << -2 << 1;
        QTest::newRow("0 fails") << 0 << 0 << true << -2 << 0;
        QTest::newRow("1 succeeds") << 1 << 1 << true << -1 << 1;
        QTest::newRow("1 other non-zero") << 1 << 12345 << true << -1 << 12345;
        QTest::newRow("1 fails") << 1 << 0 << true << -1 << 0;
        QTest::newRow("2") << 2 << 1 << false << 0 << 0;
        QTest::newRow("-1") << -1 << 1 << false << 0 << 0;
        QTest::newRow("32767") << 32767 << 1 << false << 0 << 0;
        QTest::newRow("-32768") << -32768 << 1 << false << 0 << 0;
    }

    void modes()
    {
        QFETCH(int, mode);
        QFETCH(int, windowResult);
        QFETCH(bool, called);
        QFETCH(int, insertAfter);
        QFETCH(int, result);

        QWidget form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Read after the window is exposed, so it is the handle SetFormTop passes on.
        const auto handle = static_cast<std::int32_t>(form.winId());

        platform::setSetWindowPosFunction(&recorder);
        recordedResult = windowResult;
        const std::int16_t m = static_cast<std::int16_t>(mode);
        QCOMPARE(FormTop::SetFormTop(form, m), result);
        // After the call, the mode variable still holds the value it had before.
        QCOMPARE(m, static_cast<std::int16_t>(mode));

        // Modes other than 0 and 1 must leave no record at all.
        if (!called) {
            QVERIFY(calls.empty());
            return;
        }
        QCOMPARE(calls.size(), std::size_t(1));
        // The form's handle, the insert-after value, four zeros for place and size, then flags
        // 0x43.
        const std::array<std::int32_t, 7> want = {handle, insertAfter, 0, 0, 0, 0, 0x43};
        QCOMPARE(calls[0].args, want);
    }

    // The handle is asked for before the mode is looked at: even a mode that
    // changes nothing gives a form that had no native window one.
    void handleReadForEveryMode()
    {
        QWidget form;
        // No native window exists yet; SetFormTop creates one even when mode 2 makes no call.
        QCOMPARE(form.internalWinId(), WId(0));
        platform::setSetWindowPosFunction(&recorder);
        const std::int16_t mode = 2;
        QCOMPARE(FormTop::SetFormTop(form, mode), 0);
        QVERIFY(form.internalWinId() != 0);
        QVERIFY(calls.empty());
    }

    // Called again in the same mode, the call is made again.
    void repeatedCallsAreMade()
    {
        QWidget form;
        platform::setSetWindowPosFunction(&recorder);
        recordedResult = 1;
        const std::int16_t on = 1, off = 0;
        FormTop::SetFormTop(form, on);
        FormTop::SetFormTop(form, on);
        FormTop::SetFormTop(form, off);
        FormTop::SetFormTop(form, off);
        QCOMPARE(calls.size(), std::size_t(4));
        QCOMPARE(calls[1].args[1], -1);
        // The second call in each mode is recorded too, with the same insert-after value as the
        // first.
        QCOMPARE(calls[3].args[1], -2);
    }

    // Through to the window: topmost on and off, in place, keeping place,
    // size, visibility and the native window.
    void topmostOnRealWindow()
    {
        QWidget form;
        form.setGeometry(100, 120, 300, 200);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QWindow *native = form.windowHandle();
        const WId id = form.winId();
        const QRect before = form.geometry();

        const std::int16_t on = 1, off = 0, other = 2;
        // Each step binds a reference to one of the named modes above; mode 2 returns 0 and keeps
        // whatever topmost state the previous step left.
        const struct {
            const std::int16_t &mode;
            bool topmost;
            bool nonZero;
        } steps[] = {
            {on, true, true}, {on, true, true}, {other, true, false},
            {off, false, true}, {off, false, true}, {other, false, false},
        };
        for (const auto &s : steps) {
            const std::int32_t r = FormTop::SetFormTop(form, s.mode);
            QCOMPARE(r != 0, s.nonZero);
            QCOMPARE(platform::isTopmost(&form), s.topmost);
            // The topmost state shows in the widget's own flags as well as in the window system.
            QCOMPARE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint), s.topmost);
            QCOMPARE(form.geometry(), before);
            QVERIFY(form.isVisible());
            // The same QWindow and id prove the change did not recreate the native window.
            QCOMPARE(form.windowHandle(), native);
            QCOMPARE(form.winId(), id);
        }
    }

    void windowPosition_data()
    {
        QTest::addColumn<int>("insertAfter");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("topmost");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("visible");

        // Outer place and size, frame included.
        const QRect start(50, 60, 200, 100);
        QTest::newRow("topmost, keep place") << -1 << 0x43 << 1 << true << start << true;
        QTest::newRow("not topmost") << -2 << 0x43 << 1 << false << start << true;
        // Going by these rows, 0x41 moves the window to 10,20 and keeps its size, and 0x42 sizes
        // it to 30 by 40 and keeps its place.
        QTest::newRow("topmost, move") << -1 << 0x41 << 1 << true << QRect(10, 20, 200, 100) << true;
        QTest::newRow("size only") << 0 << 0x42 << 1 << false << QRect(50, 60, 30, 40) << true;
        QTest::newRow("no z-order, any value") << 99 << 0x07 << 1 << false << start << true;
        QTest::newRow("hide") << 0 << 0x83 << 1 << false << start << false;
        // An insert-after value that is neither -1 nor -2, with 0x43, returns 0 and leaves the
        // window unchanged.
        QTest::newRow("unknown insert-after") << 99 << 0x43 << 0 << false << start << true;
    }

    void windowPosition()
    {
        QFETCH(int, insertAfter);
        QFETCH(int, flags);
        QFETCH(int, result);
        QFETCH(bool, topmost);
        QFETCH(QRect, geometry);
        QFETCH(bool, visible);

        QWidget w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Frame size is measured first so that the outer rectangle comes out at 200 by 100 at
        // 50,60, which the rows compare against.
        const QSize frame = w.frameGeometry().size() - w.size();
        w.move(50, 60);
        w.resize(QSize(200, 100) - frame);
        const auto handle = platform::windowHandle(&w);
        QCOMPARE(platform::SetWindowPos(handle, insertAfter, 10, 20, 30, 40, flags), result);
        QCOMPARE(platform::isTopmost(&w), topmost);
        QCOMPARE(w.frameGeometry(), geometry);
        QCOMPARE(w.isVisible(), visible);
    }

    void handlesThatNameNoWindow()
    {
        QWidget shown;
        shown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown));
        const auto good = platform::windowHandle(&shown);

        QWidget child(&shown);
        // A native handle that exists but belongs to a child, not a top-level window.
        const auto childHandle = static_cast<std::int32_t>(child.winId()); // native, not top-level

        std::int32_t gone;
        {
            QWidget closed;
            // Taken from a widget destroyed when this block ends, so the handle no longer names a
            // window.
            gone = platform::windowHandle(&closed);
        }
        // Zero, destroyed, child and made-up handles each return 0.
        for (std::int32_t bad : {0, gone, childHandle, good + 100000}) {
            QCOMPARE(platform::SetWindowPos(bad, -1, 0, 0, 0, 0, 0x43), 0);
        }
        // None of the failed calls touched the shown window; the good handle then makes it
        // topmost.
        QVERIFY(!platform::isTopmost(&shown));
        QVERIFY(platform::SetWindowPos(good, -1, 0, 0, 0, 0, 0x43) != 0);
        QVERIFY(platform::isTopmost(&shown));
    }
};

QTEST_MAIN(TestSetFormTop)
#include "tst_setformtop.moc"
