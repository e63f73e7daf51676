// The five pages in a real window: the drawing shows unscaled at the top-left
// of its box's inner area and every value box stands over it at its place.
// Screenshots of each tab are left in $TESMARIN_SCREENSHOTS (or the current
// directory), with the first row of the full table and without a database.
#include "pagesession.h"
#include "testdb.h"

#include <QLabel>
#include <QScreen>
#include <QtTest>

using viewer::DrawingPage;
using viewer::FixedCaption;
using viewer::ValueBox;

class PageScreensTest : public QObject {
    Q_OBJECT
private slots:
    void tabs_data()
    {
        QTest::addColumn<bool>("withDatabase");
        QTest::newRow("first row") << true;
        QTest::newRow("no database") << false;
    }

    void tabs()
    {
        QFETCH(bool, withDatabase);
        const QString outDir = qEnvironmentVariableIsSet("TESMARIN_SCREENSHOTS")
                                   ? qEnvironmentVariable("TESMARIN_SCREENSHOTS")
                                   : QDir::currentPath();
        PageSession s;
        if (withDatabase)
            testdb::write(testdb::Kind::Full, s.path().toStdString());
        s.start();
        QVERIFY(QTest::qWaitForWindowExposed(s.form.get()));
        QCOMPARE(s.form->Data1->AbsolutePosition(), withDatabase ? 0 : -1);

        for (const DrawingPage &p : viewer::drawingPages()) {
            s.form->SSTab1->selectTab(p.tab);
            QTest::qWait(300);
            const QImage shot = s.form->screen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
            const QString name = QStringLiteral("tab%1-%2.png").arg(p.tab).arg(withDatabase ? "row" : "nodb");
            shot.save(QDir(outDir).filePath(name));

            QWidget *client = s.form->pictureBox(p.pictureBox)->client();
            const QPoint origin = client->mapToGlobal(QPoint(0, 0)) - s.form->screen()->geometry().topLeft();
            const QImage picture = QImage(QString::fromUtf8(p.picture)).convertToFormat(QImage::Format_RGB32);
            QVERIFY(!picture.isNull());

            // What the labels cover is left out; the rest is the picture.
            QRegion covered;
            for (const ValueBox &v : p.values)
                covered += s.form->valueBox(v.number)->geometry();
            for (const FixedCaption &c : p.captions)
                covered += s.form->Label0[c.index]->geometry();
            int compared = 0, differing = 0;
            QPoint firstDifference;
            for (int y = 0; y < 445; ++y)
                for (int x = 0; x < 457; ++x) {
                    if (covered.contains(QPoint(x, y)))
                        continue;
                    ++compared;
                    if (shot.pixel(origin + QPoint(x, y)) != picture.pixel(x, y)) {
                        if (!differing++)
                            firstDifference = QPoint(x, y);
                    }
                }
            QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1: %2 of %3 pixels differ, first at %4,%5")
                                                    .arg(name)
                                                    .arg(differing)
                                                    .arg(compared)
                                                    .arg(firstDifference.x())
                                                    .arg(firstDifference.y())));
            // Each value box is white inside its border, at its place.
            for (const ValueBox &v : p.values) {
                const QRect r = platform::twipsRect(v.left, v.top, v.width, v.height);
                for (QPoint inside : {r.topLeft() + QPoint(3, 3), r.bottomRight() - QPoint(3, 3)})
                    QVERIFY2(shot.pixel(origin + inside) == qRgb(255, 255, 255),
                             qPrintable(QStringLiteral("%1 Label%2").arg(name).arg(v.number)));
            }
        }
    }
};

QTEST_MAIN(PageScreensTest)
#include "tst_pagescreens.moc"
