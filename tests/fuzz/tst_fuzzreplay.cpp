// Replays every saved fuzz input (the seed corpus and the inputs that once
// found a fault) through the program's reading path: readTable in this
// process, the bounded reading process, and the data control that tells the
// user. Each must end in time, agree with the others, and leave the file as
// it was.
//
// A regression input's name tells what the program must make of it:
// "damaged-..." must be reported as a damaged file; "hang-..." is one that
// libmdb never finishes, so it is not read in this process, only through the
// reading process, whose deadline must turn it into TimedOut.
#include "datacontrol.h"
#include "mdbtable.h"
#include "tablereader.h"
#include "tests/support/readwait.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using platform::ReadError;
using platform::TableData;

Q_DECLARE_METATYPE(platform::ReadError)

namespace {

// The program's own deadline for the reading process.
constexpr int kDeadlineMs = 5000;

QByteArray fileHash(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

} // namespace

class TestFuzzReplay : public QObject {
    Q_OBJECT
private slots:
    void replay_data();
    void replay();
};

void TestFuzzReplay::replay_data()
{
    QTest::addColumn<QString>("input");
    int n = 0;
    for (const char *dir : {FUZZ_CORPUS, FUZZ_REGRESSIONS}) {
        const QDir d(QString::fromUtf8(dir));
        for (const QFileInfo &f : d.entryInfoList(QDir::Files, QDir::Name)) {
            if (f.fileName().startsWith(QLatin1Char('.')) || f.suffix() == QLatin1String("md"))
                continue;
            QTest::newRow(qPrintable(d.dirName() + QLatin1Char('/') + f.fileName())) << f.absoluteFilePath();
            ++n;
        }
    }
    QVERIFY2(n > 0, "no saved fuzz inputs found");
}

void TestFuzzReplay::replay()
{
    QFETCH(QString, input);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vorlan.mdb"));
    QVERIFY(QFile::copy(input, path));
    const QByteArray before = fileHash(path);
    const QString name = QFileInfo(input).fileName();
    const bool hangs = name.startsWith(QLatin1String("hang-"));

    QElapsedTimer clock;
    clock.start();
    const TableData isolated = platform::readTableIsolated(path, QStringLiteral("Tesmarin"), kDeadlineMs);
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed < kDeadlineMs + 2000, qPrintable(QString::number(elapsed)));
    for (const platform::Row &row : isolated.rows)
        QCOMPARE(row.size(), isolated.fields.size());

    if (hangs) {
        QCOMPARE(isolated.error, ReadError::TimedOut);
    } else {
        const TableData direct = platform::readTable(path.toStdString(), "Tesmarin");
        QCOMPARE(isolated.error, direct.error);
        QCOMPARE(isolated.fields, direct.fields);
        QCOMPARE(isolated.rows, direct.rows);
        if (name.startsWith(QLatin1String("damaged-")))
            QCOMPARE(direct.error, ReadError::Damaged);
    }

    // The data control with its real reader: a failure is told once, in words.
    platform::DataControl control;
    QStringList messages;
    control.setReporter([&](QWidget *, const QString &m) { messages << m; });
    control.setDatabaseName(path);
    control.setRecordSource(QStringLiteral("Tesmarin"));
    clock.restart();
    control.Refresh();
    QVERIFY(waitForReading(control, kDeadlineMs + 2000));
    if (isolated.error != ReadError::None) {
        QCOMPARE(messages.size(), 1);
        QCOMPARE(control.AbsolutePosition(), -1);
    } else {
        QVERIFY(messages.size() <= 1); // at most "no rows"
        QCOMPARE(control.RecordCount(), static_cast<int>(isolated.rows.size()));
    }

    QCOMPARE(fileHash(path), before);
}

QTEST_MAIN(TestFuzzReplay)
#include "tst_fuzzreplay.moc"
