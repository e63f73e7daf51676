// The two window icons and the generator that draws them from text grids.
#include "icon.h"
#include "icons.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QSet>
#include <QTest>

namespace {

// Palette entries carry no alpha. ORing in 0xFF000000 makes them opaque ARGB32 values, comparable
// with pixel() on the converted images.
QRgb rgbOf(int paletteIndex)
{
    return 0xFF000000u | icongen::kPalette[paletteIndex];
}

// A letter's position in kLetters is its palette index, so the letter at position 2 names
// kPalette[2].
QRgb named(char letter)
{
    return rgbOf(static_cast<int>(std::string_view(icongen::kLetters).find(letter)));
}

// An unreadable file gives a null QImage, so later size or pixel checks fail instead of parsing
// garbage. Converting to ARGB32 keeps the alpha that transparency checks read.
QImage loadIcon(const char *path)
{
    QFile f(QString::fromLatin1(path));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QImage::fromData(f.readAll(), "ICO").convertToFormat(QImage::Format_ARGB32);
}

// Centre of the pixels of one colour, and how many there are.
struct Spot {
    double x = 0, y = 0;
    int count = 0;
};

// top(), bottom(), left() and right() are inclusive, so the default rectangle covers x and y from
// 0 to 31. Pixels at (1,2) and (3,4) give x 2, y 3, count 2. With no match, the centre stays at
// 0,0, which is why callers test count too.
Spot spotOf(const QImage &img, QRgb colour, QRect within = QRect(0, 0, 32, 32))
{
    Spot s;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (img.pixel(x, y) == colour) {
                s.x += x;
                s.y += y;
                ++s.count;
            }
    if (s.count) {
        s.x /= s.count;
        s.y /= s.count;
    }
    return s;
}

// grid("ab", 2) yields "ab\nab\n", with a newline after every row, the last included.
std::string grid(const std::string &row, int rows)
{
    std::string text;
    for (int i = 0; i < rows; ++i)
        text += row + '\n';
    return text;
}

} // namespace

