// The value boxes and fixed captions as the main window shows them: their
// places over the drawings, and what they show with and without a row.
#include "pagesession.h"
#include "testdb.h"

#include "platform/forms.h"

#include <QLabel>
#include <QtTest>

using platform::TableData;
using viewer::DrawingPage;
using viewer::FixedCaption;
using viewer::ValueBox;

namespace {

// A table whose every field holds a value of its own in each row.
TableData distinctValues(const std::map<std::string, std::string> &overrides = {})
{
    TableData d;
    d.fields = testdb::tesmarinCsv().front();
    for (int row = 0; row < 3; ++row) {
        platform::Row r;
        for (std::size_t i = 0; i < d.fields.size(); ++i) {
            auto it = overrides.find(d.fields[i]);
            r.emplace_back(it != overrides.end() ? it->second
                                                 : std::to_string(100 * (row + 1) + int(i)) + ".5");
        }
        d.rows.push_back(r);
    }
    return d;
}

QString valueOf(const TableData &d, int row, const char *field)
{
    for (std::size_t i = 0; i < d.fields.size(); ++i)
        if (d.fields[i] == field)
            return QString::fromStdString(*d.rows[std::size_t(row)][i]);
    return QStringLiteral("<no field %1>").arg(QString::fromUtf8(field));
}

} // namespace

class PagesFormTest : public QObject {
    Q_OBJECT
private slots:
    // Every box and caption is a child of its page's drawing box, at its
    // place inside the border, so it lies over the picture as laid out.
    void placesOnTheDrawings()
    {
        PageSession s;
        s.start();
        forEachValueBox([&](const DrawingPage &p, const ValueBox &v) {
            QLabel *label = s.form->valueBox(v.number);
            QVERIFY(label);
            QCOMPARE(label->parentWidget(), s.form->pictureBox(p.pictureBox)->client());
            QCOMPARE(label->geometry(), platform::twipsRect(v.left, v.top, v.width, v.height));
        });
        for (const DrawingPage &p : viewer::drawingPages()) {
            s.form->SSTab1->selectTab(p.tab);
            platform::PictureBox *box = s.form->pictureBox(p.pictureBox);
            QVERIFY(box->isVisible());
            QCOMPARE(box->client()->geometry(), QRect(2, 2, 457, 445));
            for (const FixedCaption &c : p.captions) {
                QLabel *label = s.form->Label0[c.index];
                QVERIFY(label);
                QCOMPARE(label->parentWidget(), box->client());
                QCOMPARE(label->pos(), QPoint(platform::twips(c.left), platform::twips(c.top)));
                QCOMPARE(label->text(), QString::fromUtf8(c.text));
            }
        }
    }

    // Value boxes stand in front of the fixed captions: a caption set wider
    // than laid out may reach into a box but never covers its border or value.
    void boxesInFrontOfCaptions()
    {
        PageSession s;
        s.start();
        for (const DrawingPage &p : viewer::drawingPages()) {
            const QObjectList stacking = s.form->pictureBox(p.pictureBox)->client()->children(); // bottom first
            for (const FixedCaption &c : p.captions) {
                const auto caption = stacking.indexOf(s.form->Label0[c.index]);
                QVERIFY(caption >= 0);
                for (const ValueBox &v : p.values)
                    QVERIFY2(stacking.indexOf(s.form->valueBox(v.number)) > caption,
                             qPrintable(QStringLiteral("Label%1 Label0(%2)").arg(v.number).arg(c.index)));
            }
        }
    }

    // With a row current every box shows its own field's value, on every tab,
    // shown or hidden; after a move all show the new row's; the fixed
    // captions never change.
    void rowValuesOnEveryTab()
    {
        PageSession s;
        const TableData data = distinctValues();
        s.form->Data1->setReader([&](const QString &, const QString &) { return data; });
        s.start();
        QVERIFY(s.messages.isEmpty());
        for (int row : {0, 1}) {
            if (row == 1)
                s.form->Data1->MoveNext();
            forEachValueBox([&](const DrawingPage &, const ValueBox &v) {
                QVERIFY2(s.form->valueBox(v.number)->text() == valueOf(data, row, v.field),
                         qPrintable(QStringLiteral("Label%1").arg(v.number)));
            });
            for (const DrawingPage &p : viewer::drawingPages())
                for (const FixedCaption &c : p.captions)
                    QCOMPARE(s.form->Label0[c.index]->text(), QString::fromUtf8(c.text));
        }
        QCOMPARE(s.form->SSTab1->Tab(), 0);
    }

    // The same with the real table: all boxes of one field agree.
    void oneValuePerFieldFromTheDatabase()
    {
        PageSession s;
        testdb::write(testdb::Kind::Full, s.path().toStdString());
        s.start();
        QVERIFY2(s.messages.isEmpty(), qPrintable(s.messages.join('\n')));
        s.form->Data1->MoveLast();
        std::map<std::string, QString> seen;
        forEachValueBox([&](const DrawingPage &, const ValueBox &v) {
            const QString text = s.form->valueBox(v.number)->text();
            QCOMPARE(text, s.form->Data1->value(QString::fromUtf8(v.field)));
            auto [it, fresh] = seen.emplace(v.field, text);
            QCOMPARE(text, it->second);
        });
        QCOMPARE(seen.size(), std::size_t(60));
    }

    // A value wider than its box is cut off; the box keeps its size.
    void wideValueKeepsTheBox()
    {
        PageSession s;
        const std::string wide = "1234567890.0987654321";
        const TableData data = distinctValues({{"Da", wide}, {"Ha-05k", wide}, {"M", wide}});
        s.form->Data1->setReader([&](const QString &, const QString &) { return data; });
        s.start();
        forEachValueBox([&](const DrawingPage &, const ValueBox &v) {
            QLabel *label = s.form->valueBox(v.number);
            const std::string f = v.field;
            if (f == "Da" || f == "Ha-05k" || f == "M") {
                QCOMPARE(label->text(), QString::fromStdString(wide));
                QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) > label->width());
            }
            QCOMPARE(label->geometry(), platform::twipsRect(v.left, v.top, v.width, v.height));
        });
    }

    // Without a database no row is current: each box shows its letters.
    void lettersWithoutARow()
    {
        PageSession s;
        s.start();
        QCOMPARE(s.form->Data1->AbsolutePosition(), -1);
        forEachValueBox([&](const DrawingPage &, const ValueBox &v) {
            QCOMPARE(s.form->valueBox(v.number)->text(), QString::fromUtf8(v.caption));
        });
        for (const DrawingPage &p : viewer::drawingPages())
            for (const FixedCaption &c : p.captions)
                QCOMPARE(s.form->Label0[c.index]->text(), QString::fromUtf8(c.text));
    }
};

QTEST_MAIN(PagesFormTest)
#include "tst_pagesform.moc"
