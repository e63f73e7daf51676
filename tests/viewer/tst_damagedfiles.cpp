// Damaged copies of a database the project's own writer made: every copy
// whose damage libmdb would stumble over (rows it drops without a word, page
// chains it follows for ever, pages it never reaches because the file was
// cut) is reported as a damaged file, at once, and never as a shorter table,
// a missing table or a timeout.
#include "mdbtable.h"
#include "tablereader.h"
#include "testdb.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using platform::ReadError;
using platform::TableData;

Q_DECLARE_METATYPE(platform::ReadError)

namespace {

// An answer that takes longer than this counts as waiting for the deadline.
constexpr int kPromptMs = 1000;
constexpr int kDeadlineMs = 5000;

// A Jet 4 file in memory, with just enough of its layout known to damage it on purpose.
class JetBytes {
public:
    static constexpr int kPage = 4096;
    static constexpr quint32 kCatalog = 2;
    QByteArray bytes;

    quint32 u16(qsizetype at) const { return quint8(bytes[at]) | quint32(quint8(bytes[at + 1])) << 8; }
    quint32 u32(qsizetype at) const { return u16(at) | u16(at + 2) << 16; }
    void put16(qsizetype at, quint32 v)
    {
        bytes[at] = char(v);
        bytes[at + 1] = char(v >> 8);
    }
    void put32(qsizetype at, quint32 v)
    {
        put16(at, v & 0xffff);
        put16(at + 2, v >> 16);
    }

    static qsizetype page(quint32 n) { return qsizetype(n) * kPage; }
    quint32 pages() const { return quint32(bytes.size() / kPage); }

    // The definition page of the one user table.
    quint32 userTable() const
    {
        for (quint32 n = 3; n < pages(); ++n)
            if (bytes[page(n)] == 0x02 && bytes[page(n) + 40] == 'N')
                return n;
        return 0;
    }
    QList<quint32> dataPages(quint32 tdef) const
    {
        QList<quint32> out;
        for (quint32 n = 3; n < pages(); ++n)
            if (bytes[page(n)] == 0x01 && u32(page(n) + 4) == tdef)
                out << n;
        return out;
    }

    static qsizetype rowEntry(quint32 pg, int row) { return page(pg) + 14 + 2 * row; }
    qsizetype rowStart(quint32 pg, int row) const { return page(pg) + (u16(rowEntry(pg, row)) & 0x1fff); }
    qsizetype rowEnd(quint32 pg, int row) const { return row == 0 ? page(pg + 1) : rowStart(pg, row - 1); }
    // Place of the n-th variable-length value's offset in a row of `columns` columns (counted from its end).
    static qsizetype varOffset(qsizetype rowEnd, int columns, int n) { return rowEnd - (columns + 7) / 8 - 4 - 2 * n; }

    struct Column {
        QString name;
        int number;
        int varIndex;
        qsizetype descriptor; // place in the file
    };
    // The columns of a one-page table definition.
    QList<Column> columns(quint32 tdef) const
    {
        QList<Column> out;
        const qsizetype base = page(tdef);
        const int count = int(u16(base + 45));
        qsizetype at = base + 63 + 12 * qsizetype(u32(base + 51));
        for (int i = 0; i < count; ++i, at += 25)
            out.append({{}, int(u16(at + 5)), int(u16(at + 7)), at});
        for (Column &c : out) {
            const int len = int(u16(at));
            c.name = QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + at + 2), len / 2);
            at += 2 + len;
        }
        return out;
    }
    Column column(quint32 tdef, const QString &name) const
    {
        for (const Column &c : columns(tdef))
            if (c.name == name)
                return c;
        return {};
    }

    // The catalog row that holds `name` (in UTF-16): its page and row.
    std::pair<quint32, int> catalogRow(const QString &name) const
    {
        const QByteArray text(reinterpret_cast<const char *>(name.utf16()), name.size() * 2);
        for (quint32 pg : dataPages(kCatalog))
            for (int r = 0; r < int(u16(page(pg) + 12)); ++r)
                if (bytes.mid(rowStart(pg, r), rowEnd(pg, r) - rowStart(pg, r)).contains(text))
                    return {pg, r};
        return {0, -1};
    }

    // Gives the catalog row of `name` the property value (LvProp) `value`,
    // written over the bytes of its name, which becomes NULL.
    void setProperties(const QString &name, const QByteArray &value)
    {
        const auto [pg, r] = catalogRow(name);
        const qsizetype start = rowStart(pg, r), end = rowEnd(pg, r);
        const int count = int(u16(start));
        const Column nameCol = column(kCatalog, QStringLiteral("Name"));
        const Column propCol = column(kCatalog, QStringLiteral("LvProp"));
        const quint32 nameAt = u16(varOffset(end, count, nameCol.varIndex));
        Q_ASSERT(u16(varOffset(end, count, nameCol.varIndex + 1)) - nameAt >= quint32(value.size()));
        bytes.replace(start + nameAt, value.size(), value);
        put16(varOffset(end, count, propCol.varIndex), nameAt);
        put16(varOffset(end, count, propCol.varIndex + 1), nameAt + quint32(value.size()));
        const qsizetype nullMask = end - (count + 7) / 8;
        bytes[nullMask + propCol.number / 8] = char(bytes[nullMask + propCol.number / 8] | 1 << propCol.number % 8);
        bytes[nullMask + nameCol.number / 8] = char(bytes[nullMask + nameCol.number / 8] & ~(1 << nameCol.number % 8));
    }

    // The row that a row pointer (page << 8 | row) names.
    qsizetype rowAt(quint32 pageRow) const { return rowStart(pageRow >> 8, int(pageRow & 0xff)); }
    // Sets or clears the bit of page `n` in the usage map of the table defined on `tdef`.
    void markInUsageMap(quint32 tdef, quint32 n, bool used)
    {
        const qsizetype map = rowAt(u32(page(tdef) + 55));
        Q_ASSERT(bytes[map] == 0 && n >= u32(map + 1));
        const quint32 bit = n - u32(map + 1);
        const char mask = char(1 << bit % 8);
        bytes[map + 5 + bit / 8] = char(used ? bytes[map + 5 + bit / 8] | mask : bytes[map + 5 + bit / 8] & ~mask);
    }
};

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char(v >> (8 * i));
    return b;
}

