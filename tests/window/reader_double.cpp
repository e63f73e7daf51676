// Stands in for tesmarin-mdbread beside a copy of the program. It sets the
// real reading process's bounds, then does what the first word of the
// database file says:
//   hang  waits for ever;
//   grab  takes memory until its limit stops it;
//   rows  replies with as many rows as the program takes in (one NULL
//         field each), the most that a reply can make it hold;
//   flood replies with a million rows of 62 NULL fields, 62 MB.
//   anything else: replies with an empty table.
// Each start, and how it went, is written to reads.log beside it.
#include "readerbounds.h"
#include "tableprotocol.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::string besideMe(const char *name)
{
    char self[PATH_MAX] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string dir(self, n > 0 ? static_cast<std::size_t>(n) : 0);
    return dir.substr(0, dir.rfind('/') + 1) + name;
}

void note(const std::string &line)
{
    std::ofstream(besideMe("reads.log"), std::ios::app) << line << std::endl;
}

// The peak resident size so far, in KB.
long peakKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    note("start " + std::to_string(::getpid()) + " " + argv[1]);
    if (!platform::boundReadingProcess())
        return 5;
    std::string word;
    std::ifstream(argv[1]) >> word;
    if (word == "hang") {
        note("hanging " + std::to_string(::getpid()));
        for (;;)
            ::pause();
    }
    if (word == "grab") {
        // Touched, so that every block is resident; stops at 1 GB if nothing stops it.
        constexpr std::size_t kBlock = 1024 * 1024, kMost = 1024;
        static void *blocks[kMost];
        std::size_t taken = 0;
        while (taken < kMost && (blocks[taken] = std::malloc(kBlock))) {
            std::memset(blocks[taken], 1, kBlock);
            ++taken;
        }
        // Room again for the note; the peak stays what it was.
        for (std::size_t i = 0; i < taken; ++i)
            std::free(blocks[i]);
        note("grabbed " + std::to_string(taken) + " MB, peak " + std::to_string(peakKb()) + " KB");
        return 1;
    }
    platform::TableData table;
    std::uint32_t rows = 0;
    if (word == "rows") {
        table.fields = {"A"};
        rows = 999'000;
    } else if (word == "flood") {
        table.fields.assign(62, "F");
        rows = 1'000'000;
    }
    // Without rows the count comes last: put the count there, then one NULL cell per row and field.
    std::string head = platform::encodeTable(table);
    head.resize(head.size() - 4);
    for (int i = 0; i < 4; ++i)
        head.push_back(static_cast<char>(rows >> (8 * i) & 0xff));
    const unsigned long long cells = static_cast<unsigned long long>(rows) * table.fields.size();
    note("replying " + std::to_string(head.size() + cells) + " bytes, peak " + std::to_string(peakKb()) + " KB");
    bool written = std::fwrite(head.data(), 1, head.size(), stdout) == head.size();
    static const char nulls[65536] = {};
    for (unsigned long long left = cells; written && left;) {
        const std::size_t n = std::min<unsigned long long>(left, sizeof nulls);
        written = std::fwrite(nulls, 1, n, stdout) == n;
        left -= n;
    }
    return written && std::fflush(stdout) == 0 ? 0 : 4;
}
