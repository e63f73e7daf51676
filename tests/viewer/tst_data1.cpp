// Data1 over real database files: stepping, the same row on every tab,
// value texts, every kind of bad input, and the file left as it was.
#include "accessfiles.h"
#include "form1.h"
#include "pagelayout.h"
#include "session.h"
#include "testdb.h"
#include "mdbtable.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>
#include <QToolButton>

#include <map>
#include <unistd.h>

using platform::DataControl;
using viewer::Form1;

namespace {

// An empty hash stands for a file that cannot be opened, so a missing file compares equal before
// and after.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the file opened and every byte was written; an empty array writes a zero-length
// file.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The temporary directory is removed on return; only the bytes survive, for tests that change them
// before writing them back.
QByteArray fullDatabase()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.mdb"));
    testdb::write(testdb::Kind::Full, path.toStdString());
    return readAll(path);
}

// What a box of `field` shows on data row `row` (0 = first row): the CSV
// cell, numbers in their shortest form ("1021.0" shows as "1021").
QString csvCell(int row, const QString &field)
{
    const auto &csv = testdb::tesmarinCsv();
    const auto &header = csv.at(0);
    for (std::size_t c = 0; c < header.size(); ++c)
        if (QString::fromStdString(header[c]) == field) {
            // Row 0 of tesmarinCsv is the header, hence row + 1.
            const QString cell = QString::fromStdString(csv.at(static_cast<std::size_t>(row) + 1).at(c));
            // Fields A, B and those starting with Ha- are compared as their raw text even when
            // they parse as numbers; every other cell that parses is rewritten by
            // platform::doubleText.
            const bool text = field == "A" || field == "B" || field.startsWith("Ha-");
            bool number = false;
            const double v = cell.toDouble(&number);
            return number && !text ? QString::fromStdString(platform::doubleText(v)) : cell;
        }
    // A field not in the header yields a marker text that no label shows, so the comparison fails
    // and names the field.
    return QStringLiteral("<no field %1>").arg(field);
}

// A label bound to `field`, with the caption it shows while no row is shown.
struct Bound {
    QLabel *label;
    QString field, caption;
};

// All 82 bound labels with their fields and stored captions.
std::vector<Bound> boundLabels(const Form1 &f)
{
    std::vector<Bound> out;
    // Each of the five tabs carries its own A and B label; the rest are the value boxes of the
    // drawing pages, 72 of them when the total is the 82 that initTestCase checks.
    for (int tab = 0; tab < 5; ++tab) {
        out.push_back({f.Label1[tab], QStringLiteral("A"), QStringLiteral("A")});
        out.push_back({f.Label2[tab], QStringLiteral("B"), QStringLiteral("B")});
    }
    for (const auto &page : viewer::drawingPages())
        for (const auto &v : page.values)
            out.push_back({f.valueBox(v.number), QString::fromUtf8(v.field), QString::fromUtf8(v.caption)});
    return out;
}

// Checks the position first, then every bound label against the CSV cell of that row, naming the
// label and field on a mismatch.
void checkShowsRow(const Form1 &f, int row)
{
    QCOMPARE(f.Data1->AbsolutePosition(), row);
    for (const Bound &b : boundLabels(f))
        QVERIFY2(b.label->text() == csvCell(row, b.field),
                 qPrintable(QStringLiteral("%1 %2: '%3' != '%4'")
                                .arg(b.label->objectName(), b.field, b.label->text(), csvCell(row, b.field))));
}

void click(const Form1 &f, DataControl::Button b) { QTest::mouseClick(f.Data1->button(b), Qt::LeftButton); }

} // namespace

class TestData1 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void stepping_data();
    void stepping();
    void windowWorksWhileReading();
    void everyTabShowsTheSameRow();
    void nullsShowEmptyBoxes();
    void longNumbers();
    void badInput_data();
    void badInput();
    void damagedCopiesOfTheTable();
    void fileUnchangedAfterSession();
};

// A Session with no database started is enough: the labels exist as soon as the window is built.
void TestData1::initTestCase() { QCOMPARE(boundLabels(*Session().form).size(), std::size_t(82)); }

