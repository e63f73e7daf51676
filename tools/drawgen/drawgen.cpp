// drawgen: draws one of the program's pictures from a list of named shapes and
// writes it as an uncompressed 8-bit BMP with a 256-entry palette.
//
//   drawgen SHAPES.txt OUT.bmp
//
// The shape list is plain text, one shape a line; '#' starts a comment.
// Coordinates are picture pixels, x to the right and y down. Shapes are
// drawn in the order given, so fills come after the outlines that bound them
// and before the lines that cross them.
//
//   size W H                        picture size; must come first
//   line NAME x1 y1 x2 y2           solid one-pixel line
//   centre NAME x1 y1 x2 y2         dash-dot centre line
//   arc NAME cx cy r a0 a1          solid arc; angles in degrees, 0 to the
//   centrearc NAME cx cy r a0 a1    right, 90 up; drawn from a0 to a1
//   dasharc NAME cx cy r a0 a1      dashed arc
//   arrow NAME tx ty fx fy ONTO     filled arrowhead, tip at (tx,ty), pointing
//                                   away from (fx,fy), onto the line or arc
//                                   named ONTO
//   fill NAME x y                   section fill of the background area
//                                   around (x,y), bounded by lines
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

enum Colour : std::uint8_t { Black = 0, Background = 1, Section = 2 };

struct Rgb {
    std::uint8_t r, g, b;
};
constexpr Rgb kPalette[] = {{0, 0, 0}, {192, 192, 192}, {160, 160, 164}};

constexpr double kPi = 3.14159265358979323846;
constexpr double kArrowLength = 16.0;
constexpr double kArrowHalfWidth = 3.5;

// Dash patterns as on/off runs in pixels along the path.
struct Pattern {
    std::vector<int> runs; // on, off, on, off...; empty means solid
    bool on(double s) const
    {
        if (runs.empty())
            return true;
        int period = 0;
        for (int r : runs)
            period += r;
        double p = std::fmod(s, period);
        bool state = true;
        for (int r : runs) {
            if (p < r)
                return state;
            p -= r;
            state = !state;
        }
        return state;
    }
};
const Pattern kSolid{};
const Pattern kDashDot{{12, 3, 2, 3}};
const Pattern kDashed{{6, 4}};

class Picture {
public:
    Picture(int w, int h) : w_(w), h_(h), px_(std::size_t(w) * h, Background) {}

    int width() const { return w_; }
    int height() const { return h_; }

    void set(int x, int y, Colour c)
    {
        if (!inside(x, y))
            throw std::runtime_error("point " + std::to_string(x) + "," + std::to_string(y) +
                                     " lies outside the picture");
        px_[std::size_t(y) * w_ + x] = c;
    }
    Colour at(int x, int y) const { return Colour(px_[std::size_t(y) * w_ + x]); }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

