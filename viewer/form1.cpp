/*
 * Builds and runs the viewer's main window. It has a fixed-size client area holding a five-tab
 * control, a status bar, a data control and a close button, all placed from twips constants, plus
 * a menu bar. The constructor creates the controls, then createPages, raise, createMenus and
 * setTabOrder run in that order. start calls Form_Load, which sets the database path from the
 * current directory or records why it cannot. start then refreshes the data or reports the
 * problem, and centres and shows the window. Every close path goes through endProgram, which ends
 * the process at once.
 */
#include "form1.h"

#include "centring.h"
#include "form1_texts.h"
#include "forms.h"
#include "menustyle.h"
#include "pagelayout.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace viewer {

using platform::twips;
using platform::twipsRect;

namespace {

// The window's client area and where its controls stand, in twips.
constexpr int kClientWidth = 7065, kClientHeight = 7890;
// Each rectangle is left, top, width, height in twips. The status bar starts at 7575, the tab
// control's height, and 7575 + 315 fills the 7890 client height.
constexpr QRect kSSTab1(0, 0, 7035, 7575);
constexpr QRect kStatusBar1(0, 7575, 7065, 315);
constexpr QRect kData1(3960, 7140, 3015, 375);
constexpr QRect kCommand2(2880, 7140, 795, 375);
constexpr QRect kLabel1(120, 7140, 1215, 375);
constexpr QRect kLabel2(1380, 7140, 1215, 375);
constexpr int kPanel1Width = 5820, kPanel2Width = 1200;
constexpr int kTabHeight = 295; // 520 HIMETRIC
constexpr double kTabFontPoints = 12, kNominalPoints = 14.25, kValuePoints = 12;

// Tab order places of the window-level controls; drawings have theirs in the page table.
constexpr int kSSTab1TabIndex = 0, kCommand2TabIndex = 3;

// Converts a twips rectangle to pixels through twipsRect.
QRect place(const QRect &r) { return twipsRect(r.x(), r.y(), r.width(), r.height()); }

// A label bound to Data1: white, single sunken border, centred, cut off when too long.
QLabel *boundLabel(QWidget *parent, const QString &caption, const QRect &pixels, double points)
{
    auto *label = new QLabel(caption, parent);
    // Plain text, so field values are shown literally and never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(false);
    label->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, Qt::white);
    label->setPalette(pal);
    label->setFont(platform::formFont(points));
    label->setFocusPolicy(Qt::NoFocus);
    label->setGeometry(pixels);
    return label;
}

