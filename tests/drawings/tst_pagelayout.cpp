// The value boxes and fixed captions of the five drawing pages: complete,
// clear of each other, inside their drawing box, and at their dimensions.
#include "bmpfile.h"

#include "platform/forms.h"
#include "viewer/pagelayout.h"

#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRect>
#include <QtTest>

#include <map>
#include <set>
#include <string>

using viewer::DrawingPage;
using viewer::FixedCaption;
using viewer::ValueBox;

namespace {

// The inner area of a drawing box, inside its two-pixel border.
const QRect kInnerArea(0, 0, 457, 445);

QRect rectOf(const ValueBox &v)
{
    return platform::twipsRect(v.left, v.top, v.width, v.height);
}

// A fixed caption sizes itself to its text, keeping left and top.
QRect rectOf(const FixedCaption &c)
{
    const QFontMetrics fm(platform::formFont(c.points));
    return QRect(QPoint(platform::twips(c.left), platform::twips(c.top)),
                 fm.size(Qt::TextSingleLine, QString::fromUtf8(c.text)));
}

const DrawingPage &page(int tab)
{
    return viewer::drawingPages()[std::size_t(tab)];
}

const ValueBox *findBox(int number, int *tab = nullptr)
{
    for (const DrawingPage &p : viewer::drawingPages())
        for (const ValueBox &v : p.values)
            if (v.number == number) {
                if (tab)
                    *tab = p.tab;
                return &v;
            }
    return nullptr;
}

std::string letters(const char *field)
{
    const std::string f(field);
    return f.substr(0, f.find('-'));
}

std::string classOf(const char *field)
{
    const std::string f(field);
    const auto dash = f.find('-');
    return dash == std::string::npos ? std::string() : f.substr(dash + 1);
}

const bmpfile::Bitmap &pictureOf(const DrawingPage &p)
{
    static std::map<std::string, bmpfile::Bitmap> cache;
    auto it = cache.find(p.picture);
    if (it == cache.end()) {
        QFile f(QString::fromUtf8(p.picture));
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(std::string("resource missing: ") + p.picture);
        it = cache.emplace(p.picture, bmpfile::parse(f.readAll().toStdString())).first;
    }
    return it->second;
}

} // namespace

class PageLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        platform::installFonts();
        QCOMPARE(QFontInfo(platform::formFont(12)).family(), platform::kFormFace);
    }

    void pagesInTabOrder()
    {
        QCOMPARE(viewer::drawingPages().size(), std::size_t(5));
        for (int t = 0; t < 5; ++t)
            QCOMPARE(page(t).tab, t);
        // Tabs 1 and 2 share one picture; every picture is embedded.
        QCOMPARE(QString(page(1).picture), QString(page(2).picture));
        for (const DrawingPage &p : viewer::drawingPages())
            QVERIFY2(QFile::exists(QString::fromUtf8(p.picture)), p.picture);
    }

    void everyLabelOnce()
    {
        std::multiset<int> boxes, captions;
        for (const DrawingPage &p : viewer::drawingPages()) {
            for (const ValueBox &v : p.values)
                boxes.insert(v.number);
            for (const FixedCaption &c : p.captions)
                captions.insert(c.index);
        }
        std::multiset<int> expectBoxes, expectCaptions;
        for (int n = 3; n <= 74; ++n)
            expectBoxes.insert(n);
        for (int i = 0; i <= 45; ++i)
            expectCaptions.insert(i);
        QVERIFY(boxes == expectBoxes);
        QVERIFY(captions == expectCaptions);
    }

    // Each field of the table has its boxes on the tabs of its class: Da once
    // on every flange tab, Dp four times, M and P three, N and O twice on the
    // fittings tab, and each class dimension once.
    void boxesPerField()
    {
        std::map<std::string, std::map<int, int>> expected;
        const std::pair<const char *, int> classes[] = {{"05k", 0}, {"10k", 0}, {"20k", 1},
                                                        {"30k", 2}, {"40k", 3}, {"63k", 3}};
        for (auto [cls, tab] : classes) {
            const std::string c = cls;
            std::vector<std::string> dims = {"C", "D", "Db", "H", "Ha", "T", "Ta"};
            if (c != "05k" && c != "10k")
                dims.insert(dims.end(), {"Dc", "Tb"});
            if (c == "20k" || c == "30k")
                dims.insert(dims.end(), {"Dd", "Tc"});
            for (const std::string &d : dims)
                expected[d + "-" + c][tab] = 1;
        }
        for (int tab = 0; tab <= 3; ++tab)
            expected["Da"][tab] = 1;
        expected["Dp"][4] = 4;
        expected["M"][4] = 3;
        expected["P"][4] = 3;
        expected["N"][4] = 2;
        expected["O"][4] = 2;
        QCOMPARE(expected.size(), std::size_t(60)); // the 62 fields but A and B

        std::map<std::string, std::map<int, int>> actual;
        for (const DrawingPage &p : viewer::drawingPages())
            for (const ValueBox &v : p.values)
                ++actual[v.field][p.tab];
        for (const auto &[field, tabs] : actual)
            QVERIFY2(expected.count(field) && expected[field] == tabs, field.c_str());
        QCOMPARE(actual.size(), expected.size());
    }

    // A box shows its dimension letters until a row is current, and is as
    // wide as its widest values need.
    void captionsAndSizes()
    {
        for (const DrawingPage &p : viewer::drawingPages())
            for (const ValueBox &v : p.values) {
                const QByteArray name = "Label" + QByteArray::number(v.number);
                QVERIFY2(letters(v.field) == v.caption, name);
                const std::string l = letters(v.field);
                const int width = l == "Ha" ? 1035 : l == "H" ? 795 : l == "M" ? 810 : 675;
                QVERIFY2(v.width == width, name);
                QVERIFY2(v.height == 300, name);
            }
    }

    void noOverlaps_data()
    {
        QTest::addColumn<int>("tab");
        for (int t = 0; t < 5; ++t)
            QTest::addRow("tab %d", t) << t;
    }

    void noOverlaps()
    {
        QFETCH(int, tab);
        const DrawingPage &p = page(tab);
        QStringList overlaps;
        for (const ValueBox &a : p.values) {
            const QRect ra = rectOf(a);
            for (const ValueBox &b : p.values)
                if (a.number < b.number && ra.intersects(rectOf(b)))
                    overlaps << QStringLiteral("Label%1 Label%2").arg(a.number).arg(b.number);
            for (const FixedCaption &c : p.captions)
                if (ra.intersects(rectOf(c)))
                    overlaps << QStringLiteral("Label%1 Label0(%2)").arg(a.number).arg(c.index);
        }
        QCOMPARE(overlaps, QStringList());
    }

    void insideTheDrawingBox_data() { noOverlaps_data(); }

    void insideTheDrawingBox()
    {
        QFETCH(int, tab);
        const DrawingPage &p = page(tab);
        for (const ValueBox &v : p.values)
            QVERIFY2(kInnerArea.contains(rectOf(v)), qPrintable(QStringLiteral("Label%1").arg(v.number)));
        for (const FixedCaption &c : p.captions)
            QVERIFY2(kInnerArea.contains(rectOf(c)), qPrintable(QStringLiteral("Label0(%1)").arg(c.index)));
    }

    // On tabs 0 and 3 every class dimension has a pair of boxes, the lower
    // class above or left of the higher, each with its class written beside it.
    void pairs_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("higher");
        QTest::newRow("tab 0") << 0 << "05k" << "10k";
        QTest::newRow("tab 3") << 3 << "40k" << "63k";
    }

    void pairs()
    {
        QFETCH(int, tab);
        QFETCH(QString, lower);
        QFETCH(QString, higher);
        const DrawingPage &p = page(tab);
        auto classCaption = [](const QString &cls) {
            return QString::number(cls.left(2).toInt()) + QLatin1Char('k');
        };
        for (const ValueBox &v : p.values) {
            const QString cls = QString::fromStdString(classOf(v.field));
            if (cls.isEmpty())
                continue;
            const QByteArray name = "Label" + QByteArray::number(v.number);
            // The caption nearest to the box names its class.
            const QRect r = rectOf(v);
            const FixedCaption *nearest = nullptr;
            int best = INT_MAX;
            for (const FixedCaption &c : p.captions) {
                const QRect rc = rectOf(c);
                const int dx = std::max({0, rc.left() - r.right(), r.left() - rc.right()});
                const int dy = std::max({0, rc.top() - r.bottom(), r.top() - rc.bottom()});
                if (dx + dy < best) {
                    best = dx + dy;
                    nearest = &c;
                }
            }
            QVERIFY2(nearest && QString::fromUtf8(nearest->text) == classCaption(cls), name);
            // Close beside it: the layout leaves up to 8 pixels (the Ta pair
            // on tab 3), one more with captions a pixel narrower than stored.
            QVERIFY2(best <= 9, name);
            if (cls != lower)
                continue;
            QVERIFY2(cls == lower || cls == higher, name);
            // Its partner, of the higher class, stands below or to the right.
            const std::string partnerField = letters(v.field) + "-" + higher.toStdString();
            const ValueBox *partner = nullptr;
            for (const ValueBox &w : p.values)
                if (partnerField == w.field)
                    partner = &w;
            QVERIFY2(partner, name);
            const QRect rp = rectOf(*partner);
            QVERIFY2(rp.top() > r.bottom() || rp.left() > r.right(), name);
        }
    }

    // Boxes that stand just above their dimension line: the line passes under
    // the box's middle, a few pixels below it.
    void aboveTheDimensionLine_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("lineY");
        const std::pair<int, int> cases[] = {
            {8, 93},   {5, 223},  {6, 223},  {3, 259},  {4, 259},  {10, 328}, // tab 0
            {20, 58},  {19, 127}, {26, 196}, {27, 232}, {28, 268}, {29, 312}, // tab 1
            {73, 58},  {74, 127}, {67, 196}, {66, 232}, {65, 268}, {64, 312}, // tab 2
            {35, 146}, {33, 216}, {41, 318}, {38, 357}, {37, 357}, {40, 396}, // tab 3
            {39, 396}, {51, 192}, {58, 423}, {57, 423},                       // tab 3, 4
        };
        for (auto [box, y] : cases)
            QTest::addRow("Label%d over y %d", box, y) << box << y;
    }

    void aboveTheDimensionLine()
    {
        QFETCH(int, box);
        QFETCH(int, lineY);
        int tab = -1;
        const ValueBox *v = findBox(box, &tab);
        QVERIFY(v);
        const QRect r = rectOf(*v);
        const int gap = lineY - (r.bottom() + 1);
        QVERIFY2(gap >= 1 && gap <= 8, qPrintable(QString::number(gap)));
        const bmpfile::Bitmap &pic = pictureOf(page(tab));
        QVERIFY(pic.at(r.center().x(), lineY) == (bmpfile::Rgb{0, 0, 0}));
    }

    // Pairs of boxes at the end of a leader or tick: one above it and one
    // below, the leader ending at the boxes' edge.
    void atTheLeader_data()
    {
        QTest::addColumn<int>("upper");
        QTest::addColumn<int>("lower");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("tab 0 Ha tick") << 15 << 16 << 51 << 43;
        QTest::newRow("tab 0 H tick") << 17 << 18 << 51 << 88;
        QTest::newRow("tab 0 T leader") << 11 << 12 << 391 << 79;
        QTest::newRow("tab 0 Ta leader") << 13 << 14 << 394 << 314;
        QTest::newRow("tab 1 Ha/H tick") << 21 << 22 << 48 << 51;
        QTest::newRow("tab 2 Ha/H tick") << 72 << 71 << 48 << 51;
        QTest::newRow("tab 3 Ha tick") << 32 << 31 << 49 << 63;
        QTest::newRow("tab 3 H tick") << 34 << 7 << 49 << 109;
        QTest::newRow("tab 3 Ta leader") << 48 << 47 << 408 << 73;
        QTest::newRow("tab 3 T leader") << 45 << 46 << 372 << 129;
        QTest::newRow("tab 3 Tb leader") << 43 << 44 << 375 << 310;
    }

    void atTheLeader()
    {
        QFETCH(int, upper);
        QFETCH(int, lower);
        QFETCH(int, x);
        QFETCH(int, y);
        int tab = -1, tab2 = -2;
        const ValueBox *u = findBox(upper, &tab);
        const ValueBox *l = findBox(lower, &tab2);
        QVERIFY(u && l);
        QCOMPARE(tab, tab2);
        const QRect ru = rectOf(*u), rl = rectOf(*l);
        QVERIFY(pictureOf(page(tab)).at(x, y) == (bmpfile::Rgb{0, 0, 0}));
        QVERIFY2(ru.bottom() < y && y < rl.top(), "the leader runs between the boxes");
        for (const QRect &r : {ru, rl}) {
            const int edgeGap = x < r.left() ? r.left() - x : x - r.right();
            QVERIFY2(edgeGap >= 0 && edgeGap <= 3, qPrintable(QString::number(edgeGap)));
        }
    }

    // The boxes stand where the lines leave room: none covers material cut
    // by a section or a fitting's silhouette.
    void boxesOffTheSections_data() { noOverlaps_data(); }

    void boxesOffTheSections()
    {
        QFETCH(int, tab);
        const DrawingPage &p = page(tab);
        const bmpfile::Bitmap &pic = pictureOf(p);
        for (const ValueBox &v : p.values) {
            const QRect r = rectOf(v);
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    QVERIFY2(!(pic.at(x, y) == (bmpfile::Rgb{160, 160, 164})),
                             qPrintable(QStringLiteral("Label%1 at %2,%3").arg(v.number).arg(x).arg(y)));
        }
    }
};

QTEST_MAIN(PageLayoutTest)
#include "tst_pagelayout.moc"
