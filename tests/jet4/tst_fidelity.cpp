// How close vorlan.mdb comes to the smallest file the Jet engine itself
// writes (adox_jet4.mdb, made through ADOX): the same system tables,
// permissions and catalog indexes.
#include "accessfiles.h"
#include "constants.h"
#include "csvtable.h"
#include "header.h"
#include "jet4writer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <mdbtools.h>

namespace {

constexpr std::size_t kPage = 4096;
const std::string kEngineFile = accessfiles::path("adox_jet4.mdb").toStdString();

std::string page(const std::string &file, std::size_t n) { return file.substr(n * kPage, kPage); }

// The entries of an index leaf page, split where the page's bitmask says.
std::vector<std::string> leafEntries(const std::string &p)
{
    std::vector<std::string> entries;
    const std::size_t used = kPage - (std::uint8_t(p[2]) | std::uint8_t(p[3]) << 8);
    std::size_t start = 0x1E0;
    for (std::size_t bit = 1; 0x1E0 + bit <= used; ++bit)
        if (std::uint8_t(p[0x1B + bit / 8]) >> (bit % 8) & 1) {
            entries.push_back(p.substr(start, 0x1E0 + bit - start));
            start = 0x1E0 + bit;
        }
    return entries;
}

std::string decryptedHeader(const std::string &file)
{
    std::string h = file.substr(0x18, 128);
    jet4::rc4(jet4::kHeaderKey, 4, reinterpret_cast<std::uint8_t *>(h.data()), h.size());
    return h;
}

// A system table's columns and indexes, as libmdb describes them.
std::vector<std::string> describe(const std::string &path, const char *table)
{
    std::vector<std::string> out;
    std::unique_ptr<MdbHandle, void (*)(MdbHandle *)> mdb(mdb_open(path.c_str(), MDB_NOFLAGS), mdb_close);
    if (!mdb || !mdb_read_catalog(mdb.get(), MDB_TABLE)) return out;
    std::string name = table;
    std::unique_ptr<MdbTableDef, void (*)(MdbTableDef *)> t(mdb_read_table_by_name(mdb.get(), name.data(), MDB_TABLE), mdb_free_tabledef);
    if (!t) return out;
    mdb_read_columns(t.get());
    mdb_read_indices(t.get());
    for (unsigned i = 0; i < t->num_cols; ++i) {
        const auto *c = static_cast<MdbColumn *>(g_ptr_array_index(t->columns, i));
        out.push_back("column " + std::string(c->name) + " type " + std::to_string(c->col_type) + " size " + std::to_string(c->col_size) +
                      (c->is_fixed ? " fixed" : ""));
    }
    for (unsigned i = 0; i < t->num_idxs; ++i) {
        const auto *x = static_cast<MdbIndex *>(g_ptr_array_index(t->indices, i));
        std::string keys;
        for (unsigned k = 0; k < x->num_keys; ++k) keys += " " + std::to_string(x->key_col_num[k]) + "/" + std::to_string(x->key_col_order[k]);
        out.push_back("index " + std::string(x->name) + " type " + std::to_string(x->index_type) + " flags " + std::to_string(x->flags) +
                      " keys" + keys);
    }
    return out;
}

struct CatalogIndexes {
    unsigned real = 0;
    std::vector<std::string> names;
};

CatalogIndexes catalogIndexes(const std::string &path)
{
    CatalogIndexes out;
    std::unique_ptr<MdbHandle, void (*)(MdbHandle *)> mdb(mdb_open(path.c_str(), MDB_NOFLAGS), mdb_close);
    if (!mdb || !mdb_read_catalog(mdb.get(), MDB_TABLE)) return out;
    char name[] = "MSysObjects";
    std::unique_ptr<MdbTableDef, void (*)(MdbTableDef *)> t(mdb_read_table_by_name(mdb.get(), name, MDB_TABLE), mdb_free_tabledef);
    if (!t) return out;
    mdb_read_columns(t.get());
    mdb_read_indices(t.get());
    out.real = t->num_real_idxs;
    for (unsigned i = 0; i < t->num_idxs; ++i) out.names.push_back(static_cast<MdbIndex *>(g_ptr_array_index(t->indices, i))->name);
    return out;
}

} // namespace

class TestFidelity : public QObject {
    Q_OBJECT