// A fixed caption: transparent, no border, sized to its text from its left and top.
QLabel *fixedCaption(QWidget *parent, const FixedCaption &c)
{
    auto *label = new QLabel(QString::fromUtf8(c.text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(platform::formFont(c.points));
    label->setFocusPolicy(Qt::NoFocus);
    label->move(twips(c.left), twips(c.top));
    label->adjustSize();
    return label;
}

} // namespace

Form1::Form1(QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      client_(new QWidget(this))
{
    endProgram = [this] {
        Data1->Close(); // a reading still running ends with the program
        // Flushes all C streams first, since std::_Exit skips the flushing that exit would do.
        std::fflush(nullptr);
        std::_Exit(0); // at once: no further events, nothing written
    };
    setWindowTitle(texts::kTitle);
    setWindowIcon(QIcon(QStringLiteral(":/icons/form1.ico")));
    // A fixed client size, with SetFixedSize at the end of the constructor, keeps the window from
    // being resized.
    client_->setFixedSize(twips(kClientWidth), twips(kClientHeight));
    setCentralWidget(client_);

    // Stored order: StatusBar1, Data1, SSTab1, Command2; Data1 and Command2 in front of the tabs.
    StatusBar1 = new platform::StatusBar(client_);
    StatusBar1->setGeometry(place(kStatusBar1));
    StatusBar1->addPanel(twips(kPanel1Width));
    StatusBar1->addPanel(twips(kPanel2Width));

    Data1 = new platform::DataControl(client_);
    Data1->setGeometry(place(kData1));
    Data1->setCaption(texts::kData1Caption);
    Data1->setRecordSource(texts::kRecordSource);

    SSTab1 = new platform::SSTab(client_);
    SSTab1->setGeometry(place(kSSTab1));
    SSTab1->tabBar()->setFont(platform::formFont(kTabFontPoints));
    SSTab1->setTabHeight(twips(kTabHeight));
    for (const QString &caption : texts::kTabCaptions)
        SSTab1->addTab(caption);

    Command2 = new QPushButton(texts::kCommand2, client_);
    Command2->setGeometry(place(kCommand2));
    Command2->setAutoDefault(false);
    Command2->setDefault(false);

    createPages();
    // Data1 was created before SSTab1, which as a later sibling would cover it; raise puts both
    // controls above the tabs.
    Data1->raise();
    Command2->raise();
    createMenus();
    // Runs after createPages because it needs the picture boxes.
    setTabOrder();

    // Command2 is the window's cancel button: Esc clicks it wherever the focus is.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, Command2, &QPushButton::click);

    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(SSTab1, &platform::SSTab::Click, this, &Form1::SSTab1_Click);

    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void Form1::createMenus()
{
    file = menuBar()->addMenu(texts::kFileMenu);
    Quit = file->addAction(texts::kQuit);
    View = menuBar()->addMenu(texts::kViewMenu);
    FrontTop = View->addMenu(texts::kFrontTop);
    FormTop_ON = FrontTop->addAction(texts::kFormTopOn);
    FormTop_ON->setShortcut(QKeySequence(Qt::Key_F4));
    FormTop_OFF = FrontTop->addAction(texts::kFormTopOff);
    FormTop_OFF->setShortcut(QKeySequence(Qt::Key_F5));
    for (QAction *a : {FormTop_ON, FormTop_OFF}) {
        a->setCheckable(true);
        a->setChecked(false);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    Help = menuBar()->addMenu(texts::kHelpMenu);
    About = Help->addAction(texts::kAbout);
    auto *style = new platform::MenuStyle;
    style->setParent(menuBar()); // outlives the menus, which come first
    for (QMenu *menu : {file, View, FrontTop, Help})
        menu->setStyle(style);

    // Object names let these menus and actions be looked up by name.
    file->setObjectName(QStringLiteral("file"));
    Quit->setObjectName(QStringLiteral("Quit"));
    View->setObjectName(QStringLiteral("View"));
    FrontTop->setObjectName(QStringLiteral("FrontTop"));
    FormTop_ON->setObjectName(QStringLiteral("FormTop_ON"));
    FormTop_OFF->setObjectName(QStringLiteral("FormTop_OFF"));
    Help->setObjectName(QStringLiteral("Help"));
    About->setObjectName(QStringLiteral("About"));

    connect(Quit, &QAction::triggered, this, &Form1::Quit_Click);
    connect(FormTop_ON, &QAction::triggered, this, &Form1::FormTop_ON_Click);
    connect(FormTop_OFF, &QAction::triggered, this, &Form1::FormTop_OFF_Click);
    connect(About, &QAction::triggered, this, &Form1::About_Click);
}

void Form1::createPages()
{
    // Each of the five tabs gets its own pair of labels, all bound to the same two Data1 fields.
    for (int tab = 0; tab < 5; ++tab) {
        Label1[tab] = boundLabel(SSTab1, texts::kLabel1Caption, place(kLabel1), kNominalPoints);
        Label2[tab] = boundLabel(SSTab1, texts::kLabel2Caption, place(kLabel2), kNominalPoints);
        Data1->bind(Label1[tab], texts::kLabel1Field);
        Data1->bind(Label2[tab], texts::kLabel2Field);
    }
    for (const DrawingPage &page : drawingPages()) {
        auto *box = new platform::PictureBox(SSTab1);
        box->setObjectName(QStringLiteral("Picture%1").arg(page.pictureBox));
        box->setGeometry(twipsRect(kDrawingLeft, kDrawingTop, kDrawingWidth, kDrawingHeight));
        box->setPictureFile(QString::fromUtf8(page.picture));
        // A pictureBox number outside 1..5 leaves every PictureBox member unset, though the box is
        // still added to its tab.
        switch (page.pictureBox) {
        case 1: Picture1 = box; break;
        case 2: Picture2 = box; break;
        case 3: Picture3 = box; break;
        case 4: Picture4 = box; break;
        case 5: Picture5 = box; break;
        }
        // Captions first: a caption set wider than stored must not cover a box.
        for (const FixedCaption &c : page.captions) {
            QLabel *label = fixedCaption(box->client(), c);
            // Only indexes 0..45 are kept in Label0; other captions are shown but not kept.
            if (c.index >= 0 && c.index < 46)
                Label0[c.index] = label;
        }
        for (const ValueBox &v : page.values) {
            QLabel *label = boundLabel(box->client(), QString::fromUtf8(v.caption),
                                       twipsRect(v.left, v.top, v.width, v.height), kValuePoints);
            label->setObjectName(QStringLiteral("Label%1").arg(v.number));
            // Only numbers 0..74 are stored, and valueBox returns only 3..74.
            if (v.number >= 0 && v.number < 75)
                valueBoxes_[v.number] = label;
            Data1->bind(label, QString::fromUtf8(v.field));
        }
        SSTab1->addControl(page.tab, box);
    }
    // The per-tab labels are added after the drawing boxes.
    for (int tab = 0; tab < 5; ++tab) {
        SSTab1->addControl(tab, Label1[tab]);
        SSTab1->addControl(tab, Label2[tab]);
    }
}

void Form1::setTabOrder()
{
    std::vector<std::pair<int, QWidget *>> order{{kSSTab1TabIndex, SSTab1}, {kCommand2TabIndex, Command2}};
    for (const DrawingPage &page : drawingPages())
        order.emplace_back(page.tabIndex, pictureBox(page.pictureBox));
    // stable_sort keeps entries with equal tab indexes in the order listed. Each widget is then
    // chained to the next. A null widget breaks the chain there rather than being bridged.
    std::stable_sort(order.begin(), order.end(), [](auto &a, auto &b) { return a.first < b.first; });
    for (std::size_t i = 1; i < order.size(); ++i)
        if (order[i - 1].second && order[i].second)
            QWidget::setTabOrder(order[i - 1].second, order[i].second);
}

// Numbers outside 3..74 give nullptr.
QLabel *Form1::valueBox(int n) const { return n >= 3 && n <= 74 ? valueBoxes_[n] : nullptr; }

platform::PictureBox *Form1::pictureBox(int n) const
{
    switch (n) {
    case 1: return Picture1;
    case 2: return Picture2;
    case 3: return Picture3;
    case 4: return Picture4;
    case 5: return Picture5;
    }
    return nullptr;
}

void Form1::start()
{
    // Runs first so the database name is set before Refresh starts reading.
    Form_Load();
    // The reading process runs while the window is made and shown.
    if (noFolder_.isEmpty())
        Data1->Refresh();
    // Centred before showing. showEvent centres once more when the frame is known.
    centreOnScreen();
    show();
    SSTab1->setFocus();
    // The reason is reported only after the window is shown.
    if (!noFolder_.isEmpty())
        Data1->report(noFolder_);
}

void Form1::centreOnScreen()
{
    adjustSize();
    platform::centreOnScreen(this);
}

void Form1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // centred_ limits centring to the first show.
    if (centred_)
        return;
    centred_ = true;
    platform::centreWhenFramed(this);
}

void Form1::closeEvent(QCloseEvent *event)
{
    // Closing the window ends the program; nothing can refuse it.
    event->accept();
    endProgram();
}

void Form1::Form_Load()
{
    StatusBar1->Panels(1)->setText(texts::kStatusTexts[0]);
    // The current directory, the separator and the file name, joined as they
    // are. Without a current directory there is no file to read: no other
    // folder stands in for it.
    char directory[PATH_MAX];
    if (::getcwd(directory, sizeof directory)) {
        Data1->setDatabaseName(QFile::decodeName(directory) + QStringLiteral("/") + texts::kDatabaseFile);
        return;
    }
    // ERANGE means the PATH_MAX buffer was too small, so it is reported as a name that is too
    // long.
    const int error = errno == ERANGE ? ENAMETOOLONG : errno; // longer than a path may be
    const QString system = QString::fromLocal8Bit(std::strerror(error));
    // An empty name leaves Data1 with no file to open.
    Data1->setDatabaseName(QString());
    const QString &cause = error == ENOENT         ? texts::kFolderRemoved
                           : error == ENAMETOOLONG ? texts::kFolderTooLong
                           : error == EACCES       ? texts::kFolderNoAccess
                                                   : texts::kFolderOther;
    // The message takes the file name, the chosen cause and the system's error text.
    noFolder_ = texts::kNoCurrentFolder.arg(texts::kDatabaseFile, cause, system);
}

void Form1::Command2_Click() { endProgram(); }

void Form1::Quit_Click() { endProgram(); }

void Form1::SSTab1_Click(int PreviousTab)
{
    Q_UNUSED(PreviousTab);
    const int tab = SSTab1->Tab();
    // Tabs with no matching status text leave the panel unchanged.
    if (tab >= 0 && tab < static_cast<int>(texts::kStatusTexts.size()))
        StatusBar1->Panels(1)->setText(texts::kStatusTexts[static_cast<std::size_t>(tab)]);
}

} // namespace viewer
