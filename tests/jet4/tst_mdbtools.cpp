// The built vorlan.mdb as mdbtools' commands see it: mdb-tables,
// mdb-schema and mdb-export, with nothing on stderr.
#include "csvtable.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

namespace {

struct Output {
    QString out, err;
    int exitCode;
};

// Runs a program and waits up to 30 seconds. On timeout it returns exit code -1 with the reason in
// err, so the callers' stderr checks fail with that reason.
Output tool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000)) return {{}, program + " did not finish", -1};
    return {QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError()), p.exitCode()};
}

Output checked(const QString &program, const QStringList &args)
{
    // Logs the exit code and stderr of a failing tool first, so the reason is visible even when
    // the QCOMPARE that follows reports only a mismatch.
    Output o = tool(program, args);
    if (o.exitCode != 0 || !o.err.isEmpty())
        qWarning("%s: exit %d, stderr: %s", qPrintable(program), o.exitCode, qPrintable(o.err));
    return o;
}

jet4::Table expected()
{
    return jet4::tableFromCsv(jet4::readFile(TESMARIN_CSV), "Tesmarin", jet4::parseTypeRules(jet4::readFile(TESMARIN_TYPES)),
                              TESMARIN_CSV);
}

} // namespace

class TestMdbtools : public QObject {
    Q_OBJECT

private slots:
    void tablesListsTesmarinAlone()
    {
        // -1 prints one table per line; -S adds the system tables, which must appear in exactly
        // this order before Tesmarin.
        const Output user = checked("mdb-tables", {"-1", VORLAN_MDB});
        QCOMPARE(user.err, QString());
        QCOMPARE(user.out, QString("Tesmarin\n"));
        const Output all = checked("mdb-tables", {"-1", "-S", VORLAN_MDB});
        QCOMPARE(all.err, QString());
        QCOMPARE(all.out, QString("MSysObjects\nMSysACEs\nMSysQueries\nMSysRelationships\nTesmarin\n"));
    }

    void schemaHasTheFieldsInOrder()
    {
        const Output s = checked("mdb-schema", {"-T", "Tesmarin", VORLAN_MDB});
        QCOMPARE(s.err, QString());
        QCOMPARE(s.exitCode, 0);
        // Matches schema lines of the form "[Name] Type," with an optional trailing comma, and
        // collects each as "Name Type".
        static const QRegularExpression field(R"(^\s*\[([^\]]+)\]\s+([^,\n]+?),?\s*$)", QRegularExpression::MultilineOption);
        QStringList got;
        for (auto it = field.globalMatch(s.out); it.hasNext();) {
            const auto m = it.next();
            got << m.captured(1) + " " + m.captured(2);
        }
        QStringList want;
        for (const auto &c : expected().columns)
            want << QString::fromStdString(c.name) + (c.type == jet4::ColumnType::Text ? " Text (255)" : " Double");
        QCOMPARE(got, want);
    }

    void exportAgreesWithCsv()
    {
        const Output e = checked("mdb-export", {VORLAN_MDB, "Tesmarin"});
        QCOMPARE(e.err, QString());
        QCOMPARE(e.exitCode, 0);
        const jet4::Table want = expected();
        // Reparses the export with every column as Text, so numbers arrive as strings and are
        // compared below through std::stod.
        const jet4::Table got = jet4::tableFromCsv(e.out.toStdString(), "Tesmarin", jet4::parseTypeRules("*=Text"), "mdb-export");
        QCOMPARE(got.columns.size(), want.columns.size());
        for (std::size_t c = 0; c < want.columns.size(); ++c) QCOMPARE(got.columns[c].name, want.columns[c].name);
        QCOMPARE(got.rows.size(), want.rows.size());
        for (std::size_t r = 0; r < want.rows.size(); ++r)
            for (std::size_t c = 0; c < want.columns.size(); ++c) {
                const auto &w = want.rows[r][c];
                const auto &g = got.rows[r][c];
                const QString where = QString("row %1, %2").arg(r + 1).arg(QString::fromStdString(want.columns[c].name));
                // NULL and non-NULL must agree; text must match exactly, and a Double's printed
                // form must parse back to exactly the same value.
                QVERIFY2(std::holds_alternative<std::monostate>(w) == std::holds_alternative<std::monostate>(g), qPrintable(where));
                if (const auto *s = std::get_if<std::string>(&w)) {
                    QVERIFY2(std::get<std::string>(g) == *s, qPrintable(where));
                } else if (const auto *d = std::get_if<double>(&w)) {
                    QVERIFY2(std::stod(std::get<std::string>(g)) == *d, qPrintable(where + ": " + QString::fromStdString(std::get<std::string>(g))));
                }
            }
    }
};

QTEST_GUILESS_MAIN(TestMdbtools)
#include "tst_mdbtools.moc"
