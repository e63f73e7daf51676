// The four drawings as embedded in the program: format, colours, and the
// lines, arrows and fills at the places the dimensions are read from.
#include "bmpfile.h"

#include <QFile>
#include <QPixmap>
#include <QtTest>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

using bmpfile::Bitmap;
using bmpfile::Rgb;

namespace {

constexpr Rgb kBackground{192, 192, 192};
constexpr Rgb kSection{160, 160, 164};
constexpr Rgb kBlack{0, 0, 0};

// Parses each embedded bitmap once and keeps it in a function-local static map keyed by picture
// number. Later calls return a reference to the same map entry, and std::map references stay valid
// when other pictures are added. A resource that cannot be opened throws instead of returning an
// empty bitmap.
const Bitmap &picture(int n)
{
    static std::map<int, Bitmap> cache;
    if (auto it = cache.find(n); it != cache.end())
        return it->second;
    // The resource path is built from n. Rows in this file use picture numbers 1 to 4, matching
    // the four rows of format_data.
    QFile f(QStringLiteral(":/pictures/picture%1.bmp").arg(n));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("resource missing: " + f.fileName().toStdString());
    const QByteArray bytes = f.readAll();
    // Assigning into cache[n] stores the parsed bitmap and returns a reference to the stored copy,
    // not to a temporary, so the caller's reference stays valid.
    return cache[n] = bmpfile::parse(bytes.toStdString());
}

// Looks for black in the (2·tolerance+1)² square centred on (x,y), returning at the first hit.
// Tolerance 1 checks 9 pixels and tolerance 0 checks only (x,y) itself. Points off the bitmap are
// skipped through inside() before at() is read, so shapes touching the edge do not read outside
// the image.
bool blackNear(const Bitmap &b, int x, int y, int tolerance)
{
    for (int dy = -tolerance; dy <= tolerance; ++dy)
        for (int dx = -tolerance; dx <= tolerance; ++dx)
            if (b.inside(x + dx, y + dy) && b.at(x + dx, y + dy) == kBlack)
                return true;
    return false;
}

// Solid paths must have black near every sample point. Centre paths are dash-dot and may have
// short breaks; checkCoverage applies the two rules.
enum class Stroke { Solid, Centre };

// How much of a path is drawn: the share of its points with a black pixel
// within one pixel, and the longest run of points without one.
struct Coverage {
    // Hits divided by the number of sample points, from 0 to 1.
    double share;
    // The most consecutive sample points with no black within one pixel; 0 means the path is
    // unbroken at this sampling.
    int longestGap;
};

// Samples samples+1 evenly spaced points, with t running from 0 to 1 inclusive so both ends are
// tested. pointAt turns t into picture coordinates, which are rounded to the nearest pixel before
// blackNear checks them. For example, a horizontal line from x 51 to 356 with samples 305 gives
// 306 points, one per pixel column.
template <typename PointAt>
Coverage coverage(const Bitmap &b, int samples, PointAt pointAt)
{
    int hits = 0, gap = 0, longest = 0;
    for (int i = 0; i <= samples; ++i) {
        // pointAt returns a pair of doubles, so arcs and sloping lines can give fractional
        // positions that are only rounded here.
        auto [x, y] = pointAt(double(i) / samples);
        if (blackNear(b, int(std::lround(x)), int(std::lround(y)), 1)) {
            // A hit ends the current gap, so longestGap measures only runs of misses that follow
            // one another.
            ++hits;
            gap = 0;
        } else {
            // The maximum is updated as the gap grows, so a gap that runs to the path's end is
            // counted even though no hit closes it.
            longest = std::max(longest, ++gap);
        }
    }
    // The share divides by samples+1 because both ends were sampled. Example: 300 hits out of 306
    // points gives about 0.98.
    return {double(hits) / (samples + 1), longest};
}

void checkCoverage(const Coverage &c, Stroke stroke)
{
    // A solid stroke fails on any missed sample point, even a single one.
    if (stroke == Stroke::Solid) {
        QCOMPARE(c.longestGap, 0);
    } else {
        // Dash-dot: mostly drawn, with short gaps only.
        QVERIFY2(c.share >= 0.6, qPrintable(QString::number(c.share)));
        QVERIFY2(c.longestGap <= 5, qPrintable(QString::number(c.longestGap)));
    }
}

struct Segment {
    // Which drawing (1 to 4) the segment is checked in; it is also used in the row name.
    int picture;
    const char *what;
    // Both end points in picture pixels; lines() walks from (x1,y1) to (x2,y2) and checks black
    // along the way.
    int x1, y1, x2, y2;
    // Rows that do not name a stroke are solid.
    Stroke stroke = Stroke::Solid;
};

// Lines as the drawings are described, in picture pixels.
const Segment kSegments[] = {
    // Tab 0, upper view.
    {1, "upper view top face", 51, 133, 356, 133},
    {1, "upper view bottom face", 51, 169, 356, 169},
    {1, "upper view outer edge left", 51, 133, 51, 169},
    {1, "upper view outer edge right", 356, 133, 356, 169},
    {1, "upper bolt hole wall left", 65, 133, 65, 169},
    {1, "upper bolt hole wall right", 108, 133, 108, 169},
    {1, "upper opening wall left", 159, 133, 159, 169},
    {1, "upper opening wall right", 247, 133, 247, 169},
    {1, "upper bolt hole centre line", 87, 115, 87, 233, Stroke::Centre},
    {1, "upper axis", 203, 115, 203, 187, Stroke::Centre},
    {1, "upper bolt circle centre line", 320, 115, 320, 233, Stroke::Centre},
    // Tab 0, lower view.
    {1, "lower view bottom face", 54, 415, 359, 415},
    {1, "lower view top face left", 54, 379, 144, 379},
    {1, "lower view top face right", 268, 379, 359, 379},
    {1, "lower view rim top", 152, 368, 260, 368},
    {1, "lower outer edge left", 54, 379, 54, 415},
    {1, "lower outer edge right", 359, 379, 359, 415},
    {1, "lower bolt hole wall left", 68, 379, 68, 415},
    {1, "lower bolt hole wall right", 111, 379, 111, 415},
    {1, "lower opening wall left", 162, 368, 162, 415},
    {1, "lower opening wall right", 250, 368, 250, 415},
    {1, "lower bolt hole centre line", 90, 379, 90, 415, Stroke::Centre},
    {1, "lower axis", 206, 368, 206, 415, Stroke::Centre},
    {1, "lower bolt circle centre line", 323, 379, 323, 415, Stroke::Centre},
    // Tab 0, dimensions.
    {1, "Ha/H across the bolt hole and on left", 33, 151, 108, 151},
    {1, "Ha/H leader up", 33, 43, 33, 151},
    {1, "Ha tick", 33, 43, 51, 43},
    {1, "H tick", 33, 88, 51, 88},
    {1, "Da dimension line", 159, 93, 247, 93},
    {1, "Da extension left", 159, 82, 159, 128},
    {1, "Da extension right", 247, 82, 247, 128},
    {1, "T dimension line and leader", 409, 79, 409, 169},
    {1, "T leader left", 391, 79, 409, 79},
    {1, "T extension top", 361, 133, 420, 133},
    {1, "T extension bottom", 361, 169, 420, 169},
    {1, "C dimension line", 87, 223, 320, 223},
    {1, "D dimension line", 51, 259, 356, 259},
    {1, "D extension left", 51, 174, 51, 269},
    {1, "D extension right", 356, 174, 356, 269},
    {1, "Db dimension line", 152, 328, 260, 328},
    {1, "Db extension left", 152, 318, 152, 363},
    {1, "Db extension right", 260, 318, 260, 363},
    {1, "Ta dimension line and leader", 412, 314, 412, 415},
    {1, "Ta leader left", 394, 314, 412, 314},
    {1, "Ta extension at the rim top", 265, 368, 423, 368},
    {1, "Ta extension at the bottom face", 364, 415, 423, 415},

    // Tabs 1 and 2, upper view.
    {2, "top face left", 48, 105, 137, 105},
    {2, "top face right", 264, 105, 353, 105},
    {2, "bottom face left", 48, 141, 127, 141},
    {2, "bottom face right", 274, 141, 353, 141},
    {2, "raised face", 129, 144, 272, 144},
    {2, "rim top", 147, 94, 254, 94},
    {2, "outer edge left", 48, 105, 48, 141},
    {2, "outer edge right", 353, 105, 353, 141},
    {2, "bolt hole wall left", 63, 105, 63, 141},
    {2, "bolt hole wall right", 106, 105, 106, 141},
    {2, "bore left", 157, 99, 157, 139},
    {2, "bore right", 245, 99, 245, 139},
    {2, "top chamfer meets the bore", 157, 99, 245, 99},
    {2, "bottom chamfer meets the bore", 157, 139, 245, 139},
    {2, "bolt hole centre line", 84, 105, 84, 232, Stroke::Centre},
    {2, "axis", 201, 94, 201, 144, Stroke::Centre},
    {2, "bolt circle centre line", 317, 105, 317, 232, Stroke::Centre},
    // Tabs 1 and 2, lower view.
    {2, "lower rim top", 147, 348, 254, 348},
    {2, "lower top face left", 48, 359, 137, 359},
    {2, "lower top face right", 264, 359, 353, 359},
    {2, "lower bottom face left", 48, 395, 127, 395},
    {2, "lower bottom face right", 274, 395, 353, 395},
    {2, "lower raised face", 129, 398, 272, 398},
    {2, "recess wall left", 157, 348, 157, 388},
    {2, "recess wall right", 245, 348, 245, 388},
    {2, "recess floor", 164, 393, 237, 393},
    // Tabs 1 and 2, dimensions.
    {2, "Ha/H across the bolt hole and on left", 30, 123, 106, 123},
    {2, "Ha/H leader up", 30, 51, 30, 123},
    {2, "Ha/H tick", 30, 51, 48, 51},
    {2, "Db dimension line", 147, 58, 254, 58},
    {2, "Db extension left", 147, 47, 147, 89},
    {2, "Db extension right", 254, 47, 254, 89},
    {2, "Da dimension line", 157, 127, 245, 127},
    {2, "Dc dimension line", 129, 196, 272, 196},
    {2, "Dc extension left", 129, 150, 129, 207},
    {2, "Dc extension right", 272, 150, 272, 207},
    {2, "C dimension line", 84, 232, 317, 232},
    {2, "D dimension line", 48, 268, 353, 268},
    {2, "D extension left", 48, 146, 48, 279},
    {2, "D extension right", 353, 146, 353, 279},
    {2, "T dimension line and leader", 389, 67, 389, 144},
    {2, "T leader left", 371, 67, 389, 67},
    {2, "T extension at the top face", 358, 105, 400, 105},
    {2, "T extension at the raised face", 278, 144, 436, 144},
    {2, "Ta dimension line and leader", 425, 40, 425, 144},
    {2, "Ta leader left", 407, 40, 425, 40},
    {2, "Ta extension at the rim top", 260, 94, 436, 94},
    {2, "Tb dimension line and leader", 298, 141, 298, 207},
    {2, "Tb leader right", 298, 207, 400, 207},
    {2, "Dd dimension line", 164, 312, 237, 312},
    {2, "Dd extension left", 164, 301, 164, 387},
    {2, "Dd extension right", 237, 301, 237, 387},
    {2, "Tc dimension line and leader", 216, 330, 216, 398},
    {2, "Tc leader right", 216, 330, 255, 330},

    // Tab 3.
    {3, "rim top", 148, 182, 255, 182},
    {3, "top face left", 49, 193, 138, 193},
    {3, "top face right", 265, 193, 354, 193},
    {3, "bottom face left", 49, 229, 128, 229},
    {3, "bottom face right", 275, 229, 354, 229},
    {3, "raised face", 130, 232, 273, 232},
    {3, "outer edge left", 49, 193, 49, 229},
    {3, "outer edge right", 354, 193, 354, 229},
    {3, "bolt hole wall left", 64, 193, 64, 229},
    {3, "bolt hole wall right", 107, 193, 107, 229},
    {3, "bore left", 158, 187, 158, 232},
    {3, "bore right", 246, 187, 246, 232},
    {3, "chamfer meets the bore", 158, 187, 246, 187},
    {3, "bolt hole centre line", 85, 193, 85, 357, Stroke::Centre},
    {3, "axis", 202, 182, 202, 232, Stroke::Centre},
    {3, "bolt circle centre line", 318, 193, 318, 357, Stroke::Centre},
    {3, "Ha/H across the bolt hole and on left", 31, 211, 107, 211},
    {3, "Ha/H leader up", 31, 63, 31, 211},
    {3, "Ha tick", 31, 63, 49, 63},
    {3, "H tick", 31, 109, 49, 109},
    {3, "Db dimension line", 148, 146, 255, 146},
    {3, "Db extension left", 148, 135, 148, 177},
    {3, "Db extension right", 255, 135, 255, 177},
    {3, "Da dimension line", 158, 216, 246, 216},
    {3, "Ta dimension line and leader", 426, 73, 426, 232},
    {3, "Ta leader left", 408, 73, 426, 73},
    {3, "Ta extension at the rim top", 261, 182, 437, 182},
    {3, "T dimension line and leader", 390, 129, 390, 232},
    {3, "T leader left", 372, 129, 390, 129},
    {3, "T extension at the top face", 359, 193, 401, 193},
    {3, "T extension at the raised face", 279, 232, 437, 232},
    {3, "Tb dimension line and leader", 299, 229, 299, 310},
    {3, "Tb leader right", 299, 310, 375, 310},
    {3, "Dc dimension line", 130, 318, 273, 318},
    {3, "Dc extension left", 130, 238, 130, 329},
    {3, "Dc extension right", 273, 238, 273, 329},
    {3, "C dimension line", 85, 357, 318, 357},
    {3, "D dimension line", 49, 396, 354, 396},
    {3, "D extension left", 49, 234, 49, 407},
    {3, "D extension right", 354, 234, 354, 407},

    // Tab 4, fittings.
    {4, "90 long elbow lower end face", 38, 145, 99, 145},
    {4, "90 long elbow upper end face", 137, 46, 137, 107},
    {4, "90 short elbow lower end face", 272, 145, 333, 145},
    {4, "90 short elbow upper end face", 348, 69, 348, 130},
    {4, "45 elbow lower end face", 87, 372, 148, 372},
    {4, "45 elbow sloping end face", 116, 302, 159, 345},
    {4, "45 elbow lower end face drawn on to the bend centre", 148, 372, 186, 372},
    {4, "45 elbow sloping end face drawn on to the bend centre", 159, 345, 186, 372},
    {4, "45 elbow lower end's centre line", 118, 372, 118, 345, Stroke::Centre},
    {4, "45 elbow sloping end's centre line", 138, 324, 118, 345, Stroke::Centre},
    {4, "tee run left end face", 228, 311, 228, 372},
    {4, "tee run right end face", 365, 311, 365, 372},
    {4, "tee run bottom", 228, 372, 365, 372},
    {4, "tee branch end face", 266, 273, 327, 273},
    {4, "tee branch wall left", 266, 273, 266, 303},
    {4, "tee branch wall right", 327, 273, 327, 303},
    {4, "tee run centre line", 228, 341, 365, 341, Stroke::Centre},
    {4, "tee branch centre line", 296, 273, 296, 372, Stroke::Centre},
    // Tab 4, dimensions.
    {4, "Dp 90 long", 173, 46, 173, 107},
    {4, "Dp 90 long extension top", 142, 46, 184, 46},
    {4, "Dp 90 long extension bottom", 142, 107, 184, 107},
    {4, "M vertical and leader", 209, 77, 209, 174},
    {4, "M vertical leader left", 181, 174, 209, 174},
    {4, "M vertical extension at the centre line", 142, 77, 220, 77},
    {4, "M vertical extension at the end face", 105, 145, 220, 145},
    {4, "M horizontal", 69, 192, 137, 192},
    {4, "M horizontal extension at the end face plane", 137, 145, 137, 203},
    {4, "M horizontal extension at the centre line", 69, 145, 69, 203, Stroke::Centre},
    {4, "Dp 90 short", 384, 69, 384, 130},
    {4, "Dp 90 short extension top", 353, 69, 394, 69},
    {4, "Dp 90 short extension bottom", 353, 130, 394, 130},
    {4, "N vertical and leader", 420, 100, 420, 173},
    {4, "N vertical leader left", 398, 173, 420, 173},
    {4, "N vertical extension at the centre line", 353, 100, 430, 100},
    {4, "N vertical extension at the end face", 338, 145, 430, 145},
    {4, "N horizontal, drawn on to the left", 283, 188, 348, 188},
    {4, "Dp 45", 143, 278, 185, 320},
    {4, "O square to the sloping face", 38, 304, 98, 243},
    {4, "O vertical", 33, 346, 33, 405},
    {4, "O extension through the centre lines' meeting point", 23, 346, 118, 346},
    {4, "O extension at the lower end face", 23, 372, 82, 372},
    {4, "M radius of the 45 elbow", 186, 372, 128, 405},
    {4, "P branch and leader", 429, 249, 429, 341},
    {4, "P branch leader left", 412, 249, 429, 249},
    {4, "P branch extension at the end face", 332, 273, 439, 273},
    {4, "P branch extension at the run's centre line", 370, 341, 439, 341},
    {4, "Dp tee and its run-on", 401, 311, 401, 402},
    {4, "Dp tee extension top", 370, 311, 411, 311},
    {4, "Dp tee extension bottom", 370, 372, 411, 372},
    {4, "P run", 228, 423, 365, 423},
    {4, "P run extension left", 228, 377, 228, 433},
    {4, "P run extension middle", 296, 377, 296, 433},
    {4, "P run extension right", 365, 377, 365, 433},
};

// A circular arc in picture pixels, sampled about once per pixel of its length by arcs(). Because
// arcs() subtracts the sine from cy, 90 degrees is straight up on screen even though image y grows
// downward.
struct Arc {
    int picture;
    const char *what;
    double cx, cy, r, a0, a1; // degrees, 0 to the right, 90 up
    Stroke stroke;
};

// Example: the long 90° elbow's outside arc, centred at (137,145) with radius 99, runs from 90° at
// (137,46) to 180° at (38,145). These are the end points of its upper and lower end-face segments
// in kSegments.
const Arc kArcs[] = {
    {4, "90 long elbow outside", 137, 145, 99, 90, 180, Stroke::Solid},
    {4, "90 long elbow inside", 137, 145, 38, 90, 180, Stroke::Solid},
    {4, "90 long elbow centre line", 137, 145, 68, 90, 180, Stroke::Centre},
    {4, "90 short elbow outside", 348, 145, 76, 90, 180, Stroke::Solid},
    {4, "90 short elbow inside", 348, 145, 15, 90, 180, Stroke::Solid},
    {4, "90 short elbow centre line", 348, 145, 45.5, 90, 180, Stroke::Centre},
    {4, "45 elbow outside", 186, 372, 99, 135, 180, Stroke::Solid},
    {4, "45 elbow inside", 186, 372, 38, 135, 180, Stroke::Solid},
    {4, "45 elbow centre line", 186, 372, 68, 135, 180, Stroke::Centre},
    {4, "45 elbow centre line below its lower face", 186, 372, 68, 182, 208, Stroke::Centre},
};

// Arrowheads: tip and the direction they point in.
struct Arrow {
    // Which drawing the arrowhead is in.
    int picture;
    const char *what;
    // (x,y) is the tip. (dx,dy) is the direction the arrow points, one step along a single axis,
    // so the head lies on the opposite side of the tip.
    int x, y, dx, dy;
};

// Example: "D left" has its tip at (51,259), the left end of the D dimension line, and points left
// (-1,0), so its head is to the right of x 51.
const Arrow kArrows[] = {
    {1, "D left, from inside", 51, 259, -1, 0},
    {1, "D right, from inside", 356, 259, 1, 0},
    {1, "C left", 87, 223, -1, 0},
    {1, "C right", 320, 223, 1, 0},
    {1, "Da left", 159, 93, -1, 0},
    {1, "Da right", 247, 93, 1, 0},
    {1, "H left, inside the bolt hole", 65, 151, -1, 0},
    {1, "H right, inside the bolt hole", 108, 151, 1, 0},
    {1, "T onto the top face from above", 409, 133, 0, 1},
    {1, "T onto the bottom face from below", 409, 169, 0, -1},
    {1, "Ta onto the rim top from inside", 412, 368, 0, -1},
    {1, "Ta onto the bottom face from inside", 412, 415, 0, 1},
    {1, "Db left", 152, 328, -1, 0},
    {2, "Da left inside the opening", 157, 127, -1, 0},
    {2, "Da right inside the opening", 245, 127, 1, 0},
    {2, "T onto the top face from above", 389, 105, 0, 1},
    {2, "T onto the raised face from below", 389, 144, 0, -1},
    {2, "Ta onto the rim top from inside", 425, 94, 0, -1},
    {2, "Ta onto the raised face from inside", 425, 144, 0, 1},
    {2, "Tb onto the bottom face from above", 298, 141, 0, 1},
    {2, "Tb onto the raised face from below", 298, 144, 0, -1},
    {2, "Tc onto the floor from above", 216, 393, 0, 1},
    {2, "Tc onto the raised face from below", 216, 398, 0, -1},
    {2, "Dd right", 237, 312, 1, 0},
    {3, "T onto the top face from above", 390, 193, 0, 1},
    {3, "T onto the raised face from below", 390, 232, 0, -1},
    {3, "Tb onto the bottom face from above", 299, 229, 0, 1},
    {3, "Tb onto the raised face from below", 299, 232, 0, -1},
    {3, "Ta onto the rim top from inside", 426, 182, 0, -1},
    {3, "D left", 49, 396, -1, 0},
    {4, "Dp 90 long top", 173, 46, 0, -1},
    {4, "M vertical onto the end face", 209, 145, 0, 1},
    {4, "N vertical onto the centre line", 420, 100, 0, -1},
    {4, "O vertical onto the meeting line from above", 33, 346, 0, 1},
    {4, "O vertical onto the lower end face from below", 33, 372, 0, -1},
    {4, "P branch onto the end face", 429, 273, 0, -1},
    {4, "Dp tee onto the run's bottom", 401, 372, 0, 1},
    {4, "P run onto the left end face", 228, 423, -1, 0},
    {4, "P run left half onto the branch centre line", 296, 423, 1, 0},
    {4, "P run right half onto the branch centre line", 296, 423, -1, 0},
};

// A single pixel whose colour must match exactly, used to tell section fill from background.
struct Spot {
    int picture;
    const char *what;
    int x, y;
    // Either kSection for cut material or kBackground for holes and open space; fills() compares
    // all three channels.
    Rgb colour;
};

// Each spot is one pixel, so the points are placed well inside the areas they name and away from
// the black outlines.
const Spot kSpots[] = {
    {1, "upper view, material outside the bolt hole", 58, 140, kSection},
    {1, "upper view, material between hole and opening", 130, 140, kSection},
    {1, "upper view, material right of the opening", 290, 160, kSection},
    {1, "upper view, bolt hole", 76, 140, kBackground},
    {1, "upper view, opening", 180, 140, kBackground},
    {1, "lower view, material outside the bolt hole", 61, 397, kSection},
    {1, "lower view, rim beside the opening", 157, 372, kSection},
    {1, "lower view, material right of the opening", 290, 397, kSection},
    {1, "lower view, bolt hole", 80, 397, kBackground},
    {1, "lower view, opening", 190, 397, kBackground},
    {1, "lower view, above the top face beside the rim", 120, 372, kBackground},
    {2, "upper view, material outside the bolt hole", 55, 115, kSection},
    {2, "upper view, rim left of the opening", 150, 97, kSection},
    {2, "upper view, material right of the opening", 280, 115, kSection},
    {2, "upper view, bolt hole", 75, 115, kBackground},
    {2, "upper view, opening", 180, 115, kBackground},
    {2, "lower view, material left of the recess", 130, 377, kSection},
    {2, "lower view, ledge under the recess floor", 160, 396, kSection},
    {2, "lower view, material right of the recess", 280, 377, kSection},
    {2, "lower view, recess", 180, 370, kBackground},
    {2, "lower view, narrower opening", 200, 396, kBackground},
    {3, "material outside the bolt hole", 56, 200, kSection},
    {3, "material left of the opening", 131, 200, kSection},
    {3, "rim left of the opening", 151, 185, kSection},
    {3, "material right of the opening", 281, 200, kSection},
    {3, "bolt hole", 75, 200, kBackground},
    {3, "opening", 180, 200, kBackground},
    {4, "90 long elbow body", 98, 106, kSection},
    {4, "90 long elbow, inside the bend", 120, 130, kBackground},
    {4, "90 short elbow body", 327, 124, kSection},
    {4, "90 short elbow, inside the bend", 340, 140, kBackground},
    {4, "45 elbow body", 107, 339, kSection},
    {4, "45 elbow, beyond the sloping end", 150, 300, kBackground},
    {4, "tee run", 250, 325, kSection},
    {4, "tee branch", 280, 290, kSection},
    {4, "beside the tee branch", 250, 290, kBackground},
};

// The arrows of a shape list with the line or arc each points at.
struct Target {
    // Selects which set of the fields below is meaningful: the two line ends, or the arc's centre
    // and radius.
    bool isArc = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // a line's ends, or an arc's centre in x1, y1
    double r = 0;                          // an arc's radius
};

struct ListedArrow {
    // name is the arrow's label in the list, and onto is the name of the line or arc it must
    // touch.
    std::string name, onto;
    // (tx,ty) is the listed tip and (fx,fy) a point behind it on the shaft. Their difference gives
    // the shaft direction used by meeting().
    double tx, ty, fx, fy;
    // Copied from the named shape once the whole list has been read.
    Target target;
};

// Reads SHAPE_LISTS/pictureN.txt, so SHAPE_LISTS must expand to a string literal to be joined with
// "/picture". Each line is a kind word, a name and numbers. Shapes and arrows are collected
// separately and linked after the file ends, so an arrow may appear before the shape it points at.
// The file is read again on every call, so the row indices built in arrowheadsReachTheirLines_data
// only hold while the file keeps its order.
std::vector<ListedArrow> listedArrows(int n)
{
    const std::string path = SHAPE_LISTS "/picture" + std::to_string(n) + ".txt";
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::map<std::string, Target> targets;
    std::vector<ListedArrow> arrows;
    for (std::string text; std::getline(in, text);) {
        // Everything from '#' on is dropped, and a line without '#' is kept whole. Blank or
        // comment-only lines leave kind empty and fall through every branch.
        std::istringstream ls(text.substr(0, text.find('#')));
        std::string kind, name;
        ls >> kind >> name;
        Target t;
        // Solid and centre lines are both stored as line targets; the stroke does not matter for
        // where an arrow meets them.
        if (kind == "line" || kind == "centre") {
            ls >> t.x1 >> t.y1 >> t.x2 >> t.y2;
            // A later shape with the same name replaces the earlier one in targets.
            targets[name] = t;
        } else if (kind == "arc" || kind == "centrearc" || kind == "dasharc") {
            t.isArc = true;
            ls >> t.x1 >> t.y1 >> t.r;
            targets[name] = t;
        } else if (kind == "arrow") {
            // Target and direction start at zero; the next line reads them from the rest of the
            // text.
            ListedArrow a{name, {}, 0, 0, 0, 0, {}};
            ls >> a.tx >> a.ty >> a.fx >> a.fy >> a.onto;
            arrows.push_back(a);
        }
    }
    // Links each arrow to its shape by name. The first unknown name throws, which makes the test's
    // _data function fail before any rows are added.
    for (ListedArrow &a : arrows) {
        auto it = targets.find(a.onto);
        if (it == targets.end())
            throw std::runtime_error(path + ": " + a.name + " points at no line or arc");
        a.target = it->second;
    }
    return arrows;
}

// Where the arrow's shaft, from (fx,fy) through (tx,ty), meets what it
// points at; the head's tip belongs there.
std::pair<double, double> meeting(const ListedArrow &a)
{
    // The shaft direction is left unnormalised, so parameter s = 0 is the from-point and s = 1 is
    // the listed tip.
    const double ux = a.tx - a.fx, uy = a.ty - a.fy;
    const Target &t = a.target;
    if (t.isArc) {
        // Solve |f + s u - c| = r for the root nearest the listed tip.
        const double ox = a.fx - t.x1, oy = a.fy - t.y1;
        const double qa = ux * ux + uy * uy, qb = 2 * (ox * ux + oy * uy),
                     qc = ox * ox + oy * oy - t.r * t.r;
        // A negative discriminant, meaning the shaft misses the circle, is clamped to zero. Both
        // roots then become -qb/(2qa), the point on the shaft nearest the centre.
        const double root = std::sqrt(std::max(0.0, qb * qb - 4 * qa * qc));
        const double s1 = (-qb + root) / (2 * qa), s2 = (-qb - root) / (2 * qa);
        // Of the two crossings, takes the one whose s is nearer 1, so the far side of the circle
        // is never chosen over the one at the listed tip.
        const double s = std::abs(s1 - 1) < std::abs(s2 - 1) ? s1 : s2;
        return {a.fx + s * ux, a.fy + s * uy};
    }
    // Intersects the shaft with the infinite line through the target's ends. s = ((p1 − f) × v)/(u
    // × v). Example: shaft from (100,50) to (100,60) against the line y = 62 from (0,62) to
    // (200,62) gives den = −2000 and s = −2400/−2000 = 1.2, so the meeting point is (100,62).
    const double vx = t.x2 - t.x1, vy = t.y2 - t.y1;
    const double den = ux * vy - uy * vx;
    const double s = ((t.x1 - a.fx) * vy - (t.y1 - a.fy) * vx) / den;
    return {a.fx + s * ux, a.fy + s * uy};
}

// The black pixels of an arrowhead, seen from the point its tip belongs at:
// how far back along the shaft each lies, and how far to either side.
struct HeadPixel {
    // The pixel in picture coordinates.
    int x, y;
    // back is the distance behind the meeting point along the shaft. side is the signed offset
    // across it; negative is one side and positive the other.
    double back, side;
};

// Collects the black pixels that could belong to a head whose tip is at (px,py). (ux,uy) must be a
// unit vector toward the tip for back and side to be in pixels. The ±24 window is large enough for
// the kept region, since back up to 22 with side up to 6 is at most about 22.8 pixels from the
// centre.
std::vector<HeadPixel> headPixels(const Bitmap &b, double px, double py, double ux, double uy)
{
    std::vector<HeadPixel> head;
    for (int y = int(py) - 24; y <= int(py) + 24; ++y)
        for (int x = int(px) - 24; x <= int(px) + 24; ++x) {
            // Projects the offset from pixel to tip onto the shaft direction; a positive value
            // means the pixel lies behind the tip.
            const double back = (px - x) * ux + (py - y) * uy;
            // The offset along the perpendicular (−uy, ux), so side 0 is on the shaft's own line.
            const double side = (x - px) * -uy + (y - py) * ux;
            // Pixels within half a pixel of the tip, more than 22 back, or more than 6 to either
            // side are left out. The inside() check comes before at(), so windows at the picture's
            // edge are safe to scan.
            if (back > 0.5 && back <= 22 && std::abs(side) <= 6 && b.inside(x, y) &&
                b.at(x, y) == kBlack)
                head.push_back({x, y, back, side});
        }
    return head;
}

} // namespace

