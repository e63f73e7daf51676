// How close vorlan.mdb comes to the smallest file the Jet engine itself
// writes (adox_jet4.mdb, made through ADOX): the same system tables,
// permissions and catalog indexes; and whether our index keys are the ones
// the engine wrote into its own files.
#include "constants.h"
#include "csvtable.h"
#include "header.h"
#include "index.h"
#include "jet4writer.h"
#include "mdbread.h"
#include "roundtripcases.h"
#include "text.h"

// After the writer's headers: Qt's keywords would clash with their names.
#include "accessfiles.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <mdbtools.h>
#include <set>

namespace {

constexpr std::size_t kPage = 4096;
const std::string kEngineFile = accessfiles::path("adox_jet4.mdb").toStdString();

std::string page(const std::string &file, std::size_t n) { return file.substr(n * kPage, kPage); }

// Little-endian numbers in the page headers, big-endian ones in index entries.
std::uint32_t le(const std::string &s, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | std::uint8_t(s[at + std::size_t(i)]);
    return v;
}

std::uint32_t be32(const std::string &s, std::size_t at)
{
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | std::uint8_t(s[at + i]);
    return v;
}

// The entries of an index page, split where the page's bitmask says; the
// first entry's leading bytes (as many as the page header says) are shared
// by all the others and stored only once.
std::vector<std::string> leafEntries(const std::string &p)
{
    std::vector<std::string> entries;
    const std::size_t used = kPage - le(p, 2, 2), shared = le(p, 24, 2);
    std::size_t start = 0x1E0;
    for (std::size_t bit = 1; 0x1E0 + bit <= used; ++bit)
        if (std::uint8_t(p[0x1B + bit / 8]) >> (bit % 8) & 1) {
            const std::string prefix = entries.empty() ? std::string() : entries.front().substr(0, shared);
            entries.push_back(prefix + p.substr(start, 0x1E0 + bit - start));
            start = 0x1E0 + bit;
        }
    return entries;
}

// The keys of an index, from the leftmost leaf along the chain of leaves;
// each entry loses its row pointer.
std::set<std::string> indexKeys(const std::string &file, std::uint32_t first)
{
    std::uint32_t p = first;
    while (file[p * kPage] == jet4::kPageIndexNode) {
        const auto e = leafEntries(page(file, p)).front(); // ends with the page below it
        p = be32(e, e.size() - 4);
    }
    std::set<std::string> keys;
    for (; p != 0 && file[p * kPage] == jet4::kPageIndexLeaf; p = le(file, p * kPage + 16, 4))
        for (const auto &e : leafEntries(page(file, p))) keys.insert(e.substr(0, e.size() - 4));
    return keys;
}

std::string str(const jet4::Bytes &b) { return std::string(b.begin(), b.end()); }

bool printableAscii(const std::string &s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

// An index of a file from the engine, with the keys it holds and the keys
// we make for its rows: those whose values are all Long or printable text.
struct EngineIndex {
    std::string table;
    std::vector<std::string> columns;
    std::set<std::string> keys;
    std::vector<std::string> ours;
};

// Every index whose columns this writer can key (Long and Text, ascending).
std::vector<EngineIndex> engineIndexes(const std::string &path)
{
    const std::string file = jet4::readFile(path);
    std::vector<EngineIndex> out;
    std::unique_ptr<MdbHandle, void (*)(MdbHandle *)> mdb(mdb_open(path.c_str(), MDB_NOFLAGS), mdb_close);
    if (!mdb || !mdb_read_catalog(mdb.get(), MDB_TABLE)) return out;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type != MDB_TABLE) continue;
        std::vector<std::vector<char>> buffers; // bound to columns, so outlive the table
        std::vector<int> lengths;
        std::unique_ptr<MdbTableDef, void (*)(MdbTableDef *)> t(mdb_read_table(entry), mdb_free_tabledef);
        if (!t || !mdb_read_columns(t.get())) continue;
        mdb_read_indices(t.get());
        buffers.assign(t->num_cols, std::vector<char>(MDB_BIND_SIZE));
        lengths.assign(t->num_cols, 0);
        for (unsigned x = 0; x < t->num_idxs; ++x) {
            const auto *idx = static_cast<MdbIndex *>(g_ptr_array_index(t->indices, x));
            std::vector<MdbColumn *> cols;
            for (unsigned k = 0; k < idx->num_keys; ++k) cols.push_back(static_cast<MdbColumn *>(g_ptr_array_index(t->columns, idx->key_col_num[k] - 1)));
            const bool foreignKey = idx->index_type == 2; // shares the pages of another index
            const bool keyable = !foreignKey && idx->first_pg != 0 && !cols.empty() &&
                                 std::all_of(cols.begin(), cols.end(), [](auto *c) { return c->col_type == MDB_TEXT || c->col_type == MDB_LONGINT; }) &&
                                 std::all_of(idx->key_col_order, idx->key_col_order + idx->num_keys, [](auto o) { return o == MDB_ASC; });
            if (!keyable) continue;
            EngineIndex e{entry->object_name, {}, indexKeys(file, idx->first_pg), {}};
            for (std::size_t k = 0; k < cols.size(); ++k) {
                e.columns.push_back(cols[k]->name);
                const int n = idx->key_col_num[k];
                mdb_bind_column(t.get(), n, buffers[std::size_t(n - 1)].data(), &lengths[std::size_t(n - 1)]);
            }
            mdb_rewind_table(t.get());
            while (mdb_fetch_row(t.get())) {
                std::string key;
                bool keyed = true;
                for (std::size_t k = 0; k < cols.size() && keyed; ++k) {
                    const auto n = std::size_t(idx->key_col_num[k] - 1);
                    const std::string v(buffers[n].data());
                    const bool text = cols[k]->col_type == MDB_TEXT;
                    keyed = lengths[n] != 0 && (!text || printableAscii(v));
                    if (keyed) key += str(text ? jet4::textKey(jet4::toUtf16(v, "value")) : jet4::longKey(std::int32_t(std::stol(v))));
                }
                if (keyed) e.ours.push_back(key);
            }
            out.push_back(std::move(e));
        }
    }
    return out;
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

} // namespace

