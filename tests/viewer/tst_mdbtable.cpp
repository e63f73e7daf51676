// Reading a table: value texts, files of our own writer and real Access
// files, bad files, the byte stream between the processes, and the bounded
// helper process.
#include "accessfiles.h"
#include "jet4writer.h"
#include "mdbtable.h"
#include "tableprotocol.h"
#include "tablereader.h"
#include "testdb.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::Cell;
using platform::ReadError;
using platform::TableData;

// These declarations let ReadError and the vectors serve as QTest data columns.
Q_DECLARE_METATYPE(platform::ReadError)
Q_DECLARE_METATYPE(std::vector<std::string>)
Q_DECLARE_METATYPE(std::vector<platform::Row>)

namespace {

// Tables of our own writer, by the names the cases give them.
jet4::Table ownTable(const QString &name)
{
    using jet4::ColumnType;
    using jet4::Value;
    // A default Value is a NULL cell.
    const Value null;
    // Four rows of Text, Long and Double. Row 3 holds INT32_MIN and -1.5e-7, which everyBasicType
    // expects as "-2147483648" and "-0.00000015".
    if (name == "every type") // each type the writer has, with NULLs and extremes
        return {"Table1",
                {{"A", ColumnType::Text}, {"E", ColumnType::Long}, {"F", ColumnType::Double}},
                {{std::string("a"), std::int32_t(0), 0.0},
                 {std::string("abcdefg"), std::int32_t(333333333), 444.555},
                 {null, std::int32_t(INT32_MIN), -1.5e-7},
                 {std::string("10A"), null, null}}};
    // 512 rows. The id is 19 + i, except where i % 200 == 199 (i = 199 and 399), which gives the
    // two NULLs that nullsAndManyRows counts. Row 0 reads 19, "abc", "def"; every later row has
    // "row" in `a`.
    if (name == "nulls and many rows") {
        jet4::Table t{"Table1", {{"id", ColumnType::Long}, {"a", ColumnType::Text}, {"b", ColumnType::Text}}, {}};
        for (std::int32_t i = 0; i < 512; ++i)
            t.rows.push_back({i % 200 == 199 ? null : Value(19 + i), std::string(i ? "row" : "abc"), std::string("def")});
        return t;
    }
    // IDs 1 to 5 in list order; unicodeText reads rows 1 and 4.
    if (name == "unicode") {
        jet4::Table t{"Table", {{"ID", ColumnType::Long}, {"Text", ColumnType::Text}}, {}};
        for (const char *text : {"plain", "ääkkösiä", "ｴﾙﾎﾞ･ﾁｰ", "10A～1000A", "漢字仮名交じり文"})
            t.rows.push_back({std::int32_t(t.rows.size() + 1), std::string(text)});
        return t;
    }
    // An unknown name gives an empty Table.
    return {};
}

// Any name ending in .mdb counts as a supplied real file; the names of ownTable and "Tesmarin"
// have no suffix.
bool isAccessFile(const QString &file) { return file.endsWith(QLatin1String(".mdb")); }

// The path of `file`: a real Access file (call SKIP_WITHOUT_ACCESS_FILES
// first), the bundled table's data ("Tesmarin") or one of ownTable's,
// written into `dir`.
QString filePath(const QTemporaryDir &dir, const QString &file)
{
    if (isAccessFile(file))
        return accessfiles::path(file);
    // Spaces become underscores. A file already written in `dir` is reused, so several calls
    // within one test write it only once.
    const QString path = dir.filePath(QString(file).replace(' ', '_') + ".mdb");
    if (!QFile::exists(path)) {
        if (file == "Tesmarin")
            testdb::write(testdb::Kind::Full, path.toStdString());
        else
            jet4::writeDatabase(path.toStdString(), ownTable(file));
    }
    return path;
}

// Gives an empty array when the file cannot be opened.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives an empty hash when the file cannot be opened, so for a missing file or a directory the
// before and after hashes are both empty and still equal.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// True only if the file opened and every byte was written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Writes a shell script that only its owner can read, write and run; it stands in as the helper
// process.
QString script(const QTemporaryDir &dir, const char *name, const QByteArray &body)
{
    const QString path = dir.filePath(QLatin1String(name));
    writeFile(path, "#!/bin/sh\n" + body + "\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

// Covers the text of each value type, reading real and written files, errors on bad files, the
// encoded stream, and reads run in a separate process.
class TestMdbTable : public QObject {
    Q_OBJECT
private slots:
    void numberTexts_data();
    void numberTexts();
    void currencyTexts_data();
    void currencyTexts();
    void dateTexts_data();
    void dateTexts();
    void everyBasicType_data();
    void everyBasicType();
    void nullsAndManyRows_data();
    void nullsAndManyRows();
    void memoBesideNumbers();
    void unicodeText_data();
    void unicodeText();
    void badFiles_data();
    void badFiles();
    void unreadableFile();
    void readOnlyFileOpensUnchanged();
    void protocolRoundTrip_data();
    void protocolRoundTrip();
    void protocolRejectsEveryTruncation();
    void protocolRejects_data();
    void protocolRejects();
    void isolatedMatchesInProcess_data();
    void isolatedMatchesInProcess();
    void isolatedHelperFaults_data();
    void isolatedHelperFaults();
    void damagedCopiesEndInTime_data();
    void damagedCopiesEndInTime();
};

// `single` routes the value through singleText after a cast to float, and `text` is the expected
// string.
void TestMdbTable::numberTexts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("single");
    QTest::addColumn<QString>("text");
    QTest::newRow("decimal") << 115.4 << false << "115.4";
    QTest::newRow("whole") << 19.0 << false << "19";
    // Negative zero prints as plain "0", without a sign.
    QTest::newRow("negative zero") << -0.0 << false << "0";
    // The shortest text that reads back to the same double; for 0.1 + 0.2 that takes 17
    // significant digits.
    QTest::newRow("shortest exact") << 0.1 + 0.2 << false << "0.30000000000000004";
    // Both small and large magnitudes are written out in full, never with an exponent.
    QTest::newRow("small, no exponent") << 1.5e-7 << false << "0.00000015";
    QTest::newRow("large, no exponent") << 1e21 << false << "1000000000000000000000";
    QTest::newRow("negative") << -2.25 << false << "-2.25";
    // The float is widened to double here. singleText must still show 115.4, not the longer digits
    // of the widened value.
    QTest::newRow("single decimal") << double(115.4f) << true << "115.4";
    QTest::newRow("single whole") << double(2200.0f) << true << "2200";
}

void TestMdbTable::numberTexts()
{
    QFETCH(double, value);
    QFETCH(bool, single);
    QFETCH(QString, text);
    // The cast back to float is exact, because single rows were built from floats.
    const std::string got = single ? platform::singleText(static_cast<float>(value)) : platform::doubleText(value);
    QCOMPARE(QString::fromStdString(got), text);
}

void TestMdbTable::currencyTexts_data()
{
    // The value counts ten-thousandths: 35000 is 3.5000, printed as "3.5"; -12345 is "-1.2345".
    QTest::addColumn<qint64>("value"); // ten-thousandths
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0";
    QTest::newRow("whole") << qint64(10000) << "1";
    QTest::newRow("trailing zeros cut") << qint64(35000) << "3.5";
    QTest::newRow("four places") << qint64(-12345) << "-1.2345";
    QTest::newRow("below one") << qint64(5) << "0.0005";
    // The most negative value, whose magnitude has no positive int64 form, must still print every
    // digit.
    QTest::newRow("smallest") << qint64(LLONG_MIN) << "-922337203685477.5808";
}

void TestMdbTable::currencyTexts()
{
    QFETCH(qint64, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(platform::currencyText(value)), text);
}

void TestMdbTable::dateTexts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // Whole days counted from 1899/12/30; the fraction is the time of day.
    QTest::newRow("day zero") << 0.0 << "1899/12/30";
    QTest::newRow("date only") << 29932.0 << "1981/12/12";
    // 8/24 of a day is 8:00:00; the hour has no leading zero.
    QTest::newRow("with time") << 38751.0 + 8.0 / 24 << "2006/02/03 8:00:00";
    // 86399.9 seconds rounds to 86400, so the date moves to the next day and the zero time is left
    // out.
    QTest::newRow("rounds up to next day") << 38751.0 + 86399.9 / 86400 << "2006/02/04";
    // The whole part -1 gives the day before day zero, and the .5 adds noon to it, rather than
    // counting down from -2.
    QTest::newRow("before day zero") << -1.5 << "1899/12/29 12:00:00";
    // Day 36585 must fall on a leap day, 2000/02/29.
    QTest::newRow("leap day") << 36585.0 << "2000/02/29";
}

void TestMdbTable::dateTexts()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(platform::dateText(value)), text);
}

