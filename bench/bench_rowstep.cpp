// One step to the next row in the main window (all 82 bound labels get the
// row's texts) against setting the same texts on 82 plain labels.
#include "form1.h"
#include "tests/support/readwait.h"

#include <QLabel>
#include <QTest>
#include <QTemporaryDir>
#include <vector>

// Times one row step of the main window against setting the same texts on 82 plain labels.
// initTestCase captures the texts of rows 0 and 1 so that both benchmarks write identical strings.
class BenchRowStep : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void boundLabels();
    void plainLabels();

private:
    // The bound labels: the nominal sizes on each tab and the value boxes.
    std::vector<QLabel *> bound(viewer::Form1 &form) const;
    QStringList texts_[2]; // of rows 0 and 1, label by label
};

// Five tabs give 2 labels each, which is 10, and the numbers 3 to 74 give 72 value boxes. The
// check for 82 in initTestCase therefore holds only if every one of those value boxes exists.
std::vector<QLabel *> BenchRowStep::bound(viewer::Form1 &form) const
{
    std::vector<QLabel *> labels;
    for (int tab = 0; tab < 5; ++tab)
        labels.insert(labels.end(), {form.Label1[tab], form.Label2[tab]});
    for (int n = 3; n <= 74; ++n)
        if (QLabel *l = form.valueBox(n))
            labels.push_back(l);
    return labels;
}

void BenchRowStep::initTestCase()
{
    viewer::Form1 form;
    form.Data1->setDatabaseName(QStringLiteral(VORLAN_MDB));
    form.Data1->Refresh();
    QVERIFY(waitForReading(*form.Data1));
    const std::vector<QLabel *> labels = bound(form);
    QCOMPARE(labels.size(), std::size_t(82));
    for (int row = 0; row < 2; ++row) {
        // Texts are read right after each move, because a move fills the bound labels before it
        // returns.
        form.Data1->MoveFirst();
        if (row)
            form.Data1->MoveNext();
        for (QLabel *l : labels)
            texts_[row] << l->text();
    }
    // The rows must differ, or the alternation in plainLabels would set unchanged texts.
    QVERIFY(texts_[0] != texts_[1]);
}

void BenchRowStep::boundLabels()
{
    viewer::Form1 form;
    form.Data1->setDatabaseName(QStringLiteral(VORLAN_MDB));
    form.show();
    form.Data1->Refresh();
    QVERIFY(waitForReading(*form.Data1));
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.Data1->AbsolutePosition(), 0);
    // Alternating next and previous keeps the control on rows 0 and 1, so every iteration changes
    // the current row and refills the labels.
    bool forward = true;
    QBENCHMARK {
        if (forward)
            form.Data1->MoveNext();
        else
            form.Data1->MovePrevious();
        forward = !forward;
    }
}

void BenchRowStep::plainLabels()
{
    QWidget window;
    window.resize(471, 544);
    std::vector<QLabel *> labels;
    for (int i = 0; i < 82; ++i) {
        auto *l = new QLabel(texts_[0][i], &window);
        l->setGeometry((i * 37) % 400, (i * 53) % 500, 45, 20);
        labels.push_back(l);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The labels start with row 0's texts, so the first iteration already writes row 1 and every
    // later one swaps.
    int row = 1;
    QBENCHMARK {
        const QStringList &texts = texts_[row];
        for (int i = 0; i < 82; ++i)
            labels[static_cast<std::size_t>(i)]->setText(texts[i]);
        row ^= 1;
    }
}

QTEST_MAIN(BenchRowStep)
#include "bench_rowstep.moc"
