// The mdbwrite command: what it accepts, and how it refuses bad input.
#include "roundtripcases.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Runs the MDBWRITE executable inside dir_ and checks its exit code, its messages and which files
// it leaves.
class TestMdbwrite : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    struct Run {
        int exitCode;
        QString err;
        QString out;
    };

    Run run(const QStringList &args)
    {
        QProcess p;
        // The working directory is the temporary directory, so relative names such as in.csv and
        // out.mdb resolve there.
        p.setWorkingDirectory(dir_.path());
        p.start(MDBWRITE, args);
        if (!p.waitForFinished(30000)) return {-1, "timed out", {}};
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardError()), QString::fromUtf8(p.readAllStandardOutput())};
    }

    void writeInput(const QByteArray &csv)
    {
        QFile f(dir_.filePath("in.csv"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(csv);
    }

    QStringList entries() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }

private slots:
    // Runs before every test function and data row, removing the previous run's files so the
    // entries() checks see only what this run made.
    void init()
    {
        for (const auto &name : entries()) QFile::remove(dir_.filePath(name));
    }

    void refusesBadInput_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("types");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message");
        const QString t = "A=Text,*=Double";
        QTest::newRow("empty header name") << QByteArray("A,,D\n") << t << "T" << "in.csv:1:2: missing header name";
        // The rules name C, but the header has only two cells, so the error points one cell past
        // its end, at cell 3.
        QTest::newRow("header name missing") << QByteArray("A,B\nx,1\n") << "A=Text,B=Double,C=Double" << "T"
                                             << "in.csv:1:3: missing header name \"C\"";
        QTest::newRow("unknown header name") << QByteArray("A,Z\n") << "A=Text" << "T" << "in.csv:1:2: unknown header name \"Z\"";
        QTest::newRow("duplicate header name") << QByteArray("A,D,A\n") << t << "T" << "in.csv:1:3: duplicate header name \"A\"";
        QTest::newRow("too few cells") << QByteArray("A,D\nx,1\ny\n") << t << "T" << "in.csv:3:2: the line has 1 cells, the header 2";
        QTest::newRow("too many cells") << QByteArray("A,D\nx,1,2\n") << t << "T" << "in.csv:2:3: the line has 3 cells, the header 2";
        QTest::newRow("non-number in Double") << QByteArray("A,D\nx,12mm\n") << t << "T" << "in.csv:2:2: column \"D\": \"12mm\" is not a number";
        QTest::newRow("NaN in Double") << QByteArray("A,D\nx,nan\n") << t << "T" << "in.csv:2:2: column \"D\": \"nan\" is not a number";
        QTest::newRow("non-number in Long") << QByteArray("A,L\nx,1.5\n") << "A=Text,L=Long" << "T"
                                            << "in.csv:2:2: column \"L\": \"1.5\" is not a whole number";
        // 2147483648 is one above the largest 32-bit signed value.
        QTest::newRow("Long out of range") << QByteArray("A,L\nx,2147483648\n") << "A=Text,L=Long" << "T"
                                           << "in.csv:2:2: column \"L\": \"2147483648\" is out of range for a Long";
        QTest::newRow("Double out of range") << QByteArray("A,D\nx,-1e999\n") << t << "T"
                                             << "in.csv:2:2: column \"D\": \"-1e999\" is out of range for a Double";
        QTest::newRow("text over 255 characters") << QByteArray("A,D\n") + QByteArray(256, 'x') + ",1\n" << t << "T"
                                                  << "in.csv:2:1: column \"A\": text of 256 characters is longer than the 255";
        QTest::newRow("bytes that are not UTF-8") << QByteArray("A,D\nx,1\n\xe5\xbe,2\n") << t << "T"
                                                  << "in.csv:3:1: column \"A\": bytes that are not UTF-8";
        QTest::newRow("line count after a quoted line break") << QByteArray("A,D\n\"x\ny\",1\nz,q\n") << t << "T"
                                                              << "in.csv:4:2: column \"D\": \"q\" is not a number";
        QTest::newRow("quote not closed") << QByteArray("A,D\n\"x,1\n") << t << "T" << "in.csv:2:1: quoted cell is not closed";
        QTest::newRow("empty table name") << QByteArray("A,D\nx,1\n") << t << "" << "empty table name";
        QTest::newRow("unknown type") << QByteArray("A\n") << "A=Integer" << "T" << "type must be Text, Long or Double";
        QTest::newRow("table name of the catalog") << QByteArray("A\n") << "A=Text" << "MSysObjects" << "taken by the system catalog";
        QTest::newRow("table name without sort codes") << QByteArray("A\n") << "A=Text" << "部品表"
                                                       << "table name \"部品表\": the character \"部\" (U+90E8) has no sort code";
    }

    void refusesBadInput()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, types);
        QFETCH(QString, table);
        QFETCH(QString, message);
        writeInput(csv);
        const Run r = run({"--table", table, "--types", types, "in.csv", "out.mdb"});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.startsWith("mdbwrite: ") && r.err.contains(message), qPrintable(r.err));
        // A refused input must leave only in.csv behind, with no partial out.mdb.
        QCOMPARE(entries(), QStringList{"in.csv"});
    }

    void writesGoodInput_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::newRow("plain") << QByteArray("A,D\nx,1\n");
        // Accepted forms: CRLF line ends, a leading UTF-8 byte order mark, a missing final line
        // break, quoted cells with doubled quotes, a quoted number, and a header with no rows.
        QTest::newRow("CRLF, byte order mark, no final line break") << QByteArray("\xef\xbb\xbf" "A,D\r\nx,1\r\ny,2");
        QTest::newRow("quoted cells") << QByteArray("A,D\n\"x, \"\"y\"\"\",\"1.5\"\n");
        QTest::newRow("header only") << QByteArray("A,D\n");
    }

    void writesGoodInput()
    {
        QFETCH(QByteArray, csv);
        writeInput(csv);
        const Run r = run({"--table", "T", "--types", "A=Text,*=Double", "in.csv", "out.mdb"});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.err, QString());
        QCOMPARE(entries(), (QStringList{"in.csv", "out.mdb"}));
    }

    void writesTableNamesWithTheCatalogsIndexes_data()
    {
        QTest::addColumn<QString>("table");
        // kEveryKindName comes from roundtripcases.h.
        for (const char *name : {"Work", "Table5", "xyz_0589", kEveryKindName}) QTest::newRow(name) << QString(name);
    }

    void writesTableNamesWithTheCatalogsIndexes()
    {
        QFETCH(QString, table);
        writeInput("A,D\nx,1\n");
        const Run r = run({"--table", table, "--types", "A=Text,*=Double", "in.csv", "out.mdb"});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.err, QString());
        QFile out(dir_.filePath("out.mdb"));
        QVERIFY(out.open(QIODevice::ReadOnly));
        // Takes the third 4096-byte page, starting at byte offset 8192.
        const QByteArray catalog = out.readAll().mid(2 * 4096, 4096);
        QCOMPARE(int(catalog[51]), 2); // real indexes of MSysObjects: ParentIdName and Id
        // Searches for the 24 bytes of the char16_t literal "ParentIdName" (12 units of 2 bytes),
        // laid out in the host's byte order.
        QVERIFY(catalog.contains(QByteArray(reinterpret_cast<const char *>(u"ParentIdName"), 2 * 12)));
    }

    void readsTypesFromFile()
    {
        writeInput("A,N\nx,1\n");
        QFile types(dir_.filePath("t.types"));
        QVERIFY(types.open(QIODevice::WriteOnly));
        types.write("# a comment, with a comma\nA=Text\nN=Long\n");
        types.close();
        // A leading @ reads the rules from that file, whose lines may be # comments that contain
        // commas; an unreadable file exits 1 and names the file.
        QCOMPARE(run({"--table", "T", "--types", "@t.types", "in.csv", "out.mdb"}).exitCode, 0);
        const Run missing = run({"--table", "T", "--types", "@none.types", "in.csv", "out2.mdb"});
        QCOMPARE(missing.exitCode, 1);
        QVERIFY(missing.err.contains("cannot read none.types"));
    }

    void keepsTheInputWhenTheOutputWouldReplaceIt()
    {
        writeInput("A,D\nx,1\n");
        // "./in.csv" names the input file under another spelling; the tool must refuse it and
        // leave the input's bytes unchanged.
        const Run r = run({"--table", "T", "--types", "A=Text,*=Double", "in.csv", "./in.csv"});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.err.contains("would replace the input"));
        QFile in(dir_.filePath("in.csv"));
        QVERIFY(in.open(QIODevice::ReadOnly));
        QCOMPARE(in.readAll(), QByteArray("A,D\nx,1\n"));
        QCOMPARE(entries(), QStringList{"in.csv"});
    }

    void usage()
    {
        // --help exits 0 and prints usage on stdout; missing arguments exit 2 and print usage on
        // stderr.
        const Run help = run({"--help"});
        QCOMPARE(help.exitCode, 0);
        QVERIFY(help.out.contains("usage: mdbwrite --table NAME --types RULES INPUT.csv OUTPUT.mdb"));
        const Run wrong = run({"--table", "T", "in.csv"});
        QCOMPARE(wrong.exitCode, 2);
        QVERIFY(wrong.err.contains("usage:"));
    }
};

QTEST_GUILESS_MAIN(TestMdbwrite)
#include "tst_mdbwrite.moc"