// Expected field names, and each row as cell texts; std::nullopt marks NULL.
void TestMdbTable::everyBasicType_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<std::vector<std::string>>("fields");
    QTest::addColumn<std::vector<platform::Row>>("rows");
    // Text, Long, Double.
    QTest::newRow("our writer") << "every type" << std::vector<std::string>{"A", "E", "F"}
                                << std::vector<platform::Row>{{"a", "0", "0"},
                                                              {"abcdefg", "333333333", "444.555"},
                                                              {std::nullopt, "-2147483648", "-0.00000015"},
                                                              {"10A", std::nullopt, std::nullopt}};
    // Text, Text, Byte, Integer, Long, Double, Date, Currency, Yes/No.
    QTest::newRow("Access 97 file")
        << "testV1997.mdb" << std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G", "H", "I"}
        << std::vector<platform::Row>{
               {"a", "b", "0", "0", "0", "0", "1981/12/12", "0", "False"},
               {"abcdefg", "hijklmnop", "2", "222", "333333333", "444.555", "1974/09/21", "3.5", "True"},
           };
}

// Reads "Table1" in-process and compares the error code, the field names and every cell text.
void TestMdbTable::everyBasicType()
{
    QFETCH(QString, file);
    QFETCH(std::vector<std::string>, fields);
    QFETCH(std::vector<platform::Row>, rows);
    // Rows built on supplied real files are skipped when those files are absent.
    if (isAccessFile(file))
        SKIP_WITHOUT_ACCESS_FILES();
    // A fresh directory for each test, for files written by filePath.
    QTemporaryDir dir;
    const TableData t = platform::readTable(filePath(dir, file).toStdString(), "Table1");
    QCOMPARE(t.error, ReadError::None);
    QCOMPARE(t.fields, fields);
    QCOMPARE(t.rows, rows);
}

