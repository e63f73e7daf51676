// Checks of a Jet file's structure, made before libmdb walks it. libmdb
// follows page numbers, row offsets and page chains as it finds them; on a
// damaged file it reads past the end, loops, or drops rows without a word.
// Each check here says what is wrong, or nothing when all is well.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <mdbtools.h> // after the standard headers: it declares all of glib as C

namespace platform {

using Fault = std::optional<std::string>; // what is damaged; nullopt: sound

class JetCheck {
public:
    // Reads pages through `mdb` (decrypted as libmdb sees them).
    explicit JetCheck(MdbHandle *mdb);

    // The file holds whole pages, at least the header, its usage map and the catalog's definition.
    Fault fileLength() const;
    // The table defined at `tdefPage`: its page chain, its columns, its two
    // usage maps and every page the first one names, with their row offsets.
    Fault table(std::uint32_t tdefPage);
    // A memo or OLE value: `value` is its place in the row (at least the
    // 12-byte header, `len` bytes). Its text or chain of pages must add up
    // to the length it states. The bytes go to `bytes` when it is given.
    Fault longValue(const unsigned char *value, int len, std::string *bytes = nullptr);
    // A property block of the catalog (the "MR2"/"KKD" format): every record
    // and entry lies inside it and has a length.
    static Fault properties(const std::string &blob);

private:
    using Page = std::vector<unsigned char>;
    struct RowPlace {
        int start = 0;
        int len = 0;
    };

    bool read(std::uint32_t page, Page &out);
    Fault rowOffsets(std::uint32_t pageNo, const Page &page);
    Fault row(std::uint32_t pageRow, Page &page, RowPlace &place, const char *what);
    Fault usageMapPages(std::uint32_t tdefPage, const Page &map, RowPlace place);
    Fault dataPage(std::uint32_t tdefPage, std::uint32_t page);

    MdbHandle *mdb_;
    int pageSize_;
    int rowCountAt_; // offset of the row count in a data page
    std::uint64_t fileSize_ = 0;
    std::uint32_t pageCount_ = 0;
};

} // namespace platform