class TestFidelity : public QObject {
    Q_OBJECT

    std::string engine_;
    const std::string ours_ = jet4::readFile(VORLAN_MDB);

    static void tableNames()
    {
        QTest::addColumn<QString>("table");
        for (const char *name : {"Tesmarin", "Work", "Table5", "xyz_0589", kEveryKindName}) QTest::newRow(name) << QString(name);
    }

    // vorlan.mdb for "Tesmarin"; otherwise a one-row table of that name in `dir`.
    static std::string fileWithTable(const QString &table, const QTemporaryDir &dir)
    {
        if (table == "Tesmarin") return VORLAN_MDB;
        const std::string path = dir.filePath("t.mdb").toStdString();
        jet4::writeDatabase(path, jet4::Table{table.toStdString(), {{"A", jet4::ColumnType::Text}}, {{std::string("x")}}});
        return path;
    }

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

    void catalogIndexHoldsTheEnginesEntriesAndTheTable_data() { tableNames(); }

    void catalogIndexHoldsTheEnginesEntriesAndTheTable()
    {
        SKIP_WITHOUT_ACCESS_FILES();
        QFETCH(QString, table);
        QTemporaryDir dir;
        const std::string path = fileWithTable(table, dir);
        const std::string file = jet4::readFile(path);
        for (std::size_t p : {7u, 8u}) {
            const auto mine = leafEntries(page(file, p));
            const auto theirs = leafEntries(page(engine_, p));
            QCOMPARE(mine.size(), theirs.size() + 1); // one more catalog row: the table
            QVERIFY(std::is_sorted(mine.begin(), mine.end()));
            for (const auto &e : theirs) QVERIFY(std::find(mine.begin(), mine.end(), e) != mine.end());
        }
    }

    void catalogHasBothIndexes_data() { tableNames(); }

    void catalogHasBothIndexes()
    {
        QFETCH(QString, table);
        QTemporaryDir dir;
        const std::string path = fileWithTable(table, dir);
        // The table's own entry in ParentIdName: under "Tables", by its name.
        const std::string key = str(jet4::longKey(jet4::kTablesId)) + str(jet4::textKey(jet4::toUtf16(table.toStdString(), "name")));
        const auto entries = leafEntries(page(jet4::readFile(path), 7));
        QCOMPARE(std::count_if(entries.begin(), entries.end(), [&](const std::string &e) { return e.rfind(key, 0) == 0; }), 1);
        const auto idx = catalogIndexes(path);
        QCOMPARE(idx.real, 2u);
        QCOMPARE(idx.names, (std::vector<std::string>{"Id", "ParentIdName"}));
    }