void TestMdbTable::nullsAndManyRows_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("our writer") << "nulls and many rows";
    QTest::newRow("Access 2000 file") << "compIndexTestV2000.mdb";
}

// Both sources must give 512 rows, exactly two NULLs in the first column, and the same first row.
void TestMdbTable::nullsAndManyRows()
{
    QFETCH(QString, file);
    if (isAccessFile(file))
        SKIP_WITHOUT_ACCESS_FILES();
    QTemporaryDir dir;
    const TableData t = platform::readTable(filePath(dir, file).toStdString(), "Table1");
    QCOMPARE(t.error, ReadError::None);
    QCOMPARE(t.rows.size(), std::size_t(512));
    int nulls = 0;
    for (const auto &row : t.rows)
        nulls += !row.at(0).has_value();
    QCOMPARE(nulls, 2);
    QCOMPARE(t.rows.front(), (platform::Row{"19", "abc", "def"}));
}

void TestMdbTable::memoBesideNumbers()
{
    // Memo text read from its own pages must not disturb the numbers of the
    // row. Our writer has no Memo columns.
    SKIP_WITHOUT_ACCESS_FILES();
    // Reads the table with a Memo field from a supplied real file.
    const TableData t = platform::readTable(accessfiles::path("test2V2000.mdb").toStdString(), "MSP_PROJECTS");
    QCOMPARE(t.error, ReadError::None);
    QCOMPARE(t.rows.size(), std::size_t(1));
    // Looks a cell up by field name in the only row. A missing field gives a marker text, so the
    // comparison fails rather than indexing out of range.
    auto cell = [&](const char *field) -> Cell {
        for (std::size_t i = 0; i < t.fields.size(); ++i)
            if (t.fields[i] == field)
                return t.rows[0][i];
        return "<no field>";
    };
    const Cell author = cell("PROJ_PROP_AUTHOR");
    // The field must be non-NULL and 348 characters long, with both ends checked.
    QVERIFY(author);
    QCOMPARE(author->size(), std::size_t(348));
    QVERIFY(author->starts_with("Jon Iles this is"));
    QVERIFY(author->ends_with("jflksjadf as"));
    // An empty Cell means NULL.
    QCOMPARE(cell("PROJ_PROP_CATEGORY"), Cell());
    QCOMPARE(cell("PROJ_OPT_MINUTES_PER_DAY"), Cell("480"));
    QCOMPARE(cell("PROJ_INFO_CURRENT_DATE"), Cell("2006/02/03 8:00:00"));
}