// Every slot reads the embedded bitmaps through picture(). The arrowheadsReachTheirLines pair also
// reads the shape lists. Most checks are data-driven, with one row per entry of the tables above
// and row names built from each entry's description.
class PictureTest : public QObject {
    Q_OBJECT
private slots:
    // Expected pixel size of each drawing. onlyBackgroundOutsideTheDrawing_data reuses these rows
    // for their n column.
    void format_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("picture1, tab 0") << 1 << 518 << 509;
        QTest::newRow("picture2, tabs 1 and 2") << 2 << 537 << 543;
        QTest::newRow("picture3, tab 3") << 3 << 538 << 499;
        QTest::newRow("picture4, tab 4") << 4 << 549 << 529;
    }

    void format()
    {
        QFETCH(int, n);
        QFETCH(int, width);
        QFETCH(int, height);
        const Bitmap &b = picture(n);
        QCOMPARE(b.width, width);
        QCOMPARE(b.height, height);
        // 8 bits per pixel with 256 palette entries and compression 0, so the file stores one
        // uncompressed palette index per pixel.
        QCOMPARE(b.bitsPerPixel, 8);
        QCOMPARE(b.compression, 0);
        QCOMPARE(b.paletteEntries, 256);

        // std::set<Rgb> needs an ordering on Rgb. Comparing sets requires each of the three
        // colours to occur at least once and no other colour at all.
        std::set<Rgb> used;
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x)
                used.insert(b.at(x, y));
        QVERIFY(used == (std::set<Rgb>{kBackground, kSection, kBlack}));

        // Qt reads the embedded file as the same picture.
        QPixmap pixmap(QStringLiteral(":/pictures/picture%1.bmp").arg(n));
        QCOMPARE(pixmap.size(), QSize(width, height));
    }

    void onlyBackgroundOutsideTheDrawing_data() { format_data(); }

    // Outside the box with x from 23 to 439 and y from 40 to 433, every pixel must be background.
    // All lines, fills and arrows have to lie inside that box.
    void onlyBackgroundOutsideTheDrawing()
    {
        QFETCH(int, n);
        const Bitmap &b = picture(n);
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x)
                if (x < 23 || x > 439 || y < 40 || y > 433)
                    QVERIFY2(b.at(x, y) == kBackground,
                             qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
    }

    // One row per kSegments entry, passing only its index, so the row name and the checked data
    // come from the same entry.
    void lines_data()
    {
        QTest::addColumn<int>("i");
        for (int i = 0; i < int(std::size(kSegments)); ++i)
            QTest::addRow("picture%d %s", kSegments[i].picture, kSegments[i].what) << i;
    }

    void lines()
    {
        QFETCH(int, i);
        const Segment &s = kSegments[i];
        // One sample per pixel along the longer axis. Example: the upper axis from (203,115) to
        // (203,187) gives 72 samples and 73 points.
        const int samples = std::max(std::abs(s.x2 - s.x1), std::abs(s.y2 - s.y1));
        const Coverage c = coverage(picture(s.picture), samples, [&](double t) {
            return std::pair{s.x1 + t * (s.x2 - s.x1), s.y1 + t * (s.y2 - s.y1)};
        });
        checkCoverage(c, s.stroke);
        // A long straight centre line shows its breaks.
        if (s.stroke == Stroke::Centre && (s.x1 == s.x2 || s.y1 == s.y2) && samples >= 40)
            QVERIFY2(c.share < 0.95, qPrintable(QString::number(c.share)));
    }

    void arcs_data()
    {
        QTest::addColumn<int>("i");
        for (int i = 0; i < int(std::size(kArcs)); ++i)
            QTest::addRow("picture%d %s", kArcs[i].picture, kArcs[i].what) << i;
    }

    // Samples about once per pixel of arc length. Example: the long elbow's outside arc has r 99
    // over 90°, so 99·90·π/180 ≈ 155.5 rounds up to 156 samples.
    void arcs()
    {
        QFETCH(int, i);
        const Arc &a = kArcs[i];
        const double pi = std::acos(-1.0);
        const int samples = int(std::ceil(a.r * std::abs(a.a1 - a.a0) * pi / 180));
        checkCoverage(coverage(picture(a.picture), samples,
                               [&](double t) {
                                   // The angle is interpolated from a0 to a1 and converted to
                                   // radians before the point is placed on the circle.
                                   const double ang = (a.a0 + t * (a.a1 - a.a0)) * pi / 180;
                                   return std::pair{a.cx + a.r * std::cos(ang),
                                                    a.cy - a.r * std::sin(ang)};
                               }),
                      a.stroke);
    }

    void arrowheads_data()
    {
        QTest::addColumn<int>("i");
        for (int i = 0; i < int(std::size(kArrows)); ++i)
            QTest::addRow("picture%d %s", kArrows[i].picture, kArrows[i].what) << i;
    }

    // A filled head lies behind the tip, narrow at the tip and some five
    // pixels wide 10 to 12 pixels back; so it points the way described.
    void arrowheads()
    {
        // Checks each listed arrowhead at a few points around its tip and head, set by the arrow's
        // direction.
        QFETCH(int, i);
        const Arrow &a = kArrows[i];
        const Bitmap &b = picture(a.picture);
        // (px,py) = (−dy,dx) is the unit step across the arrow, so black(back, side) reads back
        // pixels behind the tip and side pixels across. Example: "D left" at (51,259) with (−1,0)
        // gives across (0,−1), so black(10,2) reads (61,257).
        const int px = -a.dy, py = a.dx; // across the arrow
        auto black = [&](int back, int side) {
            return b.at(a.x - back * a.dx + side * px, a.y - back * a.dy + side * py) == kBlack;
        };
        // The tip may be off by one pixel in any direction.
        QVERIFY(blackNear(b, a.x, a.y, 1));
        // Three pixels behind the tip the head may not already be five pixels wide.
        QVERIFY2(!(black(3, -2) && black(3, 2)), "wide at the tip");
        // At 10 and 12 pixels back, all five pixels from −2 to 2 across must be black. This makes
        // the head filled and at least five wide there, and it lies on the side opposite the
        // direction given.
        for (int back : {10, 12})
            for (int side = -2; side <= 2; ++side)
                QVERIFY2(black(back, side),
                         qPrintable(QStringLiteral("%1 back, %2 across").arg(back).arg(side)));
    }

    void arrowheadsReachTheirLines_data()
    {
        // Builds one row per arrow in each of the four shape lists. A list that cannot be read, or
        // an arrow aimed at an unknown shape, throws here before any rows are added.
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("i");
        for (int n = 1; n <= 4; ++n) {
            const auto arrows = listedArrows(n);
            for (int i = 0; i < int(arrows.size()); ++i)
                QTest::addRow("picture%d %s onto %s", n, arrows[i].name.c_str(),
                              arrows[i].onto.c_str())
                    << n << i;
        }
    }

    // Every arrowhead is a filled triangle about 16 pixels long and 7 wide at
    // its base, symmetric about its shaft, whose tip touches the line or arc
    // it points at: the head is wider than the shaft within two pixels of it.
    void arrowheadsReachTheirLines()
    {
        QFETCH(int, n);
        QFETCH(int, i);
        // Reads the list again and takes the arrow by its row index, so the index must point to
        // the same arrow as when the rows were built.
        const ListedArrow a = listedArrows(n).at(i);
        // Normalised so that back and side in headPixels are in pixels.
        const double len = std::hypot(a.tx - a.fx, a.ty - a.fy);
        const double ux = (a.tx - a.fx) / len, uy = (a.ty - a.fy) / len;
        // The tip is judged from where the shaft meets its target, not from the listed tip. An
        // arrow stopping short of its line or overshooting it shows up as a larger tip distance.
        const auto [px, py] = meeting(a);
        const std::vector<HeadPixel> head = headPixels(picture(n), px, py, ux, uy);

        // How far the black reaches to either side, pixel by pixel back from
        // the tip. A line across the head reaches the window's edges on both
        // sides; that slice says nothing about the head and is left out.
        std::map<int, std::pair<double, double>> widths; // back -> left, right
        // Groups head pixels into one-pixel slices by rounded distance back. Each slice keeps the
        // largest offset seen on each side, starting from zero. Pixels on the shaft line with side
        // 0 fall on the right and do not widen it.
        for (const HeadPixel &h : head) {
            auto &[left, right] = widths[int(std::lround(h.back))];
            (h.side < 0 ? left : right) = std::max(h.side < 0 ? left : right, std::abs(h.side));
        }
        // Drops slices reaching at least 5 on both sides. With the window at 6, only a line
        // crossing the head spans that far, so those slices are ignored by every check below.
        std::erase_if(widths, [](const auto &w) { return w.second.first >= 5 && w.second.second >= 5; });
        // The head begins where it is wider than the shaft and ends at its base.
        double tip = 99, base = 0;
        // Only pixels off the shaft (|side| ≥ 0.6), within 20 back and in a kept slice count as
        // head. The shaft alone therefore gives no tip or base, and tip stays at 99.
        for (const HeadPixel &h : head)
            if (std::abs(h.side) >= 0.6 && h.back <= 20 && widths.count(int(std::lround(h.back)))) {
                tip = std::min(tip, h.back);
                base = std::max(base, h.back);
            }
        // The head's first widening must start within two pixels of the meeting point, so the head
        // touches its line or arc.
        QVERIFY2(tip <= 2.0, qPrintable(QStringLiteral("the head begins %1 px from its line")
                                            .arg(tip, 0, 'f', 1)));
        // The furthest widening lies 14 to 18 pixels back, matching a head about 16 long.
        QVERIFY2(base >= 14 && base <= 18,
                 qPrintable(QStringLiteral("the head is %1 px long").arg(base, 0, 'f', 1)));

        // Width grows with the distance from the tip, the same on both sides.
        const double slope = 3.5 / 16;
        // slope is 3.5 over 16, half of a 7-pixel base reached 16 pixels back. Example: at 10 back
        // the expected half-width is about 2.19, so each side must be between 0.89 and 3.49.
        // Slices dropped as line crossings are skipped.
        for (int back = 2; back <= 15; ++back) {
            if (!widths.count(back))
                continue;
            const auto [left, right] = widths[back];
            const QString where = QStringLiteral("%1 px back: %2 left, %3 right")
                                      .arg(back)
                                      .arg(left, 0, 'f', 1)
                                      .arg(right, 0, 'f', 1);
            // The two sides may differ by at most 1.5 pixels in any slice, so the head is
            // symmetric about the shaft.
            QVERIFY2(std::abs(left - right) <= 1.5, qPrintable("lopsided at " + where));
            for (double half : {left, right})
                QVERIFY2(std::abs(half - slope * back) <= 1.3,
                         qPrintable("not a straight-sided triangle at " + where));
        }
        // Full width near the base: the wider of slices 15 and 16 on each side, plus 1 for the
        // shaft's own column. operator[] reads a missing slice as 0. Example: 3 left and 3 right
        // gives 7.
        const double widest = std::max(widths[15].first, widths[16].first) +
                              std::max(widths[15].second, widths[16].second) + 1;
        QVERIFY2(widest >= 6 && widest <= 9,
                 qPrintable(QStringLiteral("%1 px wide at the base").arg(widest)));

        // Filled: no background inside the triangle.
        for (int y = int(py) - 20; y <= int(py) + 20; ++y)
            for (int x = int(px) - 20; x <= int(px) + 20; ++x) {
                // The same back and side projection as headPixels, now over every pixel in the
                // window whatever its colour.
                const double back = (px - x) * ux + (py - y) * uy;
                const double side = (x - px) * -uy + (y - py) * ux;
                // Tests only points one pixel inside the triangle's sloped edges, from 3 to 15
                // back. At 15 back that is |side| ≤ about 2.28, and at 5 back only the shaft
                // pixel. Pixels on the anti-aliased edge are never required to be black.
                if (back >= 3 && back <= 15 && std::abs(side) <= slope * back - 1)
                    QVERIFY2(picture(n).at(x, y) == kBlack,
                             qPrintable(QStringLiteral("hole at %1,%2").arg(x).arg(y)));
            }
    }

    void elbowEndCentreLines_data()
    {
        // Each row gives the middle of one end face of the 45° elbow and which test applies past
        // it.
        QTest::addColumn<double>("fx"); // the middle of the end face
        QTest::addColumn<double>("fy");
        QTest::addColumn<bool>("endsAtFace");
        QTest::newRow("lower end") << 118.0 << 372.0 << true;
        // The sloping face's middle lies halfway between its ends (116,302) and (159,345) as
        // listed in kSegments.
        QTest::newRow("sloping end") << 138.5 << 324.5 << false;
    }

    // The 45° elbow's end centre lines meet at (118,345). Drawn dash-dot,
    // they would run along the centre-line arc near the faces (tangents to
    // it), so each stops short of the arc with a gap a user can see; the
    // lower one does not run on into the dashed arc below its face, the
    // sloping one goes on beyond its face dash-dot.
    void elbowEndCentreLines()
    {
        QFETCH(double, fx);
        QFETCH(double, fy);
        QFETCH(bool, endsAtFace);
        // The meeting point (118,345) and the centre-line arc's centre (186,372) and radius 68
        // match the 45° elbow entries in kSegments and kArcs.
        const Bitmap &b = picture(4);
        const double mx = 118, my = 345, cx = 186, cy = 372, r = 68;
        // Example: for the lower end, len is 27 and u is (0,1), straight down. For the sloping
        // end, u points up and to the right and len is about 29.
        const double len = std::hypot(fx - mx, fy - my);
        const double ux = (fx - mx) / len, uy = (fy - my) / len;
        // at(t) is the pixel t pixels from the meeting point toward the face. offArc gives how far
        // a pixel lies from the centre-line circle.
        auto at = [&](double t) {
            return std::pair{int(std::lround(mx + t * ux)), int(std::lround(my + t * uy))};
        };
        auto offArc = [&](int x, int y) { return std::abs(std::hypot(x - cx, y - cy) - r); };
        // The meeting point is black, as a dash-dot line drawn from it would begin there.
        QVERIFY(b.at(118, 345) == kBlack);

        // From the meeting point a dash, and after its end a gap: nothing
        // black ahead of it for three pixels, where the arc comes.
        int t = 2;
        // Starts two pixels out and walks while black; t ends at the first pixel that is not
        // black, or at len if every pixel is black.
        while (t < len && b.at(at(t).first, at(t).second) == kBlack)
            ++t;
        const auto [ex, ey] = at(t - 1);
        // The dash must include at least pixels 2 to 5.
        QVERIFY2(t >= 6, qPrintable(QStringLiteral("dash of %1 px").arg(t)));
        double gap = 99;
        // Scans 13×13 around the dash's last pixel for black lying ahead of it along the shaft.
        // The closest one must be at least 3 pixels away, and the distance stays at 99 if none is
        // found.
        for (int y = ey - 6; y <= ey + 6; ++y)
            for (int x = ex - 6; x <= ex + 6; ++x)
                if ((x - ex) * ux + (y - ey) * uy > 0.5 && b.at(x, y) == kBlack)
                    gap = std::min(gap, std::hypot(x - ex, y - ey));
        QVERIFY2(gap >= 3, qPrintable(QStringLiteral("the dash ends at %1,%2, %3 px short of "
                                                     "the next black")
                                          .arg(ex)
                                          .arg(ey)
                                          .arg(gap, 0, 'f', 1)));
        // The whole way to the face nothing is a longer solid run than a dash.
        int run = 0, longest = 0;
        // Walks every whole pixel from the meeting point to the face, counting black runs that the
        // next non-black pixel resets. A line drawn solid would give one run about as long as len
        // and fail the limit of 13.
        for (int s = 0; s <= int(len); ++s) {
            run = b.at(at(s).first, at(s).second) == kBlack ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        QVERIFY2(longest <= 13, qPrintable(QStringLiteral("solid run of %1 px").arg(longest)));

        // The rows take different checks: the lower end must stop at its face, and the sloping end
        // must carry on dash-dot beyond it.
        if (endsAtFace) {
            // Below the face only the dashed arc goes on.
            for (int s = int(len) + 2; s <= int(len) + 20; ++s) {
                const auto [x, y] = at(s);
                if (b.at(x, y) == kBlack)
                    QVERIFY2(offArc(x, y) <= 1.0,
                             qPrintable(QStringLiteral("straight line at %1,%2").arg(x).arg(y)));
            }
        } else {
            // Beyond the face: a dash, a gap and on.
            QString pixels;
            // Records the 20 pixels past the sloping face as '#' for black and '.' otherwise.
            // blackNear with tolerance 0 checks each pixel exactly.
            for (int s = int(len) + 1; s <= int(len) + 20; ++s)
                pixels += blackNear(b, at(s).first, at(s).second, 0) ? u'#' : u'.';
            // Requires a dash of five or more pixels, then a gap of 1 to 4 pixels, then black
            // again somewhere in the 20-pixel window.
            QVERIFY2(pixels.contains(QRegularExpression(QStringLiteral("#{5,}\\.{1,4}#"))),
                     qPrintable(pixels));
        }
    }

    // One row per kSpots entry, named after its picture and spot.
    void fills_data()
    {
        QTest::addColumn<int>("i");
        for (int i = 0; i < int(std::size(kSpots)); ++i)
            QTest::addRow("picture%d %s", kSpots[i].picture, kSpots[i].what) << i;
    }

    void fills()
    {
        QFETCH(int, i);
        const Spot &s = kSpots[i];
        // Reads the exact pixel; on a mismatch, the message gives the colour actually found.
        const Rgb c = picture(s.picture).at(s.x, s.y);
        QVERIFY2(c == s.colour, qPrintable(QStringLiteral("%1,%2,%3").arg(c.r).arg(c.g).arg(c.b)));
    }
};

// Creates the application object and runs every private slot of PictureTest, each _data slot first
// for its test.
QTEST_MAIN(PictureTest)
#include "tst_pictures.moc"
