// The main window's controls and its set-up.
#include "shell/frmMain.h"

#include "exchange/Traveller.h"
#include "shell/LibraryManagement.h"
#include "shell/LibraryNames.h"
#include "shell/Settings.h"
#include "table/SidePanels.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

namespace brinvale {

namespace {

// Position and size are in twips relative to the parent, which also owns the label as its Qt
// child. No object name is set here; a caller that needs one gives it afterwards.
QLabel* MakeLabel(QWidget* parent, const QString& text, double l, double t, double w, double h,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* lbl = new QLabel(text, parent);
    // Names read from files (players, libraries) reach some of these labels: never markup.
    lbl->setTextFormat(Qt::PlainText);
    SetTwipsGeometry(lbl, l, t, w, h);
    lbl->setAlignment(align);
    return lbl;
}

QPushButton* MakeButton(QWidget* parent, const QString& text, double l, double t, double w,
                        double h) {
    auto* b = new QPushButton(text, parent);
    SetTwipsGeometry(b, l, t, w, h);
    // Tab can reach the button, but a click does not move the focus to it. The list or field the
    // user was working in keeps the focus while the button's handler runs.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QGroupBox* MakeGroup(QWidget* parent, const QString& title, double l, double t, double w,
                     double h) {
    auto* g = new QGroupBox(title, parent);
    SetTwipsGeometry(g, l, t, w, h);
    // Panels are pale like the hand frames: dark text stays readable over the green baize.
    QPalette p = g->palette();
    p.setColor(QPalette::Window, QColor(220, 255, 220));
    g->setPalette(p);
    // A child widget lets its parent show through unless it fills its own background, so the
    // palette colour alone would not cover the green.
    g->setAutoFillBackground(true);
    return g;
}

// Sets the colour and turns filling on together. A caller that wants the colour without an opaque
// background has to switch filling off after this call, as Form_Load does for the contract line.
void SetBack(QWidget* w, Colour c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QtColour(c));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

}  // namespace

// The order matters: connect needs controls that exist, and Form_Load comes last because it fills
// lists whose signals already run the handlers. Choosing the stored library there is what normally
// loads the first board.
frmMain::frmMain(ModBrinvale& model, AppServices& s) : QMainWindow(nullptr), m(model), services(s) {
    setObjectName("frmMain");
    CreateControls();
    ConnectHandlers();
    // Each subsystem adds its own controls and handlers before anything is loaded.
    SetUpBoardFile();
    SetUpAnalysis();
    SetUpBidding();
    SetUpPlay();
    SetUpEdit();
    SetUpGenerate();
    SetUpTable();
    SetUpResults();
    SetUpOnlineLink();
    SetUpImport();
    SetUpBoardCopy();
    SetUpLibraryManagement();
    SetUpLongRun();
    SetUpOptions();
    Form_Load();
}

// The filter sits on the application object, so it is taken off before this window's members go.
// qApp is null when the application object was destroyed first, and then nothing is left to
// remove.
frmMain::~frmMain() {
    if (qApp) qApp->removeEventFilter(this);
}

// Handlers and the steps of Form_Load run their bodies through here. An error ends the step it was
// raised in, while the code after the Guard call still runs. A variable that a step is to set
// therefore needs a usable start value, as goOn has in Form_Load.
bool frmMain::Guard(const std::function<void()>& step) {
    return services.errors.guarded("frmMain", step);
}

// ---------------------------------------------------------------- controls

void frmMain::CreateControls() {
    auto* central = new QWidget(this);
    central->setObjectName("table");
    setCentralWidget(central);
    SetBack(central, RGB(0, 128, 0));  // the green baize the frames lie on

    mnuFile = menuBar()->addMenu("&File");
    mnuEdit = menuBar()->addMenu("&Edit");
    mnuDisplay = menuBar()->addMenu("&Display");
    mnuHelp = menuBar()->addMenu("&Help");

    // Creation order is also stacking order: Qt draws a later child of the same parent over an
    // earlier one. The hand frames come first so that the panels and buttons lie on top where they
    // overlap.
    CreateTable();
    CreateBoardPanel();
    CreateStatsPanel();
    CreateSidePanels();
    CreateButtons();

    // Starting a running timer begins its interval again. Starts that follow each other within 100
    // ms therefore end in a single call of timResize_Timer.
    timResize = new QTimer(this);
    timResize->setSingleShot(true);
    timResize->setInterval(100);
    timQuit = new QTimer(this);
    timQuit->setSingleShot(true);
    timQuit->setInterval(2000);

    // The layout needs 15000 x 9500 twips; more when the screen has room.
    QSize size(Px(15600), Px(10600));
    // Width and height are compared separately. If the layout needed 1040 by 700 pixels and nine
    // tenths of the screen were 1728 by 650, the window would get 1728 by 700. Without a primary
    // screen the layout's own size is used.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.expandedTo(screen->availableGeometry().size() * 0.9);
    resize(size);
    // From here on the events of the whole application pass through eventFilter, which reads
    // cmbBoard and calls cmbLibs->lineEdit(). The controls must therefore exist before this line.
    qApp->installEventFilter(this);
}

void frmMain::CreateTable() {
    QWidget* table = centralWidget();
    // The five frames form a cross in a grid of three by three: 0 top, 1 right, 2 bottom, 3 left,
    // 4 centre. Frame 1 is in column 2 and row 1, so it starts at 100 + 2 * 4966.67 = 10033.34 and
    // 50 + 3183.33 = 3233.33. The free corners take the panels, which is why fraBoard and fraStats
    // start at 10033 too.
    for (int f = 0; f < 5; ++f) {
        fraHands[f] = new HandFrame(f, table);
        fraHands[f]->setObjectName(QString("fraHands%1").arg(f));
        SetTwipsGeometry(fraHands[f], 100 + 4966.67 * (f == 1 ? 2 : f == 3 ? 0 : 1),
                         50 + 3183.33 * (f == 0 ? 0 : f == 2 ? 2 : 1), 4866.67, 3033.33);
    }
    for (int c = 0; c < 52; ++c) {
        // The cards start as hidden children of the centre frame. SyncCard moves a picture to
        // another frame when the model places the card there.
        picCards[c] = new CardPicture(c, fraHands[CentreFrame]);
        picCards[c]->setObjectName(QString("picCards%1").arg(c));
        ResizeTwips(picCards[c], 1065, 1440);
        picCards[c]->hide();
    }
    for (int k = 0; k < 20; ++k) {
        // Four symbols for each frame: k / 4 is the frame and k % 4 the suit, so number 14 is suit
        // 2 of frame 3. Form_Load finds them again as 4 * h + s.
        picSuitSymbols[k] = new PictureBox(fraHands[k / 4], k);
        picSuitSymbols[k]->hide();
    }
    for (int s = 0; s < 4; ++s) {
        picPlayedSymbols[s] = new PictureBox(fraHands[CentreFrame], s);
        picPlayedSymbols[s]->hide();
    }
    for (int h = 0; h < 4; ++h) {
        cmdHide[h] = MakeButton(table, "hide", 0, 0, 615, 315);
        cmdHide[h]->setObjectName(QString("cmdHide%1").arg(h));
    }

    // Board number, dealer and vulnerability in the middle of the table.
    fraTableInfo = new QFrame(table);
    fraTableInfo->setObjectName("fraTableInfo");
    fraTableInfo->setFrameShape(QFrame::Box);
    SetTwipsGeometry(fraTableInfo, 0, 0, 2175, 2415);
    const double bar = 330;
    // One strip for each seat in the order top, right, bottom, left, with the corners left free.
    // The top strip is 2175 - 660 = 1515 twips wide and 330 high, the right one starts at 1845 and
    // is 330 wide and 1755 high.
    const std::array<std::array<double, 4>, 4> bars{{{bar, 0, 2175 - 2 * bar, bar},
                                                      {2175 - bar, bar, bar, 2415 - 2 * bar},
                                                      {bar, 2415 - bar, 2175 - 2 * bar, bar},
                                                      {0, bar, bar, 2415 - 2 * bar}}};
    for (int seat = 0; seat < 4; ++seat) {
        // The coloured strip and the dealer text are two labels on the same rectangle. The text is
        // made second, so it lies on top, and it can be shown or hidden without touching the
        // colour below.
        shpTableVul[seat] = MakeLabel(fraTableInfo, "", bars[seat][0], bars[seat][1],
                                      bars[seat][2], bars[seat][3]);
        shpTableVul[seat]->setAutoFillBackground(true);
        // Seats 0 and 2 have the horizontal strips. The upright ones are too narrow for the word,
        // so it is set with one letter to a line.
        const bool across = seat % 2 == 0;
        lblTableInfo[seat] =
            MakeLabel(fraTableInfo, across ? "D E A L E R" : "D\nE\nA\nL\nE\nR", bars[seat][0],
                      bars[seat][1], bars[seat][2], bars[seat][3], Qt::AlignCenter);
        lblTableInfo[seat]->setFont(QtFont("Arial", 7, true));
        lblTableInfo[seat]->hide();
    }
    lblTableBoard = MakeLabel(fraTableInfo, "", bar, bar, 2175 - 2 * bar, 2415 - 2 * bar,
                              Qt::AlignCenter);
    lblTableBoard->setFont(QtFont("Arial", 28, true));

    // Contract line and the seat names of an imported table, in the centre frame.
    QWidget* centre = fraHands[CentreFrame];
    // Left-aligned: the board panel stands over the middle of the centre frame.
    lblContract = MakeLabel(centre, "", 0, 615, 4866, 600, Qt::AlignLeft | Qt::AlignTop);
    lblContract->setObjectName("lblContract");
    lblContract->setWordWrap(true);
    // The font is chosen from the width of the label, so the label must already have its geometry.
    lblContract->setFont(ContractFont(Tw(lblContract->contentsRect().width())));
    lblContract->hide();
    for (int seat = 0; seat < 4; ++seat) {
        lblLinData[seat] = MakeLabel(centre, "", 0, 0, 1500, 300, Qt::AlignCenter);
        lblLinData[seat]->setObjectName(QString("lblLinData%1").arg(seat));
        lblLinData[seat]->hide();
    }
    cmbLinNames = new QComboBox(centre);
    cmbLinNames->setObjectName("cmbLinNames");
    SetTwipsGeometry(cmbLinNames, 0, 300, 1935, 315);
    cmbLinNames->hide();

    picHidden = new PictureBox(table);
    picHidden->hide();
    picBid = new PictureBox(table);
    SetTwipsGeometry(picBid, 0, 0, 255, 255);
    picBid->hide();
    lblWait = MakeLabel(table, "Please wait ...", 5100, 100, 3000, 400, Qt::AlignCenter);
    lblWait->setFont(QtFont("Arial", 12, true));
    lblWait->hide();
}

void frmMain::CreateBoardPanel() {
    fraBoard = MakeGroup(centralWidget(), "", 10033, 50, 4800, 3000);
    fraBoard->setObjectName("fraBoard");
    lblBoard = MakeLabel(fraBoard, "Board", 120, 200, 600, 360);
    cmbBoard = new QComboBox(fraBoard);
    cmbBoard->setObjectName("cmbBoard");
    cmbBoard->setMaxVisibleItems(20);
    // This belongs with the wheel test in eventFilter, which drops the wheel while the list lacks
    // the focus. Under Qt's usual policy for combo boxes the wheel itself could bring that focus,
    // and further notches would then change the board.
    cmbBoard->setFocusPolicy(Qt::StrongFocus);  // the wheel does not take the focus
    SetTwipsGeometry(cmbBoard, 760, 180, 900, 400);
    // Index 1 is the left arrow and index 0 the right one, against their order on the panel.
    // ClickLabel hands this number to lblNext_Click, so the two must not be swapped.
    lblNext[1] = new ClickLabel("<", 1, fraBoard);
    lblNext[0] = new ClickLabel(">", 0, fraBoard);
    for (int i = 0; i < 2; ++i) {
        lblNext[i]->setObjectName(QString("lblNext%1").arg(i));
        lblNext[i]->setFont(QtFont("Arial", 14, true));
        lblNext[i]->setAlignment(Qt::AlignCenter);
    }
    SetTwipsGeometry(lblNext[1], 1740, 160, 360, 420);
    SetTwipsGeometry(lblNext[0], 2120, 160, 360, 420);
    cmdSave = MakeButton(fraBoard, "Save Board", 2900, 180, 1500, 400);
    cmdSave->setObjectName("cmdSave");

    // The frame's caption is a wrapped label: it is longer than the panel is wide.
    fraLibChoose = MakeGroup(fraBoard, "", 60, 640, 4680, 1060);
    fraLibChoose->setObjectName("fraLibChoose");
    auto* chooseCaption =
        MakeLabel(fraLibChoose, "Choose a library from the drop-down list or type in a new name",
                  120, 20, 4440, 420, Qt::AlignLeft | Qt::AlignTop);
    chooseCaption->setWordWrap(true);
    chooseCaption->setFont(QtFont("Arial", 8));
    cmbLibs = new QComboBox(fraLibChoose);
    cmbLibs->setObjectName("cmbLibs");
    cmbLibs->setEditable(true);
    // An editable combo box normally adds the typed text as an entry when Return is pressed. Here
    // a typed name must not appear in the list merely because it was typed.
    cmbLibs->setInsertPolicy(QComboBox::NoInsert);
    cmbLibs->setCompleter(nullptr);  // the typed text is the name, never a completion
    cmbLibs->setMaxVisibleItems(20);
    SetTwipsGeometry(cmbLibs, 120, 500, 3200, 400);
    cmdChange = MakeButton(fraLibChoose, "Create", 3440, 500, 1100, 400);
    cmdChange->setObjectName("cmdChange");
    cmdChange->setEnabled(false);

    fraLibrary = MakeGroup(fraBoard, "Library - ", 60, 1780, 4680, 900);
    fraLibrary->setObjectName("fraLibrary");
    lblMax = MakeLabel(fraLibrary, "Max:", 120, 340, 500, 400);
    cmbMaxBoard = new QComboBox(fraLibrary);
    cmbMaxBoard->setObjectName("cmbMaxBoard");
    cmbMaxBoard->setMaxVisibleItems(20);
    cmbMaxBoard->setFocusPolicy(Qt::StrongFocus);
    SetTwipsGeometry(cmbMaxBoard, 640, 340, 1000, 400);
    lblLibrary = MakeLabel(fraLibrary, "", 1800, 340, 2800, 400);
    lblLibrary->setObjectName("lblLibrary");
}

void frmMain::CreateStatsPanel() {
    fraStats = MakeGroup(centralWidget(), "Board statistics", 10033, 6416, 3975, 2535);
    fraStats->setObjectName("fraStats");
    fraStats->setFont(QtFont("Arial", 8));
    auto head = [&](const QString& t, double l, double top, double w) {
        MakeLabel(fraStats, t, l, top, w, 375);
    };
    head("HCP", 420, 240, 495);
    head("Shape", 900, 240, 735);
    head("NS", 2420, 240, 735);
    head("EW", 3140, 240, 735);
    head("HCP", 1820, 600, 615);
    head("Losers", 1820, 960, 615);
    head("Shape", 1820, 1320, 615);
    head("Explore", 1820, 1680, 615);
    head("Law:", 1820, 2040, 615);
    const char* dirs[4] = {"N", "E", "S", "W"};
    for (int seat = 0; seat < 4; ++seat) {
        // The seat rows start at 600, 960, 1320 and 1680, the same heights as the first four rows
        // of the right-hand block, so both halves of the panel line up.
        const double top = 600 + 360 * seat;
        lblDir[seat] = MakeLabel(fraStats, dirs[seat], 120, top, 285, 375);
        lblPoints[seat] = MakeLabel(fraStats, "", 420, top, 495, 375);
        lblDist[seat] = MakeLabel(fraStats, "", 900, top, 720, 375);
        lblPoints[seat]->setObjectName(QString("lblPoints%1").arg(seat));
        lblDist[seat]->setObjectName(QString("lblDist%1").arg(seat));
    }
    for (int side = 0; side < 2; ++side) {
        // Side 0 stands under the "NS" heading and side 1 under "EW"; these offsets have to follow
        // the headings above.
        const double l = side == 0 ? 2420 : 3140;
        lblHCP[side] = MakeLabel(fraStats, "", l, 600, 735, 375);
        lblLTC[side] = MakeLabel(fraStats, "", l, 960, 735, 375);
        lblShape[side] = MakeLabel(fraStats, "", l, 1320, 735, 375);
        lblExplore[side] = MakeLabel(fraStats, "", l, 1680, 735, 375);
        lblLaw[side] = MakeLabel(fraStats, "", l, 2040, 735, 375);
        lblHCP[side]->setObjectName(QString("lblHCP%1").arg(side));
        lblLTC[side]->setObjectName(QString("lblLTC%1").arg(side));
        lblShape[side]->setObjectName(QString("lblShape%1").arg(side));
        lblExplore[side]->setObjectName(QString("lblExplore%1").arg(side));
        lblLaw[side]->setObjectName(QString("lblLaw%1").arg(side));
    }
}

void frmMain::CreateSidePanels() {
    QWidget* table = centralWidget();
    fraMakeable = MakeGroup(table, "Makeable contracts", 14100, 6416, 1990, 1600);
    fraMakeable->setObjectName("fraMakeable");
    fraMakeable->setFont(QtFont("Arial", 8));
    lvwMake = new QTreeWidget(fraMakeable);
    lvwMake->setObjectName("lvwMake");
    lvwMake->setRootIsDecorated(false);
    lvwMake->setSelectionMode(QAbstractItemView::NoSelection);
    lvwMake->setFocusPolicy(Qt::NoFocus);
    lvwMake->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lvwMake->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetTwipsGeometry(lvwMake, 120, 300, 1750, 1200);
    // The place is provisional: Form_Load moves the button to the right end once the width of the
    // panel is known.
    cmdMake = MakeButton(fraMakeable, "^", 0, 0, 300, 255);
    cmdMake->setObjectName("cmdMake");
    fraMakeable->hide();

    fraBids = MakeGroup(table, "Bidding", 0, 6416, 2700, 3033);
    fraBids->setObjectName("fraBids");
    // The grid's own header is hidden, so row 0 serves as the heading. Form_Load writes the seat
    // names there, and calls have to start at row 1.
    flexBids = new QTableWidget(1, 4, fraBids);
    flexBids->setObjectName("flexBids");
    flexBids->horizontalHeader()->hide();
    flexBids->verticalHeader()->hide();
    flexBids->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flexBids->setSelectionMode(QAbstractItemView::NoSelection);
    flexBids->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetTwipsGeometry(flexBids, 60, 240, 2580, 2700);
    cmdBidPanel = MakeButton(fraBids, "^", 0, 0, 300, 255);
    cmdBidPanel->setObjectName("cmdBidPanel");
    fraBids->hide();

    // Starts at the same corner as fraBids and, being made later, would cover it if both were
    // shown.
    fraTraveller = MakeGroup(table, "Traveller", 0, 6416, 4150, 3033);
    fraTraveller->setObjectName("fraTraveller");
    flexTraveller = new QTableWidget(1, 10, fraTraveller);
    flexTraveller->setObjectName("flexTraveller");
    flexTraveller->horizontalHeader()->hide();
    flexTraveller->verticalHeader()->hide();
    flexTraveller->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SetTwipsGeometry(flexTraveller, 60, 360, 4090, 2600);
    cmdTraveller = MakeButton(fraTraveller, "^", 1000, 0, 300, 255);
    cmdTraveller->setObjectName("cmdTraveller");
    fraTraveller->hide();

    // The tricks panel takes the edit buttons' place during play, so it has their size: the
    // counters at the left, a row of standing and a row of lying card backs, the score line.
    fraTricks = MakeGroup(table, "Tricks won", 100, 50, 4800, 1400);
    fraTricks->setObjectName("fraTricks");
    for (int side = 0; side < 2; ++side) {
        lblTricks[side] = MakeLabel(fraTricks, "", 120, 230 + 380 * side, 900, 375);
        lblTricks[side]->setObjectName(QString("lblTricks%1").arg(side));
    }
    lblScore = MakeLabel(fraTricks, "", 120, 960, 4560, 375);
    lblScore->setObjectName("lblScore");
    // The standing row under the panel's caption and border, the lying row under it.
    const int rowsTop = fraTricks->contentsRect().top() + 2;
    const double lyingTop = Tw(rowsTop) + TrickMarkerHeight + 60;
    // The thirteen markers of a row are stacked on the first place for now; step 9 of Form_Load
    // spreads them out. The lying backs use the same two measures with width and height exchanged.
    for (int i = 0; i < 13; ++i) {
        picCardBackV[i] = new PictureBox(fraTricks, i);
        picCardBackH[i] = new PictureBox(fraTricks, i);
        SetTwipsGeometry(picCardBackV[i], TrickMarkerLeft, Tw(rowsTop), TrickMarkerWidth,
                         TrickMarkerHeight);
        SetTwipsGeometry(picCardBackH[i], TrickMarkerLeft, lyingTop, TrickMarkerHeight,
                         TrickMarkerWidth);
        picCardBackV[i]->hide();
        picCardBackH[i]->hide();
    }
    fraTricks->hide();

    fraProgress = MakeGroup(table, "Progress", 5066, 3233, 3600, 1200);
    fraProgress->setObjectName("fraProgress");
    lblProgress = MakeLabel(fraProgress, "", 120, 300, 3360, 375);
    cmdCancelImport = MakeButton(fraProgress, "Cancel", 1200, 720, 1200, 375);
    fraProgress->hide();
}

void frmMain::CreateButtons() {
    QWidget* table = centralWidget();
    fraEdit = MakeGroup(table, "Edit", 100, 50, 4800, 1400);
    fraEdit->setObjectName("fraEdit");
    cmdClear = MakeButton(fraEdit, "Clear All", 120, 300, 1440, 420);
    cmdRandom = MakeButton(fraEdit, "Random fill", 1680, 300, 1440, 420);
    cmdSwap = MakeButton(fraEdit, "Swap/rotate", 3240, 300, 1440, 420);
    cmdUndoClear = MakeButton(fraEdit, "Undo Clear", 120, 840, 1440, 420);
    cmdUndoFill = MakeButton(fraEdit, "Undo fill", 1680, 840, 1440, 420);
    cmdGenerate = MakeButton(fraEdit, "Generate", 3240, 840, 1440, 420);
    cmdUndoClear->setEnabled(false);
    cmdUndoFill->setEnabled(false);

    fraCommands = new QFrame(table);
    fraCommands->setObjectName("fraCommands");
    // Begins 100 twips below the edit panel, which ends at 50 + 1400 = 1450. Buttons are 1100 wide
    // at steps of 1200, and the claim button spans two of them with the gap: 2 * 1100 + 100 =
    // 2300.
    SetTwipsGeometry(fraCommands, 100, 1550, 4800, 1000);
    cmdBidding = MakeButton(fraCommands, "Bidding", 0, 0, 1100, 420);
    cmdPlay = MakeButton(fraCommands, "Play", 1200, 0, 1100, 420);
    cmdDDS = MakeButton(fraCommands, "DDS", 2400, 0, 1100, 420);
    cmdBSOL = MakeButton(fraCommands, "BSOL", 3600, 0, 1100, 420);
    cmdClaim = MakeButton(fraCommands, "Claim by ", 0, 520, 2300, 420);
    cmdUndo = MakeButton(fraCommands, "Undo", 2400, 520, 1100, 420);
    cmdEdit = MakeButton(fraCommands, "Edit", 3600, 520, 1100, 420);
    // These states only cover the time until loading is done. Form_Load ends with UpdateCommands,
    // which sets the commands for the state the window is then in.
    cmdPlay->setEnabled(false);
    cmdDDS->setEnabled(false);
    cmdBSOL->setEnabled(false);
    cmdUndo->setEnabled(false);
    cmdEdit->setEnabled(false);
    cmdClaim->hide();
}

void frmMain::ConnectHandlers() {
    using Combo = QComboBox;
    // The signal also comes when code changes the selection, not only when the user does, so
    // filling a list can run its handler. Code that must not trigger it blocks the signals, as
    // step 20 of Form_Load does for cmbMaxBoard.
    connect(cmbBoard, &Combo::currentIndexChanged, this,
            [this](int) { Guard([&] { cmbBoard_Click(); }); });
    connect(cmbMaxBoard, &Combo::currentIndexChanged, this,
            [this](int) { Guard([&] { cmbMaxBoard_Click(); }); });
    connect(cmbLibs, &Combo::currentIndexChanged, this,
            [this](int) { Guard([&] { cmbLibs_Click(); }); });
    // Choosing an entry changes the text of the edit field as well, so one choice from the list
    // can run both cmbLibs_Click and cmbLibs_Change.
    connect(cmbLibs, &Combo::editTextChanged, this,
            [this](const QString&) { Guard([&] { cmbLibs_Change(); }); });
    connect(cmdChange, &QPushButton::clicked, this, [this] { Guard([&] { cmdChange_Click(); }); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { Guard([&] { cmdSave_Click(); }); });
    for (auto* l : lblNext)
        connect(l, &ClickLabel::clicked, this,
                [this](int index) { Guard([&] { lblNext_Click(index); }); });
    connect(timResize, &QTimer::timeout, this, [this] { Guard([&] { timResize_Timer(); }); });
}

// Sees the events of the whole application before their receivers do. Returning true withholds an
// event from its receiver; whatever is not taken here goes on to the base class.
bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this &&
        (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked)) {
        // A modal dialog or question over the window is a state of its own. Greying the
        // controls takes the focus from the one the user was in: it goes back there after.
        WindowBlockedByDialog = event->type() == QEvent::WindowBlocked;
        // The focus has to be noted before UpdateCommands, because disabling the focused control
        // makes Qt move the focus away.
        if (WindowBlockedByDialog) focusBeforeDialog_ = focusWidget();
        Guard([&] { UpdateCommands(); });
        // Runs after UpdateCommands, which may only now have enabled the control again. The
        // control can also have been disabled or hidden as a result of the dialog, and then the
        // focus stays where it is.
        if (!WindowBlockedByDialog && focusBeforeDialog_ && focusBeforeDialog_->isEnabled() &&
            focusBeforeDialog_->isVisible())
            focusBeforeDialog_->setFocus();
    }
    // One notch of the wheel over a list the user is not working in must not choose a board or
    // shrink the library.
    if (event->type() == QEvent::Wheel && (watched == cmbBoard || watched == cmbMaxBoard) &&
        !static_cast<QWidget*>(watched)->hasFocus()) {
        // Returning true keeps the list from seeing the wheel, and ignoring the event marks it as
        // unhandled for the widgets around the list.
        event->ignore();
        return true;
    }
    // Key presses are also delivered to QWindow objects, which are no widgets, so isWidgetType
    // must be tested before the casts. The key has to go to a widget of this window or to the one
    // that holds the focus.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        (static_cast<QWidget*>(watched)->window() == this ||
         static_cast<QWidget*>(watched) == QApplication::focusWidget())) {
        auto* ke = static_cast<QKeyEvent*>(event);
        // The table's keys have precedence: the typing filter below only gets what TakeTableKey
        // leaves.
        if (TakeTableKey(watched, ke)) return true;
        // The typing filter of the library list: a refused character is swallowed. The list
        // hands its keys on to its text field directly, so they are seen at the list.
        const bool typing = watched == cmbLibs || watched == cmbLibs->lineEdit();
        if (typing && !ke->text().isEmpty() &&
            !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            int KeyAscii = ke->text().at(0).unicode();
            // Backspace (0x08), Return (0x0D) and Delete (0x7F) fall outside this range and reach
            // the field unfiltered. cmbLibs_KeyPress takes the code by reference and refuses a
            // character by setting it to 0.
            if (KeyAscii >= 0x20 && KeyAscii != 0x7F) {
                Guard([&] { cmbLibs_KeyPress(KeyAscii); });
                if (KeyAscii == 0) return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // A minimised window has no useful size, so the layout made for the last real one is kept.
    if (isMinimized()) return;
    Guard([&] { Form_Resize(); });
}

// Measured on the central widget, so the menu bar does not count as room for the table.
double frmMain::ScaleWidthTw() const { return Tw(centralWidget()->width()); }
double frmMain::ScaleHeightTw() const { return Tw(centralWidget()->height()); }

// ---------------------------------------------------------------- card pictures

void frmMain::SyncCard(int card) {
    // The model decides and the picture follows: frame, position and visibility are read from
    // m.Cards and nothing is written back.
    const CardPlace& p = m.Cards[card];
    CardPicture* pic = picCards[card];
    // Keeps the index inside fraHands whatever the model holds: -1 becomes frame 0 and 7 becomes
    // frame 4.
    HandFrame* frame = fraHands[std::clamp(p.Frame, 0, 4)];
    // setParent hides the widget, and its position then counts from the new frame. Moving and
    // showing must therefore come after it. A card that stays in its frame skips this and does not
    // flicker.
    if (pic->parentWidget() != frame) pic->setParent(frame);
    MoveTwips(pic, p.Left, p.Top);
    pic->setVisible(p.Visible);
}

void frmMain::SyncAllCards() {
    std::array<int, 52> order;
    for (int c = 0; c < 52; ++c) order[c] = c;
    // Raising the cards from the lowest ZOrder upwards leaves the highest on top. The sort is
    // stable, so equal values keep card order: with ZOrder 5, 2, 5 the cards 0, 1, 2 are raised as
    // 1, 0, 2.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return m.Cards[a].ZOrder < m.Cards[b].ZOrder; });
    for (int c : order) {
        SyncCard(c);
        // Has to follow SyncCard, since a change of parent also changes the place in the stack.
        picCards[c]->raise();
    }
}

// The counter only grows here, so the card gets a higher number than this method gave before, and
// a later SyncAllCards keeps it above those cards. raise works among the children of one frame
// only.
void frmMain::BringCardToFront(int card) {
    m.Cards[card].ZOrder = ++cardZ_;
    picCards[card]->raise();
}

// Writes the place to the model first and then lets SyncCard show it, so the two agree. Visible
// and ZOrder stay as they were.
void frmMain::PutCard(int card, int frame, Twips left, Twips top) {
    CardPlace& p = m.Cards[card];
    p.Frame = frame;
    p.Left = left;
    p.Top = top;
    SyncCard(card);
}

void frmMain::PutCards(const std::array<int, 52>& frames) {
    // Showing a widget makes Qt ask the window system where the pointer is, for its enter and
    // leave events: under X a round trip for every card that changes frame. A card shown inside
    // a hidden frame is not asked about, and showing the frame again asks once for all of them.
    // A frame holding the focus stays as it is.
    struct Held {
        std::vector<QWidget*> frames;
        // Being a destructor, this also runs when placing a card raises an error, so no hand stays
        // hidden.
        ~Held() {
            for (QWidget* frame : frames) frame->show();
        }
    } held;
    const QWidget* focus = QApplication::focusWidget();
    for (int f = 0; f < 4; ++f) {
        QWidget* frame = fraHands[f];
        // isHidden is true only for a frame that was hidden itself, not for one whose window is
        // not shown. Skipping such a frame keeps it out of the list, or the destructor would show
        // it against the present setting.
        if (frame->isHidden() || (focus && frame->isAncestorOf(focus))) continue;
        frame->hide();
        held.frames.push_back(frame);
    }
    for (int card = 0; card < 52; ++card) PutCard(card, frames[card]);
}

// ---------------------------------------------------------------- set-up

void frmMain::Form_Load() {
    // 1. Caption.
    Guard([&] {
        setWindowTitle(QString("Brinvale version %1.%2")
                           .arg(BRINVALE_VERSION_MAJOR)
                           .arg(BRINVALE_VERSION_MINOR));
    });
    // 2. Settings.
    Guard([&] { GetSettings(); });
    // 3. Card size.
    CardWidth = 1065;
    CardHeight = 1440;
    // 4. Fonts and colours.
    Guard([&] {
        // Set after the settings are read, so this colour holds whatever they contained. Step 22
        // uses it again.
        m.NormalBackColor = RGB(220, 255, 220);
        fraHands[CentreFrame]->SetBackColour(QtColour(m.NormalBackColor));
        SetBack(fraTableInfo, m.NormalBackColor);
        const QFont captionFont = QtFont(m.Fonts[1]);
        for (int f = 0; f < 5; ++f) {
            fraHands[f]->setFont(captionFont);
            fraHands[f]->SetForeColour(QtColour(m.FontColours[1]));
            // The centre frame shares the caption font and text colour, but its background was set
            // above and its border is left alone.
            if (f < 4) {
                fraHands[f]->SetBackColour(QtColour(m.NormalBackColor));
                fraHands[f]->SetBorder(m.AnyCaption);
            }
        }
        picHidden->setFont(captionFont);
    });
    // 5. Card pictures.
    Guard([&] {
        const QFont cardFont = QtFont(m.Fonts[0]);
        for (int c = 0; c < 52; ++c) {
            picCards[c]->setFont(cardFont);
            // Changes the model only. The pictures made hidden in CreateTable appear when SyncCard
            // next carries the value over.
            m.Cards[c].Visible = true;
        }
    });
    // 6. Suit symbols and their colours.
    Guard([&] {
        // The order is spades, hearts, diamonds, clubs. This must be filled before steps 7 and 19,
        // which measure the club symbol to size their pictures.
        m.SuitSymbol = {QString(QChar(0x2660)), QString(QChar(0x2665)), QString(QChar(0x2666)),
                        QString(QChar(0x2663))};
        m.ComputeSuitSymbolColours();
    });
    // 7. Suit-symbol pictures.
    Guard([&] {
        const QFont symbolFont = QtFont("Symbol", m.SuitFontSize);
        const QFontMetricsF fm(symbolFont);
        // Rounded up to whole pixels before the change to twips, so that the symbol is not cut at
        // its edge.
        const double clubW = Tw(int(std::ceil(fm.horizontalAdvance(m.SuitSymbol[Clubs]))));
        const double clubH = Tw(int(std::ceil(fm.height())));
        const double cardW = WidthTw(picCards[0]);
        const double cardH = HeightTw(picCards[0]);
        for (auto* p : picSuitSymbols) {
            p->setFont(symbolFont);
            ResizeTwips(p, clubW + 0.3 * cardW, clubH);
        }
        for (auto* p : picPlayedSymbols) {
            p->setFont(symbolFont);
            SetBack(p, RGB(0, 255, 0));
            ResizeTwips(p, clubW, clubH);
        }
        for (int h = 0; h < 5; ++h)
            for (int s = 0; s < 4; ++s) {
                PictureBox* p = picSuitSymbols[4 * h + s];
                // Centres each symbol on a row one card high, with 200 twips kept free at the top.
                // For a card of 1440 and a symbol of 400 the first starts at 520 + 200 = 720 and
                // the next at 2160.
                MoveTwips(p, 50, (cardH - clubH) * 0.5 + 200 + s * cardH);
                p->setVisible(!m.CardsFaces && h != CentreFrame);
            }
    });
    // 8. Rank names.
    Guard([&] {
        const QString ranks = "AKQJT98765432";
        for (int r = 0; r < 13; ++r) m.RankName[r] = ranks.mid(r, 1);
        // The string needs one character for each rank so that mid(r, 1) works. "T" at index 4 is
        // then replaced by the two characters that are displayed.
        m.RankName[4] = "10";
    });
    // 9. Card backs of the tricks won, one row of each.
    Guard([&] {
        // Marker 0 keeps its place from CreateSidePanels, and each further one is set a step to
        // the right of its neighbour, so the loop must run upwards. The lying back takes the left
        // edge its standing partner has just received.
        for (int i = 1; i < 13; ++i) {
            MoveTwips(picCardBackV[i], LeftTw(picCardBackV[i - 1]) + TrickMarkerStep,
                      TopTw(picCardBackV[0]));
            MoveTwips(picCardBackH[i], LeftTw(picCardBackV[i]), TopTw(picCardBackH[0]));
            picCardBackV[i]->hide();
            picCardBackH[i]->hide();
        }
    });
    // 10. Card faces.
    Guard([&] { DrawCards(); });
    // 11.
    cmdSave->setEnabled(false);
    // 12 - 15. Constant tables, then the captions.
    Guard([&] { m.FillConstantTables(); });
    Guard([&] {
        for (int f = 0; f < 4; ++f)
            fraHands[f]->SetCaption(m.CaptionPlayer ? m.SeatName[f] + ":" : QString());
        fraHands[CentreFrame]->SetCaption(QString());
    });
    // 16. Makeable list.
    Guard([&] {
        const double w = m.MakeableContract ? 300 : 360;
        lvwMake->setColumnCount(6);
        lvwMake->setHeaderLabels({"", "C", "D", "H", "S", "N"});
        lvwMake->header()->setStretchLastSection(false);
        lvwMake->header()->setSectionResizeMode(QHeaderView::Fixed);
        // Styles have a minimum column width that could be larger than these columns; without this
        // line the header might widen them and the total below would be wrong.
        lvwMake->header()->setMinimumSectionSize(1);
        lvwMake->setColumnWidth(0, Px(250));
        for (int c = 1; c <= 5; ++c) {
            lvwMake->setColumnWidth(c, Px(w));
            lvwMake->headerItem()->setTextAlignment(c, Qt::AlignCenter);
        }
        lvwMake->clear();
        // The rows run N, S, E, W, unlike the seat order N, E, S, W of the statistics panel. Code
        // that fills the list has to translate between the two.
        for (const char* row : {"N", "S", "E", "W"}) {
            auto* item = new QTreeWidgetItem(lvwMake, QStringList{row});
            for (int c = 1; c <= 5; ++c) item->setTextAlignment(c, Qt::AlignCenter);
        }
        // Gives 250 + 5 * 300 = 1750 twips for contracts and 250 + 5 * 360 = 2050 for tricks. The
        // panel adds the list's left margin on both sides, and the button is placed only after
        // that.
        const double listW = 250 + 5 * w;
        ResizeTwips(lvwMake, listW, 1200);
        ResizeTwips(fraMakeable, listW + 2 * LeftTw(lvwMake), HeightTw(fraMakeable));
        fraMakeable->setTitle(QString("Makeable ") +
                              (m.MakeableContract ? "contracts" : "tricks"));
        MoveTwips(cmdMake, WidthTw(fraMakeable) - WidthTw(cmdMake) - 50, 0);
    });
    // 17. Bidding grid.
    Guard([&] {
        flexBids->setColumnCount(4);
        flexBids->setRowCount(1);
        for (int c = 0; c < 4; ++c) {
            flexBids->setColumnWidth(c, Px(600));
            // The first column belongs to seat 3, then come 0, 1 and 2, so the auction reads W, N,
            // E, S.
            auto* item = new QTableWidgetItem(m.SeatName[(c + 3) % 4]);
            item->setTextAlignment(Qt::AlignCenter);
            flexBids->setItem(0, c, item);
        }
        MoveTwips(cmdBidPanel, WidthTw(fraBids) - WidthTw(cmdBidPanel) - 50, 0);
    });
    Guard([&] { FitListsToTheirColumns(); });
    // 18. Traveller grid.
    Guard([&] {
        const auto& widths = TravellerColumnWidths;
        flexTraveller->setColumnCount(10);
        flexTraveller->setRowCount(1);
        double sum = 0;
        for (int c = 0; c < 10; ++c) {
            flexTraveller->setColumnWidth(c, Px(widths[c]));
            // A width of 0 in the table marks a column that is not to be seen. It is hidden but
            // still counts as a column, so the column numbers do not shift.
            flexTraveller->setColumnHidden(c, widths[c] == 0);
            sum += widths[c];
        }
        const QStringList heads{"NS", "EW", "Contract", "Lead", "NS"};
        for (int c = 0; c < heads.size(); ++c) {
            auto* item = new QTableWidgetItem(heads[c]);
            // The two name columns are left-aligned and the rest centred. Only the first five
            // columns get a heading here.
            item->setTextAlignment(c >= 2 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
            flexTraveller->setItem(0, c, item);
        }
        const double gridW = sum + 120;
        ResizeTwips(flexTraveller, gridW, HeightTw(flexTraveller));
        // The panel ends where the grid ends, with no margin on the right.
        ResizeTwips(fraTraveller, LeftTw(flexTraveller) + gridW, HeightTw(fraTraveller));
        MoveTwips(cmdTraveller, 1000, 0);
        TravellerWidth = Twips(gridW);
    });
    // 19. The bid picture: one level digit and one suit symbol.
    Guard([&] {
        const QFont arial = QtFont("Arial", 10);
        const QFontMetricsF fa(arial);
        const double w1 = fa.horizontalAdvance("1");
        const double h = fa.height();
        const QFont symbol = QtFont("Symbol", 10);
        picBid->setFont(symbol);
        // The level is measured in Arial and the suit in the symbol font, and the picture is as
        // wide as both together. Its height comes from Arial alone.
        const double w2 = QFontMetricsF(symbol).horizontalAdvance(m.SuitSymbol[Clubs]);
        picBid->resize(int(std::ceil(w1 + w2)), int(std::ceil(h)));
        SetBack(picBid, RGB(255, 255, 255));
    });
    // 20. Library sizes.
    Guard([&] {
        // Adding entries to an empty combo box selects the first one. Unblocked, that would run
        // cmbMaxBoard_Click with a size of 1 before a library is loaded.
        const QSignalBlocker block(cmbMaxBoard);
        cmbMaxBoard->clear();
        QStringList sizes;
        sizes.reserve(999);
        for (int n = 1; n <= 999; ++n) sizes << QString::number(n);
        cmbMaxBoard->addItems(sizes);
        cmbMaxBoard->setCurrentIndex(-1);
    });
    // 21.
    m.SuitShown.fill(true);
    m.CardShown.fill(true);
    // 22. Result labels and contract line.
    Guard([&] {
        // They take the colour but let the centre frame show through, so that a label as wide
        // as the frame does not paint over the frame's border.
        for (QLabel* l : {lblLinData[0], lblLinData[1], lblLinData[2], lblLinData[3], lblContract}) {
            SetBack(l, m.NormalBackColor);
            // Must follow SetBack, which turns filling on.
            l->setAutoFillBackground(false);
        }
    });
    // 23. The library folder; on the first run the user chooses it, or the program ends.
    bool goOn = true;
    // goOn becomes false only when the user chose no folder. If making the folder or storing the
    // setting raises an error, it keeps its start value and the program goes on with the chosen
    // root.
    Guard([&] { goOn = BootstrapLibraryFolder(); });
    if (!goOn) services.desktop.EndNow(0);
    // Library copies that the program was ended in the middle of left their hidden folders.
    Guard([&] {
        if (!m.LibraryRoot.isEmpty()) RemoveUnfinishedCopies(m.LibraryRoot);
    });
    // 24. Board 1 of the stored library. A stored name that is no folder name is treated as a
    // missing library: the library list below then chooses one. Choosing the stored one there
    // loads its board 1 again, with its results: the board is loaded here only when that
    // choice loaded nothing (the board list is still empty).
    m.BoardNo = 1;
    // 25.
    Guard([&] { SetCardDragMode(m.EditMethod); });
    // 26.
    Guard([&] { GetLibraryNames(); });
    Guard([&] {
        if (cmbBoard->count() == 0 && IsUsableLibrary()) FindFiles();
    });
    // 27. The random source is seeded once when it is made (main.cpp).
    // 28. Generator defaults.
    Guard([&] { m.SetGeneratorDefaults(); });
    // Comes last because the state of the commands depends on what the steps above have loaded.
    Guard([&] { UpdateCommands(); });
}

bool frmMain::BootstrapLibraryFolder() {
    m.UpdateLibraryFolder();
    // A stored root that still exists is taken without a question. An empty one, or one whose
    // folder has gone, leads to the same dialog as a first run.
    if (!m.LibraryRoot.isEmpty() && QFileInfo(m.LibraryRoot).isDir()) return true;
    QString chosen;
    for (;;) {
        m.LibraryRoot.clear();
        // Without this a refused "/" would survive into the next round, and cancelling there would
        // find it again and repeat the question instead of leaving.
        chosen.clear();
        const Answer a = services.prompter.Message(
            "Please choose a folder (new or existing)\r\nwhere you will keep your library of hands",
            Buttons::OKCancel);
        if (a == Answer::OK)
            chosen = BrowseFolder("Choose the macro library folder", StartFolder());
        if (chosen.isEmpty()) {
            services.prompter.Message("You must choose a folder");
            return false;
        }
        // The top of the file system is no folder of the user's.
        if (NormalLibraryRoot(chosen) == "/") {
            services.prompter.Message("Please choose a folder, not " + chosen);
            continue;
        }
        break;
    }
    // The chosen root serves this run even when the settings cannot keep it.
    m.LibraryRoot = NormalLibraryRoot(chosen);
    // Repeated because the root has changed since the first call, and the next line needs the
    // folder that belongs to the new one.
    m.UpdateLibraryFolder();
    // An empty cause means success. The setting is written only after this, so a root whose folder
    // could not be made is not stored.
    const QString cause = MakeLibraryFolder(m.LibraryFolder);
    if (!cause.isEmpty())
        RaiseError(Err::PathNotFound, CannotCreateLibraryMessage(m.LibraryFolder, cause));
    if (!StoreLibraryRoot(services.settings, m.LibraryRoot))
        RaiseError(Err::PathFileAccess);
    return true;
}

}  // namespace brinvale