void TestMdbTable::unicodeText_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("our writer") << "unicode";
    QTest::newRow("Access 2003 file") << "testUnicodeCompV2003.mdb";
}

// Row indices 4 and 1 are the fifth and second entries of ownTable's list.
void TestMdbTable::unicodeText()
{
    QFETCH(QString, file);
    if (isAccessFile(file))
        SKIP_WITHOUT_ACCESS_FILES();
    QTemporaryDir dir;
    const TableData t = platform::readTable(filePath(dir, file).toStdString(), "Table");
    QCOMPARE(t.error, ReadError::None);
    QCOMPARE(t.rows.at(4).at(1), Cell("漢字仮名交じり文"));
    QCOMPARE(t.rows.at(1).at(1), Cell("ääkkösiä"));
}

void TestMdbTable::badFiles_data()
{
    // `access` marks rows whose bytes come from supplied real files; badFiles skips those rows
    // when the files are absent.
    QTest::addColumn<QByteArray>("content"); // "<dir>" makes a directory, "<loop>" a link to itself, "<none>" nothing
    QTest::addColumn<QString>("table");
    QTest::addColumn<ReadError>("error");
    QTest::addColumn<bool>("access"); // made from a real Access file
    // The directory lives only for this function. Its bytes are copied into QByteArrays before it
    // is removed.
    QTemporaryDir dir;
    const QByteArray ours = readAll(filePath(dir, "Tesmarin"));
    QByteArray jet3 = ours;
    jet3[0x14] = 0; // the header names Jet 3 (Access 97), whose pages are half as long
    QTest::newRow("missing") << QByteArray("<none>") << "Table1" << ReadError::NotFound << false;
    QTest::newRow("directory") << QByteArray("<dir>") << "Table1" << ReadError::NotAFile << false;
    QTest::newRow("symbolic link loop") << QByteArray("<loop>") << "Table1" << ReadError::LinkLoop << false;
    QTest::newRow("empty") << QByteArray() << "Table1" << ReadError::Empty << false;
    QTest::newRow("text file") << QByteArray("A,B\n10A,3/8B\n") << "Table1" << ReadError::NotAccess << false;
    // 20000 bytes from a fixed seed, so every run sees the same noise.
    QByteArray noise(20000, '\0');
    QRandomGenerator gen(7);
    for (char &c : noise)
        c = static_cast<char>(gen.bounded(256));
    noise[0] = 1; // not the first byte of a Jet file
    QTest::newRow("random bytes") << noise << "Table1" << ReadError::NotAccess << false;
    // Only the first 100 bytes remain.
    QTest::newRow("cut in the header") << ours.left(100) << "Tesmarin" << ReadError::Damaged << false;
    // The first 3 × 4096 = 12288 bytes, three pages of 4096.
    QTest::newRow("cut after the catalog") << ours.left(3 * 4096) << "Tesmarin" << ReadError::Damaged << false;
    // The whole file, but asked for a table it does not hold.
    QTest::newRow("no such table") << ours << "Table1" << ReadError::NoTable << false;
    QTest::newRow("header names Jet 3") << jet3 << "Tesmarin" << ReadError::Damaged << false;
    // The same from files Access wrote.
    const QByteArray access = readAll(accessfiles::path("test2V2000.mdb"));
    QTest::newRow("Access: cut in the header") << access.left(100) << "Table1" << ReadError::Damaged << true;
    QTest::newRow("Access: cut after the catalog") << access.left(3 * 4096) << "MSP_PROJECTS" << ReadError::Damaged << true;
    QTest::newRow("Access: no such table") << access << "Tesmarin" << ReadError::NoTable << true;
    QTest::newRow("Access 97 file") << readAll(accessfiles::path("testV1997.mdb")) << "Tesmarin" << ReadError::NoTable
                                    << true;
}

