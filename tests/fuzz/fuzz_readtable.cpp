// libFuzzer target: the bytes become "vorlan.mdb" in a scratch directory and
// go through the program's reading path, exactly as the reading process runs
// it: open, find the table "Tesmarin", read every field of every row as text,
// and encode the result for the program. libFuzzer's -timeout and
// -rss_limit_mb stand in for the bounds the program puts on that process.
#include "mdbtable.h"
#include "tableprotocol.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string scratchFile()
{
    const char *base = std::getenv("TMPDIR");
    std::string dir = std::string(base && *base ? base : "/tmp") + "/tesmarin-fuzz-XXXXXX";
    if (!::mkdtemp(dir.data()))
        std::abort();
    static const std::string kept = dir;
    std::atexit([] {
        ::unlink((kept + "/vorlan.mdb").c_str());
        ::rmdir(kept.c_str());
    });
    return dir + "/vorlan.mdb";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const std::string path = scratchFile();
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    if (size && std::fwrite(data, 1, size, f) != size)
        std::abort();
    std::fclose(f);

    const platform::TableData table = platform::readTable(path, "Tesmarin");
    for (const platform::Row &row : table.rows)
        if (row.size() != table.fields.size())
            std::abort(); // every row holds one cell per field
    const std::string reply = platform::encodeTable(table);
    // What the program receives is what was read; only a table beyond the
    // stream's limits may be refused (the program then reports it damaged).
    const auto back = platform::decodeTable(reply);
    if (back ? back->rows != table.rows || back->fields != table.fields || back->error != table.error
             : table.fields.size() <= 4096)
        std::abort();
    return 0;
}
