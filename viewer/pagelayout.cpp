// Placeholder until the full page tables land: a few boxes per page.
#include "pagelayout.h"

namespace viewer {

namespace {
// Each entry reads number, field, caption, then left, top, width and height in twips; for example,
// Label8 on tab 0 sits 2715 right and 1020 down inside the drawing box and measures 675 x 300.
constexpr ValueBox kValues0[] = {{8, "Da", "Da", 2715, 1020, 675, 300}, {15, "Ha-05k", "Ha", 780, 330, 1035, 300}};
constexpr ValueBox kValues1[] = {{19, "Da", "Da", 2685, 1560, 675, 300}, {21, "Ha-20k", "Ha", 735, 450, 1035, 300}};
constexpr ValueBox kValues2[] = {{74, "Da", "Da", 2685, 1560, 675, 300}, {72, "Ha-30k", "Ha", 735, 450, 1035, 300}};
constexpr ValueBox kValues3[] = {{33, "Da", "Da", 2700, 2880, 675, 300}, {7, "H-63k", "H", 765, 1665, 795, 300}};
constexpr ValueBox kValues4[] = {{49, "Dp", "Dp", 2790, 555, 675, 300}, {50, "M", "M", 2190, 2460, 810, 300}};
// Each page has one fixed caption, the unit note at 12 points; indices 0, 1, 45, 2 and 3 are
// distinct elements of Label0.
constexpr FixedCaption kCaptions0[] = {{0, "単位：mm", 5700, 180, 960, 240, 12}};
constexpr FixedCaption kCaptions1[] = {{1, "単位：mm", 5700, 6240, 960, 240, 12}};
constexpr FixedCaption kCaptions2[] = {{45, "単位：mm", 5700, 6240, 960, 240, 12}};
constexpr FixedCaption kCaptions3[] = {{2, "単位：mm", 5700, 180, 960, 240, 12}};
constexpr FixedCaption kCaptions4[] = {{3, "単位：mm", 5700, 180, 960, 240, 12}};

constexpr DrawingPage kPages[] = {
    {0, 1, ":/pictures/picture1.bmp", 1, kValues0, kCaptions0},
    {1, 2, ":/pictures/picture2.bmp", 2, kValues1, kCaptions1},
    {2, 5, ":/pictures/picture2.bmp", 111, kValues2, kCaptions2},
    {3, 3, ":/pictures/picture3.bmp", 72, kValues3, kCaptions3},
    {4, 4, ":/pictures/picture4.bmp", 49, kValues4, kCaptions4},
};
} // namespace

// The span views static storage, so it stays valid for the whole run.
std::span<const DrawingPage> drawingPages() { return kPages; }

} // namespace viewer