// Builds the file, reads it once, and checks the error code, that no rows come back, and that the
// file is unchanged.
void TestMdbTable::badFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, table);
    QFETCH(ReadError, error);
    QFETCH(bool, access);
    if (access)
        SKIP_WITHOUT_ACCESS_FILES();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vorlan.mdb"));
    // The special contents make a directory, a link to itself, or no file at all.
    if (content == "<dir>")
        QVERIFY(QDir().mkdir(path));
    else if (content == "<loop>")
        QVERIFY(QFile::link(QStringLiteral("vorlan.mdb"), path));
    else if (content != "<none>")
        QVERIFY(writeFile(path, content));
    // Reading must not change the file in any case.
    const QByteArray before = fileHash(path);
    const TableData t = platform::readTable(path.toStdString(), table.toStdString());
    QCOMPARE(t.error, error);
    QVERIFY(t.rows.empty());
    QCOMPARE(fileHash(path), before);
}

// A file with no permissions at all must give Unreadable.
void TestMdbTable::unreadableFile()
{
    QTemporaryDir dir;
    const QString path = filePath(dir, "every type");
    // The file gets mode 0 while the directory stays 0755, so the file can be found but not
    // opened.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0) == 0);
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
    // Root reads anything; read as an ordinary user in a child process then.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Exits with 100 if it cannot give up root.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(100);
        // The error code becomes the exit status. _exit leaves the child without running the
        // parent's cleanup.
        const TableData t = platform::readTable(QFile::encodeName(path).toStdString(), "Table1");
        ::_exit(static_cast<int>(t.error));
    }
    int status = 0;
    QCOMPARE(::waitpid(pid, &status, 0), pid);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), static_cast<int>(ReadError::Unreadable));
}

// A read-only file must open, and neither its bytes nor its modification time may change.
void TestMdbTable::readOnlyFileOpensUnchanged()
{
    QTemporaryDir dir;
    const QString path = filePath(dir, "every type");
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray before = fileHash(path);
    // The modification time is taken before and after the read.
    struct stat st0 {};
    ::stat(QFile::encodeName(path).constData(), &st0);
    const TableData t = platform::readTable(path.toStdString(), "Table1");
    QCOMPARE(t.error, ReadError::None);
    QCOMPARE(t.rows.size(), std::size_t(4));
    struct stat st1 {};
    ::stat(QFile::encodeName(path).constData(), &st1);
    QCOMPARE(fileHash(path), before);
    // Seconds and nanoseconds must both match.
    QCOMPARE(st1.st_mtim.tv_sec, st0.st_mtim.tv_sec);
    QCOMPARE(st1.st_mtim.tv_nsec, st0.st_mtim.tv_nsec);
}

void TestMdbTable::protocolRoundTrip_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::newRow("bundled table") << "Tesmarin" << "Tesmarin";
    QTest::newRow("Access 2000 file") << "test2V2000.mdb" << "MSP_PROJECTS"; // memo, dates, Yes/No
}

// Encoding then decoding must give back the same fields and rows, and an error together with its
// detail.
void TestMdbTable::protocolRoundTrip()
{
    QFETCH(QString, file);
    QFETCH(QString, table);
    if (isAccessFile(file))
        SKIP_WITHOUT_ACCESS_FILES();
    QTemporaryDir dir;
    TableData t = platform::readTable(filePath(dir, file).toStdString(), table.toStdString());
    QCOMPARE(t.error, ReadError::None);
    QVERIFY(!t.rows.empty());
    const auto back = platform::decodeTable(platform::encodeTable(t));
    QVERIFY(back);
    QCOMPARE(back->fields, t.fields);
    QCOMPARE(back->rows, t.rows);

    // A table with no rows, carrying only an error code and a detail string.
    TableData failed;
    failed.error = ReadError::NotAFile;
    failed.detail = "directory";
    const auto back2 = platform::decodeTable(platform::encodeTable(failed));
    QVERIFY(back2);
    QCOMPARE(back2->error, ReadError::NotAFile);
    QCOMPARE(back2->detail, std::string("directory"));
}