    // Each index's count of distinct keys, in the slot before the columns.
    void uniqueEntryCountsAsTheEngines_data()
    {
        QTest::addColumn<int>("tdefPage");
        QTest::addColumn<int>("indexes");
        QTest::addColumn<int>("extra"); // entries for the user table
        QTest::newRow("MSysObjects") << 2 << 2 << 1;
        QTest::newRow("MSysACEs") << 3 << 1 << 0;
        QTest::newRow("MSysQueries") << 4 << 1 << 0;
        QTest::newRow("MSysRelationships") << 5 << 3 << 0;
    }

    void uniqueEntryCountsAsTheEngines()
    {
        SKIP_WITHOUT_ACCESS_FILES();
        QFETCH(int, tdefPage);
        QFETCH(int, indexes);
        QFETCH(int, extra);
        const std::string mine = page(ours_, std::size_t(tdefPage)), theirs = page(engine_, std::size_t(tdefPage));
        QCOMPARE(int(le(mine, 51, 4)), indexes);
        QCOMPARE(int(le(theirs, 51, 4)), indexes);
        for (int i = 0; i < indexes; ++i) {
            const std::size_t at = 63 + 12 * std::size_t(i) + 4;
            QCOMPARE(le(mine, at, 4), le(theirs, at, 4) + std::uint32_t(extra));
        }
    }

    // Every key we make for a row of the engine's files is in the engine's
    // index: the catalog's names, and the text and numbers of other indexes.
    void keysAsInTheEnginesIndexes_data()
    {
        QTest::addColumn<QString>("file");
        if (!accessfiles::present()) QTest::newRow("no real Access files") << QString();
        const QDir dir(accessfiles::folder());
        for (const auto &name : dir.entryList({"*.mdb"}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            const QByteArray head = f.open(QIODevice::ReadOnly) ? f.read(0x15) : QByteArray();
            if (head.size() == 0x15 && head[0x14] == char(jet4::kJetVersion4)) QTest::newRow(qPrintable(name)) << dir.filePath(name);
        }
    }

    void keysAsInTheEnginesIndexes()
    {
        SKIP_WITHOUT_ACCESS_FILES();
        QFETCH(QString, file);
        int checked = 0;
        for (const auto &idx : engineIndexes(file.toStdString())) {
            for (const auto &key : idx.ours) {
                ++checked;
                if (!idx.keys.count(key))
                    QFAIL(qPrintable(QString("%1 (%2): no entry %3").arg(QString::fromStdString(idx.table), QString::fromStdString(idx.columns.front()),
                                                                        QByteArray::fromStdString(key).toHex(' '))));
            }
        }
        QVERIFY(checked >= 8); // at least the catalog's rows
    }

    // The engine's key for a value holding every character U+0001..U+00FF:
    // each printable ASCII character has our code, in the text or, for the
    // apostrophe and the hyphen, after it.
    void everyPrintableCharacterCodedAsTheEngine()
    {
        const QString path = accessfiles::path("testUnicodeCompV2003.mdb");
        if (!QFile::exists(path)) QSKIP("the engine's sample file testUnicodeCompV2003.mdb is not on this machine");
        std::string engineKey;
        for (const auto &idx : engineIndexes(path.toStdString()))
            if (idx.table == "Table" && idx.columns == std::vector<std::string>{"Unicode"})
                for (const auto &k : idx.keys)
                    if (k.size() > 300) engineKey = k;
        QVERIFY(!engineKey.empty());

        std::u16string printable;
        for (char16_t c = 0x20; c <= 0x7E; ++c) printable += c;
        const std::string key = str(jet4::textKey(printable));
        const std::string text = key.substr(1, key.find('\x01') - 1);
        QVERIFY(engineKey.find(text) != std::string::npos);
        // In the engine's value five controls with codes in the text (U+0009
        // to U+000D) come before the space; five letters take their places.
        const std::string shifted = str(jet4::textKey(u"aaaaa" + printable));
        const std::string aside = shifted.substr(shifted.find(std::string(4, '\x01')) + 4);
        QCOMPARE(aside.size(), std::size_t(2 * 4 + 1));
        QVERIFY(engineKey.find(aside.substr(0, 8)) != std::string::npos);
    }
};

QTEST_GUILESS_MAIN(TestFidelity)
#include "tst_fidelity.moc"