void TestData1::stepping_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("buttons");
    QTest::addColumn<QList<int>>("rows"); // current after each button
    // The number of data rows: the CSV lines less the header.
    const int rows = static_cast<int>(testdb::tesmarinCsv().size()) - 1;
    using B = DataControl::Button;
    // Traced: Next, Next, Previous give 1, 2, 1; Last gives rows - 1 and Next there stays put;
    // Previous gives rows - 2; First gives 0 and Previous there stays at 0.
    QTest::newRow("full table") << int(testdb::Kind::Full)
                                << QList<int>{B::Next, B::Next, B::Previous, B::Last, B::Next, B::Previous, B::First,
                                              B::Previous}
                                << QList<int>{1, 2, 1, rows - 1, rows - 1, rows - 2, 0, 0};
    // With one row every button leaves the position at 0.
    QTest::newRow("one row") << int(testdb::Kind::OneRow)
                             << QList<int>{B::Next, B::Last, B::Previous, B::First} << QList<int>{0, 0, 0, 0};
}

void TestData1::stepping()
{
    QFETCH(int, kind);
    QFETCH(QList<int>, buttons);
    QFETCH(QList<int>, rows);
    Session s;
    testdb::write(static_cast<testdb::Kind>(kind), s.path().toStdString());
    s.start();
    QCOMPARE(s.messages, QStringList());
    checkShowsRow(*s.form, 0);
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        click(*s.form, static_cast<DataControl::Button>(buttons[i]));
        checkShowsRow(*s.form, rows[i]);
    }
}

void TestData1::windowWorksWhileReading()
{
    Session s;
    testdb::write(testdb::Kind::Full, s.path().toStdString());
    Form1 &f = *s.form;
    f.start(); // returns while the reading process runs
    QVERIFY(f.Data1->isReading());
    // The position is -1 while no row has arrived.
    QCOMPARE(f.Data1->AbsolutePosition(), -1);
    f.Data1->MoveNext(); // no rows yet: nothing happens
    // Before any row is shown the label keeps its caption A.
    QCOMPARE(f.Label1[0]->text(), QStringLiteral("A"));
    f.SSTab1->selectTab(3);
    // The status bar text follows the selected tab, not the data, so it is there before reading
    // ends.
    QCOMPARE(f.StatusBar1->Panels(1)->text(), QStringLiteral("JIS 40,63k 15A～400A [JIS B 2210(1984)]"));
    QVERIFY(waitForReading(*f.Data1));
    QCOMPARE(s.messages, QStringList());
    // A tab selected during reading stays selected once the first row arrives.
    QCOMPARE(f.SSTab1->Tab(), 3);
    checkShowsRow(f, 0);
}

void TestData1::everyTabShowsTheSameRow()
{
    Session s;
    testdb::write(testdb::Kind::Full, s.path().toStdString());
    s.start();
    Form1 &f = *s.form;
    f.SSTab1->selectTab(3);
    // Five Next clicks from row 0 land on row 5.
    for (int i = 0; i < 5; ++i)
        click(f, DataControl::Next);
    // Going back to tab 3 and then to the others in mixed order shows that the row does not depend
    // on which tab is shown.
    for (int tab : {3, 0, 4, 1, 2}) {
        f.SSTab1->selectTab(tab);
        QCOMPARE(f.Data1->AbsolutePosition(), 5);
        for (int t = 0; t < 5; ++t) {
            QCOMPARE(f.Label1[t]->text(), csvCell(5, "A"));
            QCOMPARE(f.Label2[t]->text(), csvCell(5, "B"));
        }
    }
    // Every box of one field shows the same value.
    std::map<QString, QString> byField;
    for (const Bound &b : boundLabels(f)) {
        // The first box of each field sets the expected text; every later box of that field must
        // match it.
        auto [it, fresh] = byField.emplace(b.field, b.label->text());
        QCOMPARE(b.label->text(), it->second);
    }
    // Guards against every box being empty, which would make all the comparisons above pass.
    QVERIFY(!byField.at("Da").isEmpty());
}

void TestData1::nullsShowEmptyBoxes()
{
    Session s;
    testdb::write(testdb::Kind::Nulls, s.path().toStdString());
    s.start();
    QCOMPARE(s.messages, QStringList());
    checkShowsRow(*s.form, 0);
    // Row 1 is the all-NULL row that Kind::Nulls puts in.
    click(*s.form, DataControl::Next);
    for (const Bound &b : boundLabels(*s.form))
        QCOMPARE(b.label->text(), QString());
    click(*s.form, DataControl::Next);
    // Row 2 of the database is the second CSV row, so it is compared with csvCell(1, ...).
    QCOMPARE(s.form->Label1[0]->text(), csvCell(1, "A"));
}