// Every prefix shorter than the full encoding must be rejected, from 0 bytes up to size − 1.
void TestMdbTable::protocolRejectsEveryTruncation()
{
    TableData t;
    t.fields = {"A", "Da"};
    t.rows = {{"10A", std::nullopt}, {"15A", "22.2"}};
    const std::string bytes = platform::encodeTable(t);
    QVERIFY(platform::decodeTable(bytes));
    for (std::size_t n = 0; n < bytes.size(); ++n)
        QVERIFY2(!platform::decodeTable(std::string_view(bytes).substr(0, n)), qPrintable(QString::number(n)));
}

void TestMdbTable::protocolRejects_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Writes a 32-bit value low byte first.
    auto u32 = [](quint32 v) {
        QByteArray b(4, '\0');
        for (int i = 0; i < 4; ++i)
            b[i] = static_cast<char>(v >> (8 * i));
        return b;
    };
    // The rows below suggest a layout: "TMR1", an error code and an empty detail string (length
    // 0). Then come a field count, each field as a length and its bytes, a row count, and one tag
    // byte per cell.
    const QByteArray head = "TMR1" + u32(0) + u32(0);
    QTest::newRow("wrong magic") << QByteArray("TMR2") + u32(0) + u32(0) + u32(0) + u32(0);
    QTest::newRow("unknown error code") << QByteArray("TMR1") + u32(99) + u32(0) + u32(0) + u32(0);
    QTest::newRow("string longer than the rest") << QByteArray("TMR1") + u32(0) + u32(0xffffffffu);
    QTest::newRow("field count beyond the data") << head + u32(4000) + u32(1) + "A";
    // 900000 rows are announced but only one byte follows.
    QTest::newRow("row count beyond the data") << head + u32(1) + u32(1) + "A" + u32(900000) + '\0';
    QTest::newRow("bad cell tag") << head + u32(1) + u32(1) + "A" + u32(1) + '\x07';
    // A complete table followed by one stray byte.
    QTest::newRow("trailing byte") << head + u32(1) + u32(1) + "A" + u32(1) + '\0' + 'x';
}

void TestMdbTable::protocolRejects()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!platform::decodeTable(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
}

void TestMdbTable::isolatedMatchesInProcess_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::newRow("every type") << "every type" << "Table1";
    QTest::newRow("nulls and many rows") << "nulls and many rows" << "Table1";
    QTest::newRow("bundled table") << "Tesmarin" << "Tesmarin";
    QTest::newRow("Access 97 file") << "testV1997.mdb" << "Table1";
    QTest::newRow("Access 2000 file") << "compIndexTestV2000.mdb" << "Table1";
}

// The helper process must give the same error, fields and rows as an in-process read. A missing
// path must give NotFound through the helper as well.
void TestMdbTable::isolatedMatchesInProcess()
{
    QFETCH(QString, file);
    QFETCH(QString, table);
    if (isAccessFile(file))
        SKIP_WITHOUT_ACCESS_FILES();
    QTemporaryDir dir;
    const QString path = filePath(dir, file);
    const TableData a = platform::readTable(path.toStdString(), table.toStdString());
    QCOMPARE(a.error, ReadError::None);
    const TableData b = platform::readTableIsolated(path, table);
    QCOMPARE(b.error, a.error);
    QCOMPARE(b.fields, a.fields);
    QCOMPARE(b.rows, a.rows);
    const TableData missing = platform::readTableIsolated(QStringLiteral("/nonexistent/vorlan.mdb"), "Tesmarin");
    QCOMPARE(missing.error, ReadError::NotFound);
}

