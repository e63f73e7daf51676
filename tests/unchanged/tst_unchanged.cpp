// The database is only ever read. A copy of the bundled vorlan.mdb goes
// through a whole session in the main window: every row on every tab, both
// ways; always on top on and off; the About dialog opened and closed; then
// the window ends in one of its four ways. Afterwards the file's bytes and
// its modification time are those of before.
#include "about/form2.h"
#include "form1.h"
#include "tests/support/readwait.h"

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <sys/stat.h>
#include <utime.h>

namespace {

struct FileState {
    QByteArray hash;
    qint64 mtimeSec = -1, mtimeNsec = -1;
    bool operator==(const FileState &) const = default;
};

FileState fileState(const QString &path)
{
    FileState s;
    QFile f(path);
    if (f.open(QIODevice::ReadOnly))
        s.hash = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        s.mtimeSec = st.st_mtim.tv_sec;
        s.mtimeNsec = st.st_mtim.tv_nsec;
    }
    return s;
}

// Closes whatever dialog the window opens (modal or not) until stopped: the
// About dialog by its own button, any other by rejecting it.
class DialogCloser : public QObject {
public:
    DialogCloser()
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible()) {
                    ++closed;
                    if (auto *about = qobject_cast<about::Form2 *>(d))
                        QTest::mouseClick(about->Command1, Qt::LeftButton);
                    else
                        d->reject();
                }
        });
        timer_.start(20);
    }
    int closed = 0;

private:
    QTimer timer_;
};

} // namespace

class TestUnchanged : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void session_data();
    void session();

private:
    QTemporaryDir dir_;
    QString path_;
};

void TestUnchanged::initTestCase()
{
    QVERIFY(dir_.isValid());
    path_ = dir_.filePath(QStringLiteral("vorlan.mdb"));
    QVERIFY(QFile::copy(QStringLiteral(VORLAN_MDB), path_));
    // An old, round time: any write would move it.
    const utimbuf old{978307200, 978307200}; // 2001-01-01
    QCOMPARE(::utime(QFile::encodeName(path_).constData(), &old), 0);
    QVERIFY(QDir::setCurrent(dir_.path()));
}

void TestUnchanged::session_data()
{
    QTest::addColumn<QString>("ending");
    for (const char *e : {"button", "Esc", "File menu", "close box"})
        QTest::newRow(e) << QString::fromLatin1(e);
}

void TestUnchanged::session()
{
    QFETCH(QString, ending);
    const FileState before = fileState(path_);
    QCOMPARE(before.mtimeSec, qint64(978307200));
    QCOMPARE(fileState(QStringLiteral(VORLAN_MDB)).hash, before.hash);

    viewer::Form1 form;
    int ends = 0;
    form.endProgram = [&] { ++ends; };
    QStringList reports;
    form.Data1->setReporter([&](QWidget *, const QString &m) { reports << m; });
    form.start();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(waitForReading(*form.Data1));
    QVERIFY2(reports.isEmpty(), qPrintable(reports.join(QLatin1Char('\n'))));
    QCOMPARE(form.Data1->DatabaseName(), path_);

    const int rows = form.Data1->RecordCount();
    QVERIFY(rows > 1);
    auto click = [&](platform::DataControl::Button b) { QTest::mouseClick(form.Data1->button(b), Qt::LeftButton); };
    for (int tab = 0; tab < form.SSTab1->Tabs(); ++tab) {
        form.SSTab1->selectTab(tab);
        QCOMPARE(form.SSTab1->Tab(), tab);
        click(platform::DataControl::First);
        for (int row = 0; row < rows; ++row) {
            QCOMPARE(form.Data1->AbsolutePosition(), row);
            QCOMPARE(form.Label1[tab]->text(), form.Data1->value(QStringLiteral("A")));
            click(platform::DataControl::Next);
        }
        QCOMPARE(form.Data1->AbsolutePosition(), rows - 1);
        for (int row = rows - 1; row > 0; --row)
            click(platform::DataControl::Previous);
        QCOMPARE(form.Data1->AbsolutePosition(), 0);
        click(platform::DataControl::Last);
        QCOMPARE(form.Data1->AbsolutePosition(), rows - 1);
    }

    form.FormTop_ON->trigger();
    QVERIFY(form.FormTop_ON->isChecked());
    form.FormTop_OFF->trigger();
    QVERIFY(form.FormTop_OFF->isChecked());
    {
        DialogCloser closer;
        form.About->trigger(); // returns once the dialog is closed
        QCOMPARE(closer.closed, 1);
    }
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    // Keys go to the active window, as the window manager makes it again.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(form.isVisible());
    QCOMPARE(ends, 0);

    if (ending == QLatin1String("button"))
        QTest::mouseClick(form.Command2, Qt::LeftButton);
    else if (ending == QLatin1String("Esc"))
        QTest::keyClick(form.SSTab1, Qt::Key_Escape);
    else if (ending == QLatin1String("File menu"))
        form.Quit->trigger();
    else
        form.close();
    QCOMPARE(ends, 1);

    QCOMPARE(fileState(path_), before);
}

QTEST_MAIN(TestUnchanged)
#include "tst_unchanged.moc"
