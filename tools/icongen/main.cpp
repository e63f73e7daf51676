// icongen GRID.txt OUT.ico [OUT.png]: turns a text grid of palette letters
// into an icon file, and optionally a PNG of the same picture.
#include "icon.h"

#include <fstream>
#include <iostream>
#include <iterator>

namespace {

// Closing before the check makes a failed flush of buffered bytes show up in the stream state, so
// the result covers the whole write.
bool writeFile(const char *path, const std::vector<std::uint8_t> &bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

} // namespace

// Exit code 2 means wrong usage, 1 means a read, parse or write failure, and 0 means every
// requested file was written.
int main(int argc, char **argv)
{
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: icongen GRID.txt OUT.ico [OUT.png]\n";
        return 2;
    }
    // The file is read in binary; parseGrid itself drops a trailing carriage return from each
    // line.
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot open\n";
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const auto pixels = icongen::parseGrid(text, error);
    if (!pixels) {
        std::cerr << argv[1] << ": " << error << '\n';
        return 1;
    }
    if (!writeFile(argv[2], icongen::icoBytes(*pixels))) {
        std::cerr << argv[2] << ": cannot write\n";
        return 1;
    }
    // The icon is written first, so a failed PNG write leaves the icon file in place.
    if (argc == 4 && !writeFile(argv[3], icongen::pngBytes(*pixels))) {
        std::cerr << argv[3] << ": cannot write\n";
        return 1;
    }
    return 0;
}