using Damage = std::function<void(JetBytes &)>;

struct DamageCase {
    const char *name;
    Damage damage;
};

// Each with what libmdb made of it before the file's structure was checked.
const QList<DamageCase> &damageCases()
{
    static const QList<DamageCase> cases{
        // 30 rows: libmdb skips a row it cannot place.
        {"row offset outside its page",
         [](JetBytes &f) { f.put16(JetBytes::rowEntry(f.dataPages(f.userTable()).at(1), 1), 5000); }},
        // 30 rows.
        {"row overlapping the row before it",
         [](JetBytes &f) {
             const quint32 pg = f.dataPages(f.userTable()).at(1);
             f.put16(JetBytes::rowEntry(pg, 2), quint32(f.rowStart(pg, 1) - JetBytes::page(pg) + 8));
         }},
        // 30 rows: libmdb drops a row whose value runs past it ("Invalid data location").
        {"value running past its row",
         [](JetBytes &f) {
             const quint32 pg = f.dataPages(f.userTable()).at(0);
             const qsizetype end = f.rowEnd(pg, 3);
             f.put16(JetBytes::varOffset(end, int(f.u16(f.rowStart(pg, 3))), 1), 4000);
         }},
        // 23 rows: the pages the map leaves out are never read.
        {"usage map leaving out a data page",
         [](JetBytes &f) { f.markInUsageMap(f.userTable(), f.dataPages(f.userTable()).at(1), false); }},
        // 23 rows: a page that names another table as its owner is skipped.
        {"data page of another table",
         [](JetBytes &f) { f.put32(JetBytes::page(f.dataPages(f.userTable()).at(2)) + 4, JetBytes::kCatalog); }},
        // All rows, and "reading page N failed".
        {"usage map naming a page beyond the file",
         [](JetBytes &f) { f.markInUsageMap(f.userTable(), f.pages() + 3, true); }},
        // All rows, but the count the table states is not what it holds.
        {"one row more stated than stored",
         [](JetBytes &f) { f.put32(JetBytes::page(f.userTable()) + 16, f.u32(JetBytes::page(f.userTable()) + 16) + 1); }},
        {"one row fewer stated than stored",
         [](JetBytes &f) { f.put32(JetBytes::page(f.userTable()) + 16, f.u32(JetBytes::page(f.userTable()) + 16) - 1); }},
        // Every row, with "" for each value of that column.
        {"column of an unknown type",
         [](JetBytes &f) { f.bytes[f.column(f.userTable(), QStringLiteral("Da")).descriptor] = 0x00; }},
        // Garbled field names, read from the same page again.
        {"table definition going on at itself",
         [](JetBytes &f) { f.put32(JetBytes::page(f.userTable()) + 4, f.userTable()); }},
        {"table definition going on beyond the file",
         [](JetBytes &f) { f.put32(JetBytes::page(f.userTable()) + 4, f.pages() + 1); }},
        // "No table": libmdb finds the name but not the definition.
        {"table definition page of another kind", [](JetBytes &f) { f.bytes[JetBytes::page(f.userTable())] = 0x01; }},
        // "No table": the catalog row that names the table is skipped.
        {"catalog row of the table outside its page",
         [](JetBytes &f) {
             const auto [pg, r] = f.catalogRow(QStringLiteral("Tesmarin"));
             f.put16(JetBytes::rowEntry(pg, r), 6000);
         }},
        {"catalog row of the table with a value running past it",
         [](JetBytes &f) {
             const auto [pg, r] = f.catalogRow(QStringLiteral("Tesmarin"));
             const qsizetype end = f.rowEnd(pg, r);
             f.put16(JetBytes::varOffset(end, int(f.u16(f.rowStart(pg, r))), 1), 4000);
         }},
        // "No table": every row's type is read from outside its null mask.
        {"catalog column numbered beyond the catalog's columns",
         [](JetBytes &f) {
             const qsizetype at = f.column(JetBytes::kCatalog, QStringLiteral("Type")).descriptor + 5;
             f.put16(at, 109);
         }},
        // Endless: a property record of length 0 keeps libmdb in place.
        {"catalog property record of length 0",
         [](JetBytes &f) {
             const QByteArray blob = QByteArray("MR2\0", 4) + le32(0) + QByteArray("\x80\0", 2);
             f.setProperties(QStringLiteral("MSysObjects"), le32(0x80000000u | quint32(blob.size())) +
                                                                QByteArray(8, '\0') + blob);
         }},
        // Endless: a chain of long-value pages that returns to where it began.
        {"catalog property chain returning to itself",
         [](JetBytes &f) {
             const quint32 row = f.u32(JetBytes::page(JetBytes::kCatalog) + 59); // the catalog's free-space map
             f.put32(f.rowAt(row), row);
             f.setProperties(QStringLiteral("MSysObjects"), le32(1000) + le32(row) + le32(0));
         }},
    };
    return cases;
}

