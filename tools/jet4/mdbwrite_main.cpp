// mdbwrite: writes a CSV file as the one user table of a new Access 2000
// (Jet 4) database.
#include "csvtable.h"
#include "jet4writer.h"

#include <filesystem>
#include <iostream>

namespace {

const char kUsage[] = R"(usage: mdbwrite --table NAME --types RULES INPUT.csv OUTPUT.mdb

Writes INPUT.csv as table NAME of a new Access 2000 (Jet 4) database.

INPUT.csv   UTF-8, RFC 4180: a header line of column names, then one line
            per row (rows keep this order); an empty cell is NULL.
--table     the table's name, in printable ASCII characters (the only ones
            the catalog's index can sort).
--types     a type for every column: Name=Type rules separated by commas,
            or @FILE to read them from FILE (one rule per line, # comments).
            Type is Text (up to 255 characters), Long (32-bit whole number)
            or Double. Name may hold '*' wildcards; an exact name wins over
            a wildcard, otherwise the first wildcard that matches.
            Every name without a wildcard must be a header name, and every
            header name must match a rule.

Example:  mdbwrite --table Tesmarin --types 'A=Text,B=Text,Ha-*=Text,*=Double' in.csv out.mdb

On bad input it names the line and column, writes nothing and exits 1.
The output is written to OUTPUT.mdb.tmp and renamed; the same input always
gives the same bytes.
)";

} // namespace

int main(int argc, char **argv)
{
    // `haveTable` records that --table was given even with an empty value, which is rejected below
    // with exit code 1.
    std::string table, types;
    bool haveTable = false;
    std::vector<std::string> files;
    // Options and file names may come in any order; a repeated option keeps its last value.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        // An option given as the last argument has no value and falls to the next branch, so it is
        // reported as missing.
        if ((arg == "--table" || arg == "--types") && i + 1 < argc) {
            (arg == "--table" ? table : types) = argv[++i];
            if (arg == "--table") haveTable = true;
        } else if (arg.rfind("--", 0) == 0) {
            std::cerr << "mdbwrite: unknown option or missing value: " << arg << "\n" << kUsage;
            return 2;
        } else {
            files.push_back(arg);
        }
    }
    // Exit code 2 means bad usage; code 1 below means bad input or a failed write.
    if (!haveTable || types.empty() || files.size() != 2) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        if (table.empty()) throw jet4::Error("--table: empty table name");
        // If either path cannot be checked, for example because the output does not exist yet, the
        // error lands in `ec` and the check passes.
        std::error_code ec;
        if (std::filesystem::equivalent(files[0], files[1], ec)) throw jet4::Error("the output would replace the input " + files[0]);
        // A leading '@' reads the rules from the named file instead.
        const auto rules = jet4::parseTypeRules(types.front() == '@' ? jet4::readFile(types.substr(1)) : types);
        const auto t = jet4::tableFromCsv(jet4::readFile(files[0]), table, rules, files[0]);
        jet4::writeDatabase(files[1], t);
    } catch (const std::exception &e) {
        std::cerr << "mdbwrite: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