void TestData1::longNumbers()
{
    Session s;
    testdb::write(testdb::Kind::LongNumbers, s.path().toStdString());
    s.start();
    QCOMPARE(s.messages, QStringList());
    // asLong rounds 17.8 half away from zero, so the box numbered 8 shows 18 rather than the CSV
    // text.
    QCOMPARE(csvCell(0, "Da"), QStringLiteral("17.8"));
    QCOMPARE(s.form->valueBox(8)->text(), QStringLiteral("18"));
    QCOMPARE(s.form->Label1[0]->text(), csvCell(0, "A"));
}

void TestData1::badInput_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("cause");        // part of the message
    QTest::addColumn<QStringList>("keptFields"); // these keep captions; empty: every box does
    QTest::newRow("no file") << "none" << "ファイルが見つかりません" << QStringList();
    QTest::newRow("a directory of that name") << "dir" << "フォルダー" << QStringList();
    QTest::newRow("unreadable file") << "unreadable" << "読み取れません。\nシステムの説明: Permission denied"
                                     << QStringList();
    QTest::newRow("symbolic link loop")
        << "loop" << "ループしていて、ファイルにたどり着けません。\nシステムの説明: Too many levels of symbolic links"
        << QStringList();
    QTest::newRow("empty file") << "empty" << "空" << QStringList();
    // An empty cause matches any message, so these rows check only that the message names the
    // path.
    QTest::newRow("random bytes") << "random" << "" << QStringList();
    QTest::newRow("truncated Access file") << "truncated" << "" << QStringList();
    QTest::newRow("damaged catalog") << "damaged" << "" << QStringList();
    QTest::newRow("header names Jet 3") << "jet3" << "ファイルが壊れていて読み取れません" << QStringList();
    QTest::newRow("Access 97 file") << "v97" << "テーブル「Tesmarin」がありません" << QStringList();
    QTest::newRow("no table Tesmarin") << "other" << "テーブル「Tesmarin」がありません" << QStringList();
    QTest::newRow("some fields missing") << "missing" << "フィールドがありません"
                                         << QStringList{"Da", "Ha-10k", "Tb-63k", "P"};
    QTest::newRow("no rows") << "norows" << "行がありません" << QStringList();
}