class TestIcons : public QObject
{
    Q_OBJECT

private slots:
    // The letters listed must match the icon's opaque colours exactly, with none missing and none
    // extra.
    void iconFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("colours"); // the letters it uses, every one of them
        QTest::newRow("main window") << icons::kForm1 << "KysdGYW";
        QTest::newRow("About dialog") << icons::kForm2 << "KRGBYrgby";
    }

    void iconFiles()
    {
        QFETCH(QString, path);
        QFETCH(QString, colours);

        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // 766 bytes is 6 of file header, 16 of directory entry, 40 of BITMAPINFOHEADER, 64 of
        // 16-colour palette, 512 of 4-bit pixels (32 rows of 16 bytes) and 128 of AND mask (32
        // rows of 4 bytes).
        QCOMPARE(bytes.size(), 766);
        // One image: 32 x 32, 16 colours, 4 bits a pixel.
        QCOMPARE(bytes.left(6), QByteArray("\0\0\1\0\1\0", 6));
        // The directory entry starts at byte 6: width, height and colour count sit at 6, 7 and 8,
        // and the bit count at 12.
        QCOMPARE(quint8(bytes[6]), quint8(32));
        QCOMPARE(quint8(bytes[7]), quint8(32));
        QCOMPARE(quint8(bytes[8]), quint8(16));
        QCOMPARE(quint8(bytes[12]), quint8(4));

        const QImage img = loadIcon(qPrintable(path));
        QCOMPARE(img.size(), QSize(32, 32));
        for (QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
            QCOMPARE(qAlpha(img.pixel(corner)), 0);

        // Opaque pixels go into `used` and transparent ones are only counted, so equality of the
        // two sets checks the palette letters alone.
        QSet<QRgb> want, used;
        for (QChar c : colours)
            want.insert(named(c.toLatin1()));
        int transparent = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QRgb p = img.pixel(x, y);
                if (qAlpha(p) == 0)
                    ++transparent;
                else
                    used.insert(p);
            }
        QCOMPARE(used, want);
        // More than 100 of the 1024 pixels must be transparent.
        QVERIFY(transparent > 100);
    }

    // An open book: green cover on the left, the gears on the page to the
    // right, the white one above left of the yellow one.
    void bookWithGears()
    {
        const QImage img = loadIcon(icons::kForm1);
        const Spot green = spotOf(img, named('G'));
        // The rectangle spans columns 12 to 27 and rows 2 to 23, so only white pixels inside it
        // count towards the gear's centre.
        const Spot white = spotOf(img, named('W'), QRect(12, 2, 16, 22)); // on the page
        const Spot yellow = spotOf(img, named('Y'));
        const Spot shade = spotOf(img, named('y'));
        const Spot page = spotOf(img, named('s'));
        QVERIFY(green.count > 20 && green.x < 10);
        QVERIFY(page.count > 100 && page.x > 14);
        QVERIFY(white.count > 20 && yellow.count > 20 && shade.count > 5);
        QVERIFY(white.x < yellow.x && white.y < yellow.y);
        QVERIFY(shade.x > yellow.x && shade.y > yellow.y);
    }

    // A flag of four panes on the right; the trail on the left thins out.
    void flagWithTrail()
    {
        const QImage img = loadIcon(icons::kForm2);
        // The flag is columns 13 to 31. The trail checks below use columns 0 to 12.
        const QRect flag(13, 0, 19, 32);
        const Spot red = spotOf(img, named('R'), flag);
        const Spot green = spotOf(img, named('G'), flag);
        const Spot blue = spotOf(img, named('B'), flag);
        const Spot yellow = spotOf(img, named('Y'), flag);
        QVERIFY(red.x < green.x && red.y < blue.y);
        QVERIFY(blue.x < yellow.x && green.y < yellow.y);

        const Spot trailRed = spotOf(img, named('R'), QRect(0, 0, 13, 32));
        const Spot trailBlue = spotOf(img, named('B'), QRect(0, 0, 13, 32));
        QVERIFY(trailRed.count > 0 && trailBlue.count > 0 && trailRed.y < trailBlue.y);
        // This counts non-transparent pixels in a four-column strip. Strips starting at 0, 4 and 8
        // must grow strictly, which is the trail thinning out to the left.
        const auto opaque = [&](int x0) {
            int n = 0;
            for (int x = x0; x < x0 + 4; ++x)
                for (int y = 0; y < 32; ++y)
                    n += qAlpha(img.pixel(x, y)) != 0;
            return n;
        };
        QVERIFY(opaque(0) < opaque(4));
        QVERIFY(opaque(4) < opaque(8));
    }

    void badGrids_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        const std::string row(32, '.');
        // One row short gives a whole-grid error rather than a line number.
        QTest::newRow("too few rows") << QString::fromStdString(grid(row, 31)) << "31 rows, want 32";
        // The 33rd row is rejected at its own line, 33.
        QTest::newRow("too many rows") << QString::fromStdString(grid(row, 33)) << "line 33: more than 32 rows";
        QTest::newRow("short row") << QString::fromStdString(grid(row, 5) + std::string(31, '.') + "\n" + grid(row, 26))
                                   << "line 6: 31 letters, want 32";
        QTest::newRow("unknown letter") << QString::fromStdString("# comment\n\n" + grid(row, 3) + "...x" + std::string(28, '.') + "\n" + grid(row, 28))
                                        << "line 6, column 4: unknown letter 'x'";
        QTest::newRow("empty") << QString() << "0 rows, want 32";
    }

    void badGrids()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        std::string why;
        // parseGrid gives a false result on bad input and writes its message into `why`, which
        // must match the expected text exactly.
        QVERIFY(!icongen::parseGrid(text.toStdString(), why));
        QCOMPARE(QString::fromStdString(why), error);
    }

    // Every letter, transparency and CRLF line ends survive into both files.
    void roundTrip()
    {
        // In the grid below, (x+y)%17 picks a letter for 0 to 15 and transparency for 16. Each
        // anti-diagonal thus cycles through all sixteen colours and '.', and x=0, y=16 is
        // transparent. Every line ends in CRLF.
        std::string text = "# all sixteen colours and transparency\r\n";
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x)
                text += (x + y) % 17 == 16 ? '.' : icongen::kLetters[(x + y) % 17];
            text += "\r\n";
        }
        std::string why;
        const auto pixels = icongen::parseGrid(text, why);
        QVERIFY2(pixels, why.c_str());

        const auto ico = icongen::icoBytes(*pixels);
        const auto png = icongen::pngBytes(*pixels);
        QCOMPARE(ico.size(), std::size_t(766));
        const QImage fromIco = QImage::fromData(ico.data(), int(ico.size()), "ICO").convertToFormat(QImage::Format_ARGB32);
        const QImage fromPng = QImage::fromData(png.data(), int(png.size()), "PNG").convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(fromIco.size(), QSize(32, 32));
        QCOMPARE(fromPng.size(), QSize(32, 32));
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Pixels are indexed row first, then column.
                const int p = (*pixels)[y][x];
                const QRgb want = p == icongen::kTransparent ? 0u : rgbOf(p);
                const QRgb a = fromIco.pixel(x, y), b = fromPng.pixel(x, y);
                // Any pixel with alpha 0 is treated as 0, whatever RGB the decoder leaves in it,
                // so transparency is compared by alpha alone.
                QCOMPARE(qAlpha(a) ? a : 0u, want);
                QCOMPARE(qAlpha(b) ? b : 0u, want);
            }
    }
};

QTEST_GUILESS_MAIN(TestIcons)
#include "tst_icons.moc"