QByteArray writerFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.mdb"));
    testdb::write(testdb::Kind::Full, path.toStdString());
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Reads `bytes` as the program does, through the reading process under its
// deadline, and in this process: both must report a damaged file, at once.
void expectDamaged(const QByteArray &bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vorlan.mdb"));
    QVERIFY(writeFile(path, bytes));
    QElapsedTimer clock;
    clock.start();
    const TableData isolated = platform::readTableIsolated(path, QStringLiteral("Tesmarin"), kDeadlineMs);
    const qint64 ms = clock.elapsed();
    QCOMPARE(isolated.error, ReadError::Damaged);
    QVERIFY2(ms < kPromptMs, qPrintable(QStringLiteral("%1 ms").arg(ms)));
    QVERIFY(isolated.rows.empty());
    const TableData direct = platform::readTable(path.toStdString(), "Tesmarin");
    QCOMPARE(direct.error, ReadError::Damaged);
    QVERIFY(!direct.detail.empty());
    QVERIFY(direct.rows.empty());
}

} // namespace

class TestDamagedFiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void damagedCopies_data();
    void damagedCopies();
    void cutCopies_data();
    void cutCopies();

private:
    QByteArray sound_;
};

void TestDamagedFiles::initTestCase()
{
    sound_ = writerFile();
    QVERIFY(sound_.size() > 16 * JetBytes::kPage);
    // The undamaged file reads whole: every row, every field.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vorlan.mdb"));
    QVERIFY(writeFile(path, sound_));
    const TableData t = platform::readTable(path.toStdString(), "Tesmarin");
    QCOMPARE(t.error, ReadError::None);
    QCOMPARE(t.rows.size(), testdb::tesmarinCsv().size() - 1);
    const JetBytes file{sound_};
    QVERIFY(file.dataPages(file.userTable()).size() >= 3); // the cases damage the first three
}

void TestDamagedFiles::damagedCopies_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < damageCases().size(); ++i)
        QTest::newRow(damageCases()[i].name) << i;
}

void TestDamagedFiles::damagedCopies()
{
    QFETCH(int, index);
    JetBytes file{sound_};
    damageCases()[index].damage(file);
    QVERIFY(file.bytes != sound_);
    QCOMPARE(file.bytes.size(), sound_.size());
    expectDamaged(file.bytes);
}

void TestDamagedFiles::cutCopies_data()
{
    QTest::addColumn<qsizetype>("length");
    const qsizetype size = sound_.size();
    QTest::newRow("in the header") << qsizetype(100);
    QTest::newRow("half") << size / 2;
    QTest::newRow("all but one byte") << size - 1;
    // Whole pages, so only what the file refers to shows the cut.
    for (qsizetype pages = 1; pages < size / JetBytes::kPage; ++pages)
        QTest::newRow(qPrintable(QStringLiteral("%1 whole pages").arg(pages))) << pages * JetBytes::kPage;
}

void TestDamagedFiles::cutCopies()
{
    QFETCH(qsizetype, length);
    expectDamaged(sound_.left(length));
}

QTEST_GUILESS_MAIN(TestDamagedFiles)
#include "tst_damagedfiles.moc"