    void line(int x1, int y1, int x2, int y2, const Pattern &pat)
    {
        const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
        const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
        // The pattern runs along the line's length, so that a dash is as
        // long on a slope as across the picture.
        const int steps = std::max(dx, -dy);
        const double stepLength = steps ? std::hypot(dx, dy) / steps : 0;
        int err = dx + dy, step = 0;
        for (;;) {
            if (pat.on(step * stepLength))
                set(x1, y1, Black);
            if (x1 == x2 && y1 == y2)
                break;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x1 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y1 += sy;
            }
            ++step;
        }
    }

    void arc(double cx, double cy, double r, double a0, double a1, const Pattern &pat)
    {
        const double t0 = a0 * kPi / 180, t1 = a1 * kPi / 180;
        const int steps = std::max(2, int(std::ceil(std::abs(t1 - t0) * r * 4)));
        int lastX = INT_MIN, lastY = INT_MIN;
        for (int i = 0; i <= steps; ++i) {
            const double t = t0 + (t1 - t0) * i / steps;
            const int x = int(std::lround(cx + r * std::cos(t)));
            const int y = int(std::lround(cy - r * std::sin(t)));
            if (x == lastX && y == lastY)
                continue;
            lastX = x;
            lastY = y;
            if (pat.on(std::abs(t - t0) * r))
                set(x, y, Black);
        }
    }

    // Every pixel the triangle covers any part of is black, so the head is
    // as wide as the shaft only at its very tip, at any angle.
    void arrow(double tx, double ty, double fx, double fy)
    {
        const double len = std::hypot(tx - fx, ty - fy);
        if (len == 0)
            throw std::runtime_error("arrow without a direction");
        const double ux = (tx - fx) / len, uy = (ty - fy) / len;
        const double bx = tx - kArrowLength * ux, by = ty - kArrowLength * uy;
        const double v[3][2] = {{tx, ty},
                                {bx - kArrowHalfWidth * uy, by + kArrowHalfWidth * ux},
                                {bx + kArrowHalfWidth * uy, by - kArrowHalfWidth * ux}};
        const int x0 = int(std::floor(std::min({v[0][0], v[1][0], v[2][0]})));
        const int x1 = int(std::ceil(std::max({v[0][0], v[1][0], v[2][0]})));
        const int y0 = int(std::floor(std::min({v[0][1], v[1][1], v[2][1]})));
        const int y1 = int(std::ceil(std::max({v[0][1], v[1][1], v[2][1]})));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (touches(v, x, y))
                    set(x, y, Black);
    }

    // Fills the four-connected background area around the seed.
    void fill(int x, int y)
    {
        if (!inside(x, y) || at(x, y) != Background)
            throw std::runtime_error("fill seed does not lie on background");
        std::vector<std::pair<int, int>> todo{{x, y}};
        while (!todo.empty()) {
            auto [px, py] = todo.back();
            todo.pop_back();
            if (!inside(px, py) || at(px, py) != Background)
                continue;
            set(px, py, Section);
            todo.push_back({px + 1, py});
            todo.push_back({px - 1, py});
            todo.push_back({px, py + 1});
            todo.push_back({px, py - 1});
        }
    }

    void writeBmp(const std::string &path) const
    {
        const int stride = (w_ + 3) & ~3;
        const std::uint32_t headers = 14 + 40 + 256 * 4;
        const std::uint32_t imageSize = std::uint32_t(stride) * h_;
        std::vector<std::uint8_t> out;
        auto u16 = [&](std::uint32_t v) {
            out.push_back(v & 0xff);
            out.push_back((v >> 8) & 0xff);
        };
        auto u32 = [&](std::uint32_t v) {
            u16(v & 0xffff);
            u16(v >> 16);
        };
        out.push_back('B');
        out.push_back('M');
        u32(headers + imageSize);
        u32(0);
        u32(headers);
        u32(40);
        u32(std::uint32_t(w_));
        u32(std::uint32_t(h_)); // positive: rows bottom-up
        u16(1);
        u16(8);
        u32(0); // BI_RGB, uncompressed
        u32(imageSize);
        u32(3780); // 96 dpi in pixels per metre
        u32(3780);
        u32(256);
        u32(0);
        for (int i = 0; i < 256; ++i) {
            const Rgb c = i < 3 ? kPalette[i] : Rgb{0, 0, 0};
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
            out.push_back(0);
        }
        for (int y = h_ - 1; y >= 0; --y) {
            for (int x = 0; x < w_; ++x)
                out.push_back(px_[std::size_t(y) * w_ + x]);
            for (int x = w_; x < stride; ++x)
                out.push_back(0);
        }
        std::ofstream f(path, std::ios::binary);
        f.write(reinterpret_cast<const char *>(out.data()), std::streamsize(out.size()));
        if (!f)
            throw std::runtime_error("cannot write " + path);
    }

private:
    // Whether the triangle overlaps the pixel's square by more than a hair:
    // no axis of the square or of the triangle's sides separates them.
    static bool touches(const double v[3][2], int x, int y)
    {
        constexpr double hair = 0.01;
        const double square[4][2] = {
            {x - 0.5, y - 0.5}, {x + 0.5, y - 0.5}, {x + 0.5, y + 0.5}, {x - 0.5, y + 0.5}};
        double axes[5][2] = {{1, 0}, {0, 1}};
        for (int i = 0; i < 3; ++i) {
            const double *a = v[i], *b = v[(i + 1) % 3];
            const double n = std::hypot(b[0] - a[0], b[1] - a[1]);
            axes[2 + i][0] = (a[1] - b[1]) / n;
            axes[2 + i][1] = (b[0] - a[0]) / n;
        }
        for (const auto &ax : axes) {
            double t0 = INFINITY, t1 = -INFINITY, s0 = INFINITY, s1 = -INFINITY;
            for (const auto &p : square) {
                const double d = ax[0] * p[0] + ax[1] * p[1];
                s0 = std::min(s0, d);
                s1 = std::max(s1, d);
            }
            for (int i = 0; i < 3; ++i) {
                const double d = ax[0] * v[i][0] + ax[1] * v[i][1];
                t0 = std::min(t0, d);
                t1 = std::max(t1, d);
            }
            if (t0 > s1 - hair || s0 > t1 - hair)
                return false;
        }
        return true;
    }

    int w_, h_;
    std::vector<std::uint8_t> px_;
};