void TestMdbTable::isolatedHelperFaults_data()
{
    // `body` is a shell script used as the helper; an empty body names a file that does not exist.
    QTest::addColumn<QByteArray>("body"); // empty: no helper at all
    QTest::addColumn<ReadError>("error");
    // The script outlives the 1000 ms limit used below, so the read reports TimedOut.
    QTest::newRow("hangs") << QByteArray("exec sleep 30") << ReadError::TimedOut;
    // The script kills itself with SIGSEGV.
    QTest::newRow("crashes") << QByteArray("kill -SEGV $$") << ReadError::Damaged;
    // The output begins like a valid stream but cannot be decoded.
    QTest::newRow("prints garbage") << QByteArray("printf 'TMR1garbage'") << ReadError::Damaged;
    QTest::newRow("fails") << QByteArray("exit 3") << ReadError::Damaged;
    QTest::newRow("missing") << QByteArray() << ReadError::HelperFailed;
}

void TestMdbTable::isolatedHelperFaults()
{
    QFETCH(QByteArray, body);
    QFETCH(ReadError, error);
    QTemporaryDir dir;
    // A path named "absent" that is never created.
    const QString helper = body.isEmpty() ? dir.filePath(QStringLiteral("absent")) : script(dir, "helper", body);
    QElapsedTimer clock;
    clock.start();
    // The limit is 1000 ms, and the whole call must return within 3000 ms whatever the helper
    // does.
    const TableData t = platform::readTableIsolated(filePath(dir, "every type"), "Table1", 1000, helper);
    QCOMPARE(t.error, error);
    QVERIFY(t.rows.empty());
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));

    // The same in the background: start returns at once, the result comes once.
    platform::TableReader reader;
    QSignalSpy finished(&reader, &platform::TableReader::finished);
    clock.restart();
    reader.start(filePath(dir, "every type"), "Table1", 1000, helper);
    // The reader is running right after start, unless the helper could not be started at all.
    QVERIFY(reader.isRunning() || error == ReadError::HelperFailed);
    QVERIFY(finished.isEmpty());
    QVERIFY(finished.wait(3000));
    QCOMPARE(reader.takeResult().error, error);
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    // Waits another 200 ms so that a second finished signal would be caught.
    QTest::qWait(200);
    QCOMPARE(finished.size(), 1);
}

void TestMdbTable::damagedCopiesEndInTime_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::newRow("bundled table") << "Tesmarin" << "Tesmarin";
    QTest::newRow("Access 2000 file") << "test2V2000.mdb" << "MSP_PROJECTS";
}

// Writes 16 copies with bytes changed at random. Each read through the helper must end within the
// limit plus 1500 ms and leave its file as it was.
void TestMdbTable::damagedCopiesEndInTime()
{
    // A file with a few bytes changed, in the catalog and table pages.
    QFETCH(QString, file);
    QFETCH(QString, table);
    if (isAccessFile(file))
        SKIP_WITHOUT_ACCESS_FILES();
    QTemporaryDir dir;
    const QByteArray original = readAll(filePath(dir, file));
    QVERIFY(!original.isEmpty());
    // The helper is given 1500 ms, and the check allows 1500 ms more.
    const int deadline = 1500;
    // Fixed seeds 1 to 16, so the same damage repeats on every run.
    for (quint32 seed = 1; seed <= 16; ++seed) {
        QByteArray bytes = original;
        QRandomGenerator gen(seed);
        // Four bytes are changed, within the first 24 × 4096 = 98304 bytes or the whole file if it
        // is shorter.
        for (int i = 0; i < 4; ++i)
            bytes[gen.bounded(std::min<qsizetype>(bytes.size(), 24 * 4096))] = static_cast<char>(gen.bounded(256));
        const QString path = dir.filePath(QStringLiteral("damaged%1.mdb").arg(seed));
        QVERIFY(writeFile(path, bytes));
        QElapsedTimer clock;
        clock.start();
        const TableData t = platform::readTableIsolated(path, table, deadline);
        QVERIFY2(clock.elapsed() < deadline + 1500, qPrintable(QString::number(seed)));
        // When a damaged copy still reads, every row must have exactly one cell per field.
        if (t.error == ReadError::None)
            for (const auto &row : t.rows)
                QCOMPARE(row.size(), t.fields.size());
        // The damaged copy on disk must still match the bytes that were written.
        QCOMPARE(fileHash(path), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256));
    }
}

// QTEST_GUILESS_MAIN uses a QCoreApplication; its event loop serves QSignalSpy::wait and qWait.
QTEST_GUILESS_MAIN(TestMdbTable)
#include "tst_mdbtable.moc"