    std::string engine_;
    const std::string ours_ = jet4::readFile(VORLAN_MDB);

private slots:
    void initTestCase()
    {
        if (accessfiles::present()) engine_ = jet4::readFile(kEngineFile);
    }

    void pagesIdenticalToTheEngines_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("definition of MSysRelationships") << 5;
        QTest::newRow("index leaf of MSysACEs") << 9;
        QTest::newRow("index leaf of MSysQueries") << 10;
        QTest::newRow("first index leaf of MSysRelationships") << 11;
        QTest::newRow("second index leaf of MSysRelationships") << 12;
        QTest::newRow("third index leaf of MSysRelationships") << 13;
        QTest::newRow("rows of MSysACEs") << 15;
    }

    void pagesIdenticalToTheEngines()
    {
        QFETCH(int, number);
        SKIP_WITHOUT_ACCESS_FILES();
        QVERIFY(page(ours_, std::size_t(number)) == page(engine_, std::size_t(number)));
    }

    void systemTablesDescribedAsTheEngines_data()
    {
        QTest::addColumn<QString>("table");
        for (const char *t : {"MSysObjects", "MSysACEs", "MSysQueries", "MSysRelationships"}) QTest::newRow(t) << QString(t);
    }

    void systemTablesDescribedAsTheEngines()
    {
        QFETCH(QString, table);
        SKIP_WITHOUT_ACCESS_FILES();
        const auto mine = describe(VORLAN_MDB, table.toUtf8().constData());
        QVERIFY(mine.size() > 4);
        QCOMPARE(mine, describe(kEngineFile, table.toUtf8().constData()));
    }

    void sameKindOfPageEverywhereTheEngineHasOne()
    {
        SKIP_WITHOUT_ACCESS_FILES();
        for (std::size_t p = 0; p < engine_.size() / kPage; ++p) {
            QCOMPARE(ours_[p * kPage], engine_[p * kPage]);
            QCOMPARE(ours_.substr(p * kPage + 4, 4), engine_.substr(p * kPage + 4, 4)); // owner or next page
        }
    }

    void headerDiffersOnlyInDateAndPasswordMask()
    {
        SKIP_WITHOUT_ACCESS_FILES();
        QCOMPARE(ours_.substr(0, 0x18), engine_.substr(0, 0x18));
        QCOMPARE(ours_.substr(0x98, kPage - 0x98), engine_.substr(0x98, kPage - 0x98));
        const std::string a = decryptedHeader(ours_), b = decryptedHeader(engine_);
        for (std::size_t i = 0; i < a.size(); ++i) {
            const std::size_t off = 0x18 + i;
            const bool dateOrMask = (off >= 0x42 && off < 0x6E) || (off >= 0x72 && off < 0x7A);
            if (!dateOrMask) QVERIFY2(a[i] == b[i], qPrintable(QString::number(off, 16)));
        }
    }

    void catalogIndexHoldsTheEnginesEntriesAndTheTable()
    {
        SKIP_WITHOUT_ACCESS_FILES();
        for (std::size_t p : {7u, 8u}) {
            const auto mine = leafEntries(page(ours_, p));
            const auto theirs = leafEntries(page(engine_, p));
            QCOMPARE(mine.size(), theirs.size() + 1); // one more catalog row: Tesmarin
            QVERIFY(std::is_sorted(mine.begin(), mine.end()));
            for (const auto &e : theirs) QVERIFY(std::find(mine.begin(), mine.end(), e) != mine.end());
        }
    }

    void catalogHasBothIndexes()
    {
        const auto idx = catalogIndexes(VORLAN_MDB);
        QCOMPARE(idx.real, 2u);
        QCOMPARE(idx.names, (std::vector<std::string>{"Id", "ParentIdName"}));
    }

    void catalogUnindexedWhenTheNameHasNoKnownSortCode()
    {
        // The sort codes of some letters (k, w, x, z) are not known; such a
        // name leaves the catalog without indexes rather than with wrong ones.
        QTemporaryDir dir;
        const auto file = dir.filePath("wax.mdb").toStdString();
        jet4::writeDatabase(file, jet4::Table{"Wax", {{"A", jet4::ColumnType::Text}}, {{std::string("x")}}});
        QCOMPARE(catalogIndexes(file).real, 0u);
    }
};

QTEST_GUILESS_MAIN(TestFidelity)
#include "tst_fidelity.moc"
