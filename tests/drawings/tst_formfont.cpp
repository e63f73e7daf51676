// The pages in the font the program sets up: every fixed caption as wide as
// laid out and clear of the value boxes, and every value of the table, and
// the widest a box is given, whole inside its box.
#include "pagesession.h"
#include "testdb.h"

#include "platform/forms.h"

#include <QFontInfo>
#include <QLabel>
#include <QtTest>

#include <map>
#include <set>

using viewer::DrawingPage;
using viewer::FixedCaption;
using viewer::ValueBox;

namespace {

// The widest texts of each kind of box, by the box's width in twips: the
// table's longest values and the longest a field of that kind holds.
const std::map<int, QStringList> kWidest = {
    {675, {"1235", "1016", "812.8", "568.1", "101.6"}}, // four digits; three and a decimal
    {795, {"39"}},                                      // H: bolt holes
    {810, {"1371.6", "1219.2", "1524"}},                // M: four digits and a decimal
    {1035, {"12-M30", "24-M30"}},                       // Ha: bolts, count and thread
    {1215, {"1000A", "1 1/2B", "3/8B"}},                // nominal sizes A and B
};

// Columns and rows where `text` puts ink into the label, against the label
// showing nothing.
QRect inkOf(QLabel *label, const QString &text)
{
    label->setText(QString());
    const QImage empty = label->grab().toImage();
    label->setText(text);
    const QImage shown = label->grab().toImage();
    QRect ink;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != empty.pixel(x, y))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// What is wrong with `text` in the box: its advance wider than the inside
// of the border, or ink reaching the border or beyond, or ink without a
// clear column on either side. Empty if it stands whole in the box.
QString cutOff(QLabel *label, const QString &text, int *clearance)
{
    const QRect inside = label->contentsRect();
    const int advance = label->fontMetrics().horizontalAdvance(text);
    const QRect ink = inkOf(label, text);
    const QString where = QStringLiteral("\"%1\" in %2 (inside %3 px): ").arg(text, label->objectName()).arg(inside.width());
    if (ink.isEmpty())
        return where + QStringLiteral("no ink");
    if (advance > inside.width())
        return where + QStringLiteral("advance %1 px").arg(advance);
    if (!inside.contains(ink))
        return where + QStringLiteral("ink %1..%2 x %3..%4")
                           .arg(ink.left()).arg(ink.right()).arg(ink.top()).arg(ink.bottom());
    *clearance = std::min(ink.left() - inside.left(), inside.right() - ink.right());
    if (*clearance < 1)
        return where + QStringLiteral("ink touches the border: x %1..%2").arg(ink.left()).arg(ink.right());
    return {};
}

// Every value box of the pages and the two nominal-size boxes of each tab,
// named, with their stored widths in twips.
std::vector<std::pair<QLabel *, int>> boxesOf(viewer::Form1 &form)
{
    std::vector<std::pair<QLabel *, int>> boxes;
    forEachValueBox([&](const DrawingPage &, const ValueBox &v) { boxes.emplace_back(form.valueBox(v.number), v.width); });
    for (int tab = 0; tab < 5; ++tab) {
        form.Label1[tab]->setObjectName(QStringLiteral("Label1(%1)").arg(tab));
        form.Label2[tab]->setObjectName(QStringLiteral("Label2(%1)").arg(tab));
        boxes.emplace_back(form.Label1[tab], 1215);
        boxes.emplace_back(form.Label2[tab], 1215);
    }
    return boxes;
}

} // namespace

class FormFontTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        platform::installFonts();
        QCOMPARE(QFontInfo(platform::formFont(12)).family(), platform::kFormFace);
    }

    // Each fixed caption sizes itself to its text; in the forms' font that
    // is the stored width to within a pixel. Every character is the face's
    // own, and the caption reaches into no value box of its drawing.
    void captionWidths_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("index");
        for (const DrawingPage &p : viewer::drawingPages())
            for (const FixedCaption &c : p.captions)
                QTest::addRow("Label0(%d) %s", c.index, c.text) << p.tab << c.index;
    }

    void captionWidths()
    {
        QFETCH(int, tab);
        QFETCH(int, index);
        if (!pages_)
            pages_ = std::make_unique<PageSession>();
        PageSession &s = *pages_;
        const DrawingPage &p = viewer::drawingPages()[std::size_t(tab)];
        const FixedCaption *c = nullptr;
        for (const FixedCaption &each : p.captions)
            if (each.index == index)
                c = &each;
        QVERIFY(c);
        QLabel *label = s.form->Label0[index];
        QVERIFY(label);
        const QString text = QString::fromUtf8(c->text);
        for (const QChar ch : text)
            QVERIFY2(label->fontMetrics().inFont(ch), qPrintable(QStringLiteral("no glyph for U+%1")
                                                                     .arg(ch.unicode(), 4, 16, QLatin1Char('0'))));
        const int stored = platform::twips(c->width);
        QVERIFY2(qAbs(label->width() - stored) <= 1,
                 qPrintable(QStringLiteral("%1 px wide, stored %2").arg(label->width()).arg(stored)));
        for (const ValueBox &v : p.values)
            QVERIFY2(!label->geometry().intersects(s.form->valueBox(v.number)->geometry()),
                     qPrintable(QStringLiteral("reaches into Label%1").arg(v.number)));
    }

    // Row by row through the bundled table, every value stands whole inside
    // its box, with a clear column between it and the border on both sides.
    void tableValuesWhole()
    {
        PageSession s;
        testdb::write(testdb::Kind::Full, s.path().toStdString());
        s.start();
        QVERIFY2(s.messages.isEmpty(), qPrintable(s.messages.join('\n')));
        QCOMPARE(s.form->Data1->RecordCount(), int(testdb::tesmarinCsv().size()) - 1);

        const auto boxes = boxesOf(*s.form);
        std::set<std::pair<QLabel *, QString>> shown;
        for (int row = 0; row < s.form->Data1->RecordCount(); ++row) {
            QCOMPARE(s.form->Data1->AbsolutePosition(), row);
            for (const auto &[box, width] : boxes)
                if (!box->text().isEmpty())
                    shown.emplace(box, box->text());
            s.form->Data1->MoveNext();
        }
        int tightest = INT_MAX;
        for (const auto &[box, text] : shown) {
            int clearance = 0;
            const QString fault = cutOff(box, text, &clearance);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            tightest = std::min(tightest, clearance);
        }
        qInfo("%zu values, at least %d clear px on each side", shown.size(), tightest);
    }

    // The widest text of its kind stands whole in every box of that kind.
    void widestValuesWhole()
    {
        PageSession s;
        s.start();
        int tightest = INT_MAX;
        for (const auto &[box, width] : boxesOf(*s.form)) {
            QCOMPARE(box->width(), platform::twips(width));
            const auto widest = kWidest.find(width);
            QVERIFY2(widest != kWidest.end(), qPrintable(box->objectName()));
            for (const QString &text : widest->second) {
                int clearance = 0;
                const QString fault = cutOff(box, text, &clearance);
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
                tightest = std::min(tightest, clearance);
            }
        }
        qInfo("at least %d clear px on each side", tightest);
    }

    void cleanupTestCase() { pages_.reset(); }

private:
    std::unique_ptr<PageSession> pages_; // one main window for the captions
};

QTEST_MAIN(FormFontTest)
#include "tst_formfont.moc"
