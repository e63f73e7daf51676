// Files from the writer, read back through libmdb's C API.
#include "csvtable.h"
#include "jet4writer.h"
#include "mdbread.h"
#include "roundtripcases.h"
#include "testdb.h"

#include <QTemporaryDir>
#include <QTest>

#include <bit>
#include <cmath>
#include <filesystem>
#include <mdbtools.h>

using jet4::ColumnType;
using jet4::Table;
using jet4::Value;

namespace {

// Builds the expected Tesmarin table from the CSV file and the type-rule file, passing the CSV
// path again as the last argument of tableFromCsv.
Table tesmarinFromCsv()
{
    return jet4::tableFromCsv(jet4::readFile(TESMARIN_CSV), "Tesmarin", jet4::parseTypeRules(jet4::readFile(TESMARIN_TYPES)),
                              TESMARIN_CSV);
}

// Finds a round-trip case by exact name with a linear scan and returns a reference into
// roundTripCases(); an unknown name throws std::runtime_error, so a renamed case makes the calling
// test fail instead of comparing against nothing.
const Table &caseNamed(const std::string &name)
{
    for (const auto &c : roundTripCases())
        if (c.name == name) return c.table;
    throw std::runtime_error("no case " + name);
}

// Maps the writer's column types to the libmdb type codes that LibmdbTable columns carry; a value
// outside the three enumerators yields -1.
int mdbType(ColumnType t)
{
    switch (t) {
    case ColumnType::Text: return MDB_TEXT;
    case ColumnType::Long: return MDB_LONGINT;
    case ColumnType::Double: return MDB_DOUBLE;
    }
    return -1;
}

// Renders a Value for failure messages: NULL, a quoted string, an integer, or a double with 17
// significant digits, enough to tell apart two doubles that differ only in their last bit.
QString show(const Value &v)
{
    if (std::holds_alternative<std::monostate>(v)) return "NULL";
    if (const auto *s = std::get_if<std::string>(&v)) return "\"" + QString::fromStdString(*s) + "\"";
    if (const auto *l = std::get_if<std::int32_t>(&v)) return QString::number(*l);
    return QString::number(std::get<double>(v), 'g', 17);
}

// Values match only when they hold the same alternative; doubles are compared by bit pattern, so
// 0.0 and -0.0 differ, while two NaNs with identical bits are equal.
bool sameValue(const Value &a, const Value &b)
{
    if (a.index() != b.index()) return false;
    if (const auto *d = std::get_if<double>(&a)) return std::bit_cast<std::uint64_t>(*d) == std::bit_cast<std::uint64_t>(std::get<double>(b));
    return a == b;
}

// Every column, its type and every row, cell for cell; "" reads as NULL.
void compareTable(const LibmdbTable &got, const Table &want)
{
    // Exactly one user table must be listed, and it must carry the expected table's name.
    QCOMPARE(got.userTables, std::vector<std::string>{want.name});
    QCOMPARE(got.columns.size(), want.columns.size());
    for (std::size_t c = 0; c < want.columns.size(); ++c) {
        QCOMPARE(got.columns[c].name, want.columns[c].name);
        QCOMPARE(got.columns[c].type, mdbType(want.columns[c].type));
    }
    // Both the row count stored in the file and the number of rows libmdb actually returned must
    // equal the expected row count.
    QCOMPARE(got.storedRowCount, unsigned(want.rows.size()));
    QCOMPARE(got.rows.size(), want.rows.size());
    for (std::size_t r = 0; r < want.rows.size(); ++r)
        for (std::size_t c = 0; c < want.columns.size(); ++c) {
            Value expected = want.rows[r][c];
            if (const auto *s = std::get_if<std::string>(&expected); s && s->empty()) expected = std::monostate{};
            // QFAIL stops at the first differing cell; the row is reported 1-based and the column
            // by its name.
            if (!sameValue(got.rows[r][c], expected))
                QFAIL(qPrintable(QString("row %1, column %2: %3, expected %4")
                                     .arg(r + 1).arg(QString::fromStdString(want.columns[c].name), show(got.rows[r][c]), show(expected))));
        }
}

} // namespace