void TestData1::badInput()
{
    QFETCH(QString, setup);
    QFETCH(QString, cause);
    QFETCH(QStringList, keptFields);
    Session s;
    const QString path = s.path();
    if (setup == "dir") {
        QVERIFY(QDir().mkdir(path));
    } else if (setup == "unreadable") {
        if (::geteuid() == 0)
            QSKIP("root reads every file");
        testdb::write(testdb::Kind::Full, path.toStdString());
        QVERIFY(QFile::setPermissions(path, {}));
    } else if (setup == "loop") {
        // The link points at its own name, so opening it never reaches a file.
        QVERIFY(QFile::link(QStringLiteral("vorlan.mdb"), path));
    } else if (setup == "empty") {
        QVERIFY(writeFile(path, {}));
    } else if (setup == "random") {
        QByteArray bytes(64 * 1024, '\0');
        // A fixed seed gives the same 64 KiB on every run.
        QRandomGenerator gen(11);
        for (char &c : bytes)
            c = static_cast<char>(gen.bounded(256));
        QVERIFY(writeFile(path, bytes));
    } else if (setup == "truncated") {
        // Only the first three 4096-byte pages are kept.
        QVERIFY(writeFile(path, fullDatabase().left(3 * 4096)));
    } else if (setup == "damaged") {
        QByteArray bytes = fullDatabase();
        bytes.replace(2 * 4096, 512, QByteArray(512, '\xff')); // the catalog's table definition
        QVERIFY(writeFile(path, bytes));
    } else if (setup == "jet3") {
        QByteArray bytes = fullDatabase();
        bytes[0x14] = 0; // Jet 3, the engine of Access 97
        QVERIFY(writeFile(path, bytes));
    } else if (setup == "v97") {
        SKIP_WITHOUT_ACCESS_FILES();
        QVERIFY(QFile::copy(accessfiles::path("testV1997.mdb"), path));
    } else if (setup == "other") {
        testdb::write(testdb::Kind::OtherTable, path.toStdString());
    } else if (setup == "missing") {
        testdb::write(testdb::Kind::MissingFields, path.toStdString());
    } else if (setup == "norows") {
        testdb::write(testdb::Kind::NoRows, path.toStdString());
    }
    // Taken before start, so any write during the session shows as a changed hash at the end.
    const QByteArray before = fileHash(path);

    QElapsedTimer clock;
    clock.start();
    s.start();
    // s.start waits up to 15000 ms through waitForReading; bad input must be reported well before
    // that.
    QVERIFY(clock.elapsed() < 8000);
    Form1 &f = *s.form;
    QVERIFY(f.isVisible());
    // Exactly one message, naming the path, the cause and each missing field.
    QCOMPARE(s.messages.size(), 1);
    QVERIFY2(s.messages[0].contains(path), qPrintable(s.messages[0]));
    QVERIFY2(s.messages[0].contains(cause), qPrintable(s.messages[0]));
    for (const QString &field : keptFields)
        QVERIFY2(s.messages[0].contains(field), qPrintable(s.messages[0]));
    for (const Bound &b : boundLabels(f)) {
        // With no keptFields every box keeps its caption; otherwise only the boxes of the missing
        // fields do, and the others show row 0.
        const bool kept = keptFields.isEmpty() || keptFields.contains(b.field);
        QCOMPARE(b.label->text(), kept ? b.caption : csvCell(0, b.field));
    }
    // The window works all the same.
    QCOMPARE(f.Data1->AbsolutePosition(), keptFields.isEmpty() ? -1 : 0);
    // Last is clicked with no rows or with row 0 shown; afterwards tabs still switch and Escape
    // ends the program once.
    click(f, DataControl::Last);
    f.SSTab1->selectTab(4);
    QCOMPARE(f.StatusBar1->Panels(1)->text(), QStringLiteral("JIS ｴﾙﾎﾞ･ﾁｰ 10A～1000A [JIS B 2313(1991)]"));
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QTest::keyClick(&f, Qt::Key_Escape);
    QCOMPARE(s.ends, 1);
    // No second message appears after the clicks.
    QCOMPARE(s.messages.size(), 1);
    QCOMPARE(fileHash(path), before);
}

void TestData1::damagedCopiesOfTheTable()
{
    const QByteArray original = fullDatabase();
    // Twelve fixed seeds, each changing four random bytes, which may land anywhere or repeat a
    // byte's value, so a copy may still read whole: zero or one message is allowed.
    for (quint32 seed = 1; seed <= 12; ++seed) {
        Session s;
        QByteArray bytes = original;
        QRandomGenerator gen(seed);
        for (int i = 0; i < 4; ++i)
            bytes[gen.bounded(bytes.size())] = static_cast<char>(gen.bounded(256));
        QVERIFY(writeFile(s.path(), bytes));
        // A 1500 ms deadline keeps each start under the 4000 ms limit even when the reading does
        // not finish.
        s.form->Data1->setReadDeadline(1500);
        QElapsedTimer clock;
        clock.start();
        s.start();
        QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(seed)));
        QVERIFY(s.messages.size() <= 1);
        if (!s.messages.isEmpty())
            QVERIFY(s.messages[0].contains(s.path()));
        s.form->SSTab1->selectTab(2);
        QCOMPARE(s.form->SSTab1->Tab(), 2);
        // The damaged copy on disk must still hold exactly the bytes written.
        QCOMPARE(readAll(s.path()), bytes);
    }
}

void TestData1::fileUnchangedAfterSession()
{
    Session s;
    testdb::write(testdb::Kind::Full, s.path().toStdString());
    // Hash and modification time are taken before the window opens; the form is destroyed before
    // the final checks so that anything it does on destruction is covered too.
    const QByteArray before = fileHash(s.path());
    const QDateTime modified = QFileInfo(s.path()).lastModified();
    s.start();
    for (auto b : {DataControl::Next, DataControl::Last, DataControl::Previous, DataControl::First})
        click(*s.form, b);
    for (int tab : {1, 2, 3, 4, 0})
        s.form->SSTab1->selectTab(tab);
    s.form->Quit->trigger();
    QCOMPARE(s.ends, 1);
    s.form.reset();
    QCOMPARE(fileHash(s.path()), before);
    QCOMPARE(QFileInfo(s.path()).lastModified(), modified);
}

QTEST_MAIN(TestData1)
#include "tst_data1.moc"
