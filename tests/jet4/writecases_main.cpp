// Writes every round-trip case as CSV and type rules into a directory, with
// a list "cases.txt" of lines "file<TAB>table", for checks by other readers.
#include "roundtripcases.h"

#include <fstream>
#include <iostream>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: jet4_writecases DIR\n";
        return 2;
    }
    const std::string dir = argv[1];
    std::ofstream list(dir + "/cases.txt");
    const auto &cases = roundTripCases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string base = dir + "/case" + std::to_string(i);
        std::ofstream(base + ".csv", std::ios::binary) << caseCsv(cases[i].table);
        std::ofstream(base + ".types", std::ios::binary) << caseTypes(cases[i].table);
        list << "case" << i << "\t" << cases[i].table.name << "\n";
    }
    return list ? 0 : 1;
}