// Writes databases into dir_, a QTemporaryDir, and reads them back through libmdb; path() turns a
// file name into a path inside that directory.
class TestLibmdb : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::string path(const QString &name) const { return dir_.filePath(name).toStdString(); }

private slots:
    // Reads the prebuilt VORLAN_MDB file through libmdb and compares it cell for cell with the
    // table built from the Tesmarin CSV and its type rules.
    void builtVorlanAgreesWithCsv()
    {
        compareTable(readWithLibmdb(VORLAN_MDB, "Tesmarin"), tesmarinFromCsv());
    }

    // Adds rows only for cases flagged libmdbReadsIt. Each row carries the case's index rather
    // than the table, and roundTrip looks the table up again by that index.
    void roundTrip_data()
    {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < roundTripCases().size(); ++i)
            if (roundTripCases()[i].libmdbReadsIt) QTest::newRow(roundTripCases()[i].name) << int(i);
    }

    // Each case gets its own file, named by its index, so no row overwrites another row's output.
    void roundTrip()
    {
        QFETCH(int, index);
        const Table &table = roundTripCases()[std::size_t(index)].table;
        const auto file = path(QString("case%1.mdb").arg(index));
        jet4::writeDatabase(file, table);
        compareTable(readWithLibmdb(file, table.name), table);
        // Beyond the user table, the catalog must report 2 real indexes, named Id and ParentIdName
        // in that order.
        const auto catalog = catalogIndexes(file);
        QCOMPARE(catalog.real, 2u);
        QCOMPARE(catalog.names, (std::vector<std::string>{"Id", "ParentIdName"}));
    }

    void severalPagesAreUsed()
    {
        // 400 rows of 62 columns cannot share one data page, nor 200 long
        // column names one definition page: the round trips above crossed pages.
        QVERIFY(jet4::buildDatabase(caseNamed("several data pages")).size() > 10 * 4096 + jet4::buildDatabase(caseNamed("one row")).size());
        const auto wide = jet4::buildDatabase(caseNamed("table definition over several pages"));
        int tdefPages = 0;
        // Steps through the image in 4096-byte pages and counts those whose first byte is 0x02; at
        // least 4 + 2 such pages are required.
        for (std::size_t p = 0; p < wide.size(); p += 4096) tdefPages += wide[p] == 0x02;
        QVERIFY(tdefPages >= 4 + 2);
    }

    void testDatabases_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        // The header line is not a data row, so a full table has one row fewer than the CSV has
        // lines.
        const int all = int(testdb::tesmarinCsv().size()) - 1;
        QTest::newRow("Full") << int(testdb::Kind::Full) << "Tesmarin" << 62 << all;
        QTest::newRow("OneRow") << int(testdb::Kind::OneRow) << "Tesmarin" << 62 << 1;
        QTest::newRow("NoRows") << int(testdb::Kind::NoRows) << "Tesmarin" << 62 << 0;
        // OtherTable writes the full data under the name Dimensions; MissingFields drops four
        // columns, 62 to 58; Nulls has 3 rows.
        QTest::newRow("OtherTable") << int(testdb::Kind::OtherTable) << "Dimensions" << 62 << all;
        QTest::newRow("MissingFields") << int(testdb::Kind::MissingFields) << "Tesmarin" << 58 << all;
        QTest::newRow("LongNumbers") << int(testdb::Kind::LongNumbers) << "Tesmarin" << 62 << all;
        QTest::newRow("Nulls") << int(testdb::Kind::Nulls) << "Tesmarin" << 62 << 3;
    }

    void testDatabases()
    {
        QFETCH(int, kind);
        QFETCH(QString, table);
        QFETCH(int, columns);
        QFETCH(int, rows);
        const auto file = path(QString("kind%1.mdb").arg(kind));
        testdb::write(testdb::Kind(kind), file);
        const auto got = readWithLibmdb(file, table.toStdString());
        // Every kind must produce exactly one user table, named as this row expects.
        QCOMPARE(got.userTables, std::vector<std::string>{table.toStdString()});
        QCOMPARE(int(got.columns.size()), columns);
        QCOMPARE(int(got.rows.size()), rows);

        const auto &csv = testdb::tesmarinCsv();
        const Table full = tesmarinFromCsv();
        switch (testdb::Kind(kind)) {
        case testdb::Kind::Full:
            compareTable(got, full);
            break;
        case testdb::Kind::MissingFields:
            // The two dropped columns named Da and P must be absent, and the first column must
            // still be the CSV's first header.
            for (const auto &c : got.columns) QVERIFY(c.name != "Da" && c.name != "P");
            QCOMPARE(got.columns.front().name, csv[0][0]);
            break;
        case testdb::Kind::LongNumbers:
            QCOMPARE(got.columns[2].name, std::string("Da"));
            QCOMPARE(got.columns[2].type, MDB_LONGINT);
            QCOMPARE(got.columns[0].type, MDB_TEXT);
            // Column 2 must be stored as Long, holding the CSV's double rounded by lround (halves
            // away from zero), for example 12.5 giving 13.
            QVERIFY(sameValue(got.rows[0][2], Value(std::int32_t(std::lround(std::get<double>(full.rows[0][2]))))));
            break;
        case testdb::Kind::Nulls:
            // The middle row must be all NULL, while the outer rows carry the first and second CSV
            // rows.
            for (const auto &v : got.rows[1]) QVERIFY(std::holds_alternative<std::monostate>(v));
            QVERIFY(sameValue(got.rows[0][0], full.rows[0][0]));
            QVERIFY(sameValue(got.rows[2][0], full.rows[1][0]));
            break;
        default:
            // Other kinds spot-check the first row's column 2; NoRows has no row to check.
            if (rows > 0) QVERIFY(sameValue(got.rows[0][2], full.rows[0][2]));
            break;
        }
    }

    void tesmarinCsvKeepsCellsAsTheyStand()
    {
        // The CSV reader keeps cells as raw strings: headers "A" through "P", data such as "10A",
        // and an empty cell as an empty string rather than NULL.
        const auto &csv = testdb::tesmarinCsv();
        QCOMPARE(csv[0].size(), std::size_t(62));
        QCOMPARE(csv[0][0], std::string("A"));
        QCOMPARE(csv[0][61], std::string("P"));
        QCOMPARE(csv[1][0], std::string("10A"));
        QCOMPARE(csv[1][5], std::string()); // Db-05k is unknown
    }

    void sameInputSameBytes()
    {
        const Table t = tesmarinFromCsv();
        // Output must be deterministic: two in-memory builds agree, two writes to the same path
        // agree, and both match the bytes of VORLAN_MDB.
        QVERIFY(jet4::buildDatabase(t) == jet4::buildDatabase(t));
        const auto file = path("twice.mdb");
        jet4::writeDatabase(file, t);
        const auto first = jet4::readFile(file);
        jet4::writeDatabase(file, t);
        QVERIFY(first == jet4::readFile(file));
        QCOMPARE(first, jet4::readFile(VORLAN_MDB));
    }

    void failedWriteLeavesNothing()
    {
        namespace fs = std::filesystem;
        // A fresh subdirectory lets the final listing show every file the three failed writes may
        // have left behind.
        const fs::path d(dir_.filePath("failing").toStdString());
        fs::create_directory(d);
        // A table the writer refuses, and a target that cannot be replaced.
        Table bad = oneColumn(ColumnType::Text, {std::string(256, 'x')});
        QVERIFY_THROWS_EXCEPTION(jet4::Error, jet4::writeDatabase((d / "bad.mdb").string(), bad));
        // A non-empty directory at the target path cannot be replaced by a file.
        fs::create_directory(d / "taken.mdb");
        fs::create_directory(d / "taken.mdb" / "inside");
        QVERIFY_THROWS_EXCEPTION(jet4::Error, jet4::writeDatabase((d / "taken.mdb").string(), tesmarinFromCsv()));
        // The target's parent directory does not exist.
        QVERIFY_THROWS_EXCEPTION(jet4::Error, jet4::writeDatabase((d / "no-such-dir" / "x.mdb").string(), tesmarinFromCsv()));
        std::vector<std::string> left;
        for (const auto &e : fs::directory_iterator(d)) left.push_back(e.path().filename().string());
        // Only the directory the test made itself may remain: no partial output and no temporary
        // file from any of the three writes.
        QCOMPARE(left, std::vector<std::string>{"taken.mdb"});
    }

    // Each row's index selects the same-numbered entry of the tables array in
    // rejectsTablesItCannotStore, so the two lists must stay in the same order; the message only
    // has to appear within the error text.
    void rejectsTablesItCannotStore_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty table name") << 0 << "empty name";
        QTest::newRow("catalog name") << 1 << "system catalog";
        QTest::newRow("same column twice, other case") << 2 << "appears twice";
        QTest::newRow("text over 255 characters") << 3 << "longer than 255";
        QTest::newRow("not UTF-8") << 4 << "not valid UTF-8";
        QTest::newRow("value of the wrong type") << 5 << "needs a whole number";
        QTest::newRow("wrong number of cells") << 6 << "2 values for 1 columns";
        QTest::newRow("infinite Double") << 7 << "not a finite number";
        QTest::newRow("over 255 columns") << 8 << "more than 255 columns";
        QTest::newRow("row too long") << 9 << "longer than the 4060 bytes";
        QTest::newRow("more rows than 2 MiB hold") << 10 << "at most 512";
        QTest::newRow("text beginning with U+FEFF") << 11 << "U+FEFF";
        QTest::newRow("column name over 64 characters") << 12 << "longer than 64";
        QTest::newRow("table name in kanji") << 13 << "the character \"部\" (U+90E8) has no sort code";
        QTest::newRow("table name with a Latin-1 letter") << 14 << "the character \"é\" (U+00E9) has no sort code";
        QTest::newRow("table name beyond U+FFFF") << 15 << "the character \"😀\" (U+1F600) has no sort code";
    }

    void rejectsTablesItCannotStore()
    {
        QFETCH(int, index);
        QFETCH(QString, message);
        // Gives ten cells (columns 0, 3, …, 27) 255 characters each, so every cell is within the
        // text limit while the row as a whole exceeds 4060 bytes.
        Table longRows = generated(30, 1, "t");
        for (std::size_t c = 0; c < 30; c += 3) longRows.rows[0][c] = repeat("径", 255);
        const Table tables[] = {
            {"", {{"A", ColumnType::Text}}, {}},
            {"msysobjects", {{"A", ColumnType::Text}}, {}},
            {"T", {{"Name", ColumnType::Text}, {"NAME", ColumnType::Long}}, {}},
            oneColumn(ColumnType::Text, {std::string(256, 'x')}),
            oneColumn(ColumnType::Text, {std::string("a\xff")}),
            oneColumn(ColumnType::Long, {2.5}),
            {"T", {{"A", ColumnType::Text}}, {{std::string("a"), std::string("b")}}},
            oneColumn(ColumnType::Double, {INFINITY}),
            generated(256, 0, "c"),
            longRows,
            generated(62, 5000, "F"),
            oneColumn(ColumnType::Text, {std::string("\uFEFFx")}),
            {"T", {{std::string(65, 'n'), ColumnType::Text}}, {}},
            {"部品表", {{"A", ColumnType::Text}}, {}},
            {"Café", {{"A", ColumnType::Text}}, {}},
            {"a😀", {{"A", ColumnType::Text}}, {}},
        };
        try {
            // Only buildDatabase runs, so no file is written; a missing exception hits QFAIL, and
            // an exception of any other type escapes the catch.
            jet4::buildDatabase(tables[index]);
            QFAIL("no error");
        } catch (const jet4::Error &e) {
            QVERIFY2(QString(e.what()).contains(message), e.what());
        }
    }
};

QTEST_GUILESS_MAIN(TestLibmdb)
#include "tst_libmdb.moc"
