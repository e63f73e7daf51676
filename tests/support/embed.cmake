# Run by the build: writes OUT, a C++ source in which the text of the data
# files stands as constants, so the test databases need no source tree when
# the tests run (some run as an ordinary user who cannot reach it).
# Set by the caller: CSV, TYPES, OUT.
file(READ "${CSV}" csv)
file(READ "${TYPES}" types)
file(WRITE "${OUT}.new" "// Made by the build from data/tesmarin.csv and data/tesmarin.types.
namespace testdb {
extern const char kTesmarinCsv[] = R\"tesmarin(${csv})tesmarin\";
extern const char kTesmarinTypes[] = R\"tesmarin(${types})tesmarin\";
}
")
file(RENAME "${OUT}.new" "${OUT}")