// Reads the numbers of a shape line, exactly `count` of them, and then the
// name of another shape if `name` is given.
std::vector<double> numbers(std::istringstream &in, std::size_t count,
                            std::string *name = nullptr)
{
    std::vector<double> v(count);
    for (double &d : v)
        if (!(in >> d))
            throw std::runtime_error("expected " + std::to_string(count) + " numbers");
    if (name && !(in >> *name))
        throw std::runtime_error("expected the name of a line or arc after the numbers");
    if (!(in >> std::ws).eof())
        throw std::runtime_error("expected " + std::to_string(count) + " numbers" +
                                 (name ? " and a name" : ""));
    return v;
}

int toInt(double d)
{
    if (d != std::floor(d))
        throw std::runtime_error("expected a whole number");
    return int(d);
}

Picture draw(std::istream &in)
{
    std::string text;
    int lineNo = 0;
    std::optional<Picture> pic;
    std::map<std::string, int> names;
    std::set<std::string> linesAndArcs;          // what an arrow may point at
    std::vector<std::pair<int, std::string>> onto; // line number, target
    while (std::getline(in, text)) {
        ++lineNo;
        if (auto hash = text.find('#'); hash != std::string::npos)
            text.erase(hash);
        std::istringstream ls(text);
        std::string kind;
        if (!(ls >> kind))
            continue;
        try {
            if (kind == "size") {
                if (pic)
                    throw std::runtime_error("size given twice");
                auto v = numbers(ls, 2);
                pic.emplace(toInt(v[0]), toInt(v[1]));
                continue;
            }
            if (!pic)
                throw std::runtime_error("size must come first");
            std::string name;
            if (!(ls >> name))
                throw std::runtime_error("shape without a name");
            if (auto [it, fresh] = names.emplace(name, lineNo); !fresh)
                throw std::runtime_error("name " + name + " already used on line " +
                                         std::to_string(it->second));
            if (kind == "line" || kind == "centre") {
                linesAndArcs.insert(name);
                auto v = numbers(ls, 4);
                pic->line(toInt(v[0]), toInt(v[1]), toInt(v[2]), toInt(v[3]),
                          kind == "line" ? kSolid : kDashDot);
            } else if (kind == "arc" || kind == "centrearc" || kind == "dasharc") {
                linesAndArcs.insert(name);
                auto v = numbers(ls, 5);
                pic->arc(v[0], v[1], v[2], v[3], v[4],
                         kind == "arc" ? kSolid : kind == "centrearc" ? kDashDot : kDashed);
            } else if (kind == "arrow") {
                auto v = numbers(ls, 4, &onto.emplace_back(lineNo, std::string()).second);
                pic->arrow(v[0], v[1], v[2], v[3]);
            } else if (kind == "fill") {
                auto v = numbers(ls, 2);
                pic->fill(toInt(v[0]), toInt(v[1]));
            } else {
                throw std::runtime_error("unknown shape " + kind);
            }
        } catch (const std::exception &e) {
            throw std::runtime_error("line " + std::to_string(lineNo) + ": " + e.what());
        }
    }
    if (!pic)
        throw std::runtime_error("no size given");
    for (const auto &[at, target] : onto)
        if (!linesAndArcs.count(target))
            throw std::runtime_error("line " + std::to_string(at) + ": arrow onto " + target +
                                     ", which is no line or arc");
    return std::move(*pic);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: drawgen SHAPES.txt OUT.bmp\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in)
            throw std::runtime_error(std::string("cannot read ") + argv[1]);
        draw(in).writeBmp(argv[2]);
    } catch (const std::exception &e) {
        std::cerr << argv[1] << ": " << e.what() << '\n';
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
