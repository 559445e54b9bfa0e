#pragma once
// The main window: the table with the four hands and the centre, the board and library lists,
// the statistics, makeable, bidding and traveller panels, and the play and edit buttons.
//
// The window is thin: its controls and set-up live here and in frmMain.cpp; each subsystem
// defines its own procedures and handlers of this class in its own file and declares them in its
// own section below (edit only your section). Each subsystem also gets a SetUp hook, called once
// from the constructor after every control below exists and before the first board is loaded, to
// create its extra controls and connect its handlers.

#include "model/ModBrinvale.h"
#include "shell/AppServices.h"
#include "shell/QtTableWidgets.h"
#include "shell/SafeFile.h"
#include "shell/WindowState.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>

class QAction;
class QCloseEvent;
class QKeyEvent;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;
class QTimer;
class QTreeWidget;

namespace brinvale {

struct LayoutInput;
struct LayoutResult;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    // Builds every control and runs the window's set-up (Form_Load): the settings, the constant
    // tables, the library folder (which may end the program on the first run) and board 1.
    frmMain(ModBrinvale& m, AppServices& services);
    ~frmMain() override;

    ModBrinvale& m;
    AppServices& services;

    // Runs one step under the window's error trap ("frmMain"); false when it failed.
    bool Guard(const std::function<void()>& step);

    // ---------------------------------------------------------------- controls
    // The table.
    std::array<HandFrame*, 5> fraHands{};         // 0..3 North, East, South, West; 4 centre
    std::array<CardPicture*, 52> picCards{};      // card = suit * 13 + rank
    std::array<PictureBox*, 20> picSuitSymbols{}; // frame * 4 + suit (character mode)
    std::array<PictureBox*, 4> picPlayedSymbols{};
    std::array<QPushButton*, 4> cmdHide{};        // "hide"/"show" of each hand
    QFrame* fraTableInfo = nullptr;               // board number, dealer, vulnerability
    QLabel* lblTableBoard = nullptr;
    std::array<QLabel*, 4> shpTableVul{};         // vulnerability bars N, E, S, W
    std::array<QLabel*, 4> lblTableInfo{};        // dealer markers N, E, S, W
    QLabel* lblContract = nullptr;
    std::array<QLabel*, 4> lblLinData{};          // seat names of an imported table
    QComboBox* cmbLinNames = nullptr;
    PictureBox* picHidden = nullptr;              // measures the caption font
    PictureBox* picBid = nullptr;                 // draws one bid for the bidding grid
    QLabel* lblWait = nullptr;

    // Board and library choice.
    QGroupBox* fraBoard = nullptr;
    QLabel* lblBoard = nullptr;
    QComboBox* cmbBoard = nullptr;
    std::array<ClickLabel*, 2> lblNext{};         // 0 ">" next, 1 "<" previous
    QPushButton* cmdSave = nullptr;
    QGroupBox* fraLibChoose = nullptr;
    QComboBox* cmbLibs = nullptr;
    QPushButton* cmdChange = nullptr;             // "Create"
    QGroupBox* fraLibrary = nullptr;
    QLabel* lblMax = nullptr;
    QComboBox* cmbMaxBoard = nullptr;
    QLabel* lblLibrary = nullptr;

    // Statistics panel.
    QGroupBox* fraStats = nullptr;
    std::array<QLabel*, 4> lblDir{}, lblPoints{}, lblDist{};
    std::array<QLabel*, 2> lblHCP{}, lblLTC{}, lblShape{}, lblExplore{}, lblLaw{};

    // Makeable contracts.
    QGroupBox* fraMakeable = nullptr;
    QTreeWidget* lvwMake = nullptr;
    QPushButton* cmdMake = nullptr;

    // Bidding grid.
    QGroupBox* fraBids = nullptr;
    QTableWidget* flexBids = nullptr;
    QPushButton* cmdBidPanel = nullptr;           // "^"/"v" size of the bidding panel

    // Traveller of imported results.
    QGroupBox* fraTraveller = nullptr;
    QTableWidget* flexTraveller = nullptr;
    QPushButton* cmdTraveller = nullptr;

    // Edit buttons.
    QGroupBox* fraEdit = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdRandom = nullptr;
    QPushButton* cmdUndoClear = nullptr;
    QPushButton* cmdUndoFill = nullptr;
    QPushButton* cmdSwap = nullptr;
    QPushButton* cmdGenerate = nullptr;

    // Bidding, play and analysis buttons.
    QFrame* fraCommands = nullptr;
    QPushButton* cmdBidding = nullptr;
    QPushButton* cmdPlay = nullptr;
    QPushButton* cmdClaim = nullptr;
    QPushButton* cmdUndo = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDDS = nullptr;
    QPushButton* cmdBSOL = nullptr;

    // Tricks won during play.
    QGroupBox* fraTricks = nullptr;
    std::array<QLabel*, 2> lblTricks{};
    QLabel* lblScore = nullptr;
    std::array<PictureBox*, 13> picCardBackV{}, picCardBackH{};

    // Progress of long runs.
    QGroupBox* fraProgress = nullptr;
    QLabel* lblProgress = nullptr;
    QPushButton* cmdCancelImport = nullptr;

    // Timers.
    QTimer* timResize = nullptr;  // single shot, 100 ms: the layout pass
    QTimer* timQuit = nullptr;    // single shot, 2000 ms: the trick pause of card play

    // Menus (each subsystem adds its own entries).
    QMenu* mnuFile = nullptr;
    QMenu* mnuEdit = nullptr;
    QMenu* mnuDisplay = nullptr;
    QMenu* mnuHelp = nullptr;

    // ---------------------------------------------------------------- window state
    Twips CardWidth = 1065;
    Twips CardHeight = 1440;
    Twips TravellerWidth = 0;
    Twips SymbolOffsetX = 0;
    Twips SymbolOffsetY = 0;
    bool InBoardChange = false;
    bool CancelRequested = false;

    // Card pictures follow the card model m.Cards: container frame, place, visibility, order.
    // SyncCard puts one picture where the model says; BringCardToFront raises it above the others.
    void SyncCard(int card);
    void SyncAllCards();
    void BringCardToFront(int card);
    // Moves a card into a frame (model and picture), at the place given in twips.
    void PutCard(int card, int frame, Twips left = 0, Twips top = 0);
    // Moves every card into the frame given for it (a board being loaded).
    void PutCards(const std::array<int, 52>& frames);

    // Twips helpers for the window's inner size.
    double ScaleWidthTw() const;
    double ScaleHeightTw() const;

    // ================================================================ main window (main)
    void Form_Load();
    // Board and library lists.
    void CountHands();
    // During a long run, after each save: the count with the board just written, without
    // listing the folder (the run lists it once at its end).
    void CountSavedBoard(int board);
    void FindFiles();
    void GetLibraryNames();
    QString CheckSaveChanges();  // "OK" or "Cancel"
    void cmbBoard_Click();
    // What choosing board `Board` in the list does once the save question is over: number,
    // dealer, vulnerability and markers, then (unless SuppressLoad) the board file, with both
    // undo buttons off.
    void ShowChosenBoard(int Board);
    // The end of a long run: board `Board` selected in the list and shown as chosen there, also
    // when the list already showed it (no save question: the run has dealt with it).
    void ShowBoardAgain(int Board);
    void lblNext_Click(int Index);
    void cmdSave_Click();
    void cmbLibs_Change();
    void cmbLibs_KeyPress(int& KeyAscii);
    void cmbLibs_Click();
    void cmdChange_Click();
    void cmbMaxBoard_Click();
    // Selects an entry in code; runs the list's choice handler once, only when it changes.
    void SelectBoardEntry(int index);
    void SelectMaxBoardEntry(int index);
    void SelectLibEntry(int index);
    // The deal display and statistics.
    void Display(bool Playing);
    // The card pictures in their frames' suit rows (during play the trick in the centre stays).
    void PlaceCardPictures(bool Playing);
    void GetStats();
    void GetCaptionsEdit();
    void DisplayStats();

    // ================================================================ window states (states)
    // The state the window is in, and the one place where the table of shell/WindowState.h is
    // applied to the controls (with each command's own condition). Call it after anything that
    // changes the state or a condition: play, the end of play, Edit, a change marked or saved,
    // a deal completed or broken, a board copied.
    WindowState CurrentState() const;
    void UpdateCommands();
    // A long run holds the window from EnterLongRun to LeaveLongRun: every command but its
    // Cancel is unavailable (StartProgress and EndProgress call them).
    void EnterLongRun();
    void LeaveLongRun();
    // Before the board shown is left in play mode: leaves play as Edit does (its question while
    // a play is under way). False when the user keeps the play, or inside a put-back.
    bool LeavePlayFirst();
    // The save question before the program ends; false when the user keeps it open.
    bool ConfirmLeaving();
    // The library box holds a name that no listed library has ("Create" may make it).
    bool TypedLibraryIsNew() const;
    bool InBiddingView = false;
    bool LongRunActive = false;
    bool WindowBlockedByDialog = false;
    QPointer<QWidget> focusBeforeDialog_;  // the focus when a dialog came over the window

    // ================================================================ board files (shell)
    void SetUpBoardFile();
    void GetSettings();  // every setting into m (fonts, colours, library root and name)
    bool LoadHand();
    bool LoadHandBasic();
    void SaveHand(int Buttons);
    static bool FileExists(const QString& Path);
    // The board file the board shown was read from, as it was then: a single save over a file
    // that has changed since (another window saved it) asks first.
    QString LoadedPath;
    FileStamp LoadedStamp;
    // The unreadable board file named last: the loads of one showing name it once.
    QString UnreadableNamed;
    // A write that found the disk full says so once, in a plain message. In a long run the first
    // one stops the run (the boards saved stay saved) and later ones say nothing.
    void ReportDiskFull(const QString& path);
    bool RunDiskFull = false;
    // A long run stops at its next board: Cancel was clicked or the disk is full.
    bool RunStopped() const { return CancelRequested || RunDiskFull; }

    // ================================================================ analysis (analysis)
    void SetUpAnalysis();
    void GetDDS(bool ShowWarning = false);
    // While a long run solves its boards in batches, GetDDS takes its tables from them.
    Solver* RunSolver = nullptr;
    void cmdDDS_Click();
    // Help and Exit (shell/frmMainHelp.cpp), set up with the analysis hook.
    void SetUpHelp();
    void mnuHelp_Click();
    void mnuNewFeatures_Click();
    void mnuExit_Click();
    QAction* mnuHelpFile = nullptr;
    QAction* mnuNewFeatures = nullptr;
    QAction* mnuExit = nullptr;

    // ================================================================ auction (auction)
    void SetUpBidding();
    void GetContract();
    void InsertBids(int Row, int Col, const QString& Call);
    // The Bidding button (also run by Play): the bidding view around the bidding box.
    void cmdBidding_Click();
    // The bidding panel before the bidding view; the panel caption that puts its size back.
    Twips SavedBidsLeft = 0;
    Twips SavedBidsTop = 0;
    bool SavedBidsVisible = false;
    QString SavedBidCaption;

    // ================================================================ card play (play)
    void SetUpPlay();
    void cmdPlay_Click();
    void picCards_Click(int Index);  // play mode: PlayCard; edit mode: MoveCard
    void PlayCard(int Index);
    void SetHandOnLead(int Offset);
    void timQuit_Timer();
    void QuitTrick();  // clears the finished trick; with 13 tricks done, ends the play
    void cmdClaim_Click();
    void cmdUndo_Click();
    void cmdEdit_Click();  // leaving play (editing/frmMainLeavePlay.cpp)
    void ShowScore();
    // The back colours of the four hand frames, as the undo records keep them.
    std::array<Colour, 4> HandFrameColours() const;
    void SetHandFrameColours(const std::array<Colour, 4>& colours);
    // TrickPos and the played-symbol offsets for the current sizes of the centre and the cards.
    void ComputePlayPositions();
    void ShowPlayedSymbol(int seat, int card);
    // Before play: the contract line, and the bidding panel as edit mode had it. These are the
    // play's own (the bidding view keeps its own saved place of the panel).
    QString SavedContractCaption;
    Twips SavedPlayBidsLeft = 0;
    Twips SavedPlayBidsTop = 0;
    bool SavedPlayBidsVisible = false;

    // ================================================================ edit mode (edit)
    void SetUpEdit();
    void ColourHands();
    void SetCardDragMode(int& Method);
    void ClearAll();
    void Random(bool ShowThem);
    void swap(int Swap1, int Swap2);
    void SwapSuit(int Swap1, int Swap2);
    void MoveCard(int Index);  // a card click in edit mode
    void fraHands_Click(int Index);
    void fraHands_DragDrop(int Index, int Source, double X, double Y);
    void picCards_DragDrop(int Index, int Source, double X, double Y);
    void cmdClear_Click();
    void cmdRandom_Click();
    void cmdUndoClear_Click();
    void cmdUndoFill_Click();
    void cmdSwap_Click();
    // Card pictures into the frames the card model names; Dirty with cmdSave enabled.
    void FollowCardFrames();
    void MarkChanged();
    // After an undo: changed when the table differs from the board's file, unchanged otherwise.
    void MarkChangedAgainstFile();

    // ================================================================ table display (table)
    void SetUpTable();
    void DrawCards();
    void RedrawCards();
    void BiddingResize();
    // The bidding grid holds exactly the calls of the auction (nBids of Bids), dealer first.
    void FillBidGrid();
    void ScrollGridToEnd(QTableWidget* Grid);
    void timResize_Timer();  // the layout pass
    void Form_Resize();
    void Form_KeyDown(int KeyCode, int Shift);
    void DrawCardsDesign1();
    void DrawCardsDesign2();
    void DrawCardsCharacters();
    void MakeableResize();
    // The makeable list and the bidding grid (and their panels) wide enough for all their columns.
    void FitListsToTheirColumns();
    void TravellerResize();
    void cmdMake_Click();
    void cmdBidPanel_Click();  // the "^"/"v" toggle of the bidding panel
    void cmdTraveller_Click();
    void cmdHide_Click(int Index);
    void mnuPresentation_Click();
    void mnuShow_Click();
    // The board number, its dealer's marker and its vulnerability in the middle of the table:
    // they follow BoardNo whatever put the board there (a file, no file, a fill, an import).
    void ShowTableInfo();
    // The contract line's font at the given width (twips): its own size, or a smaller one where
    // a word of the line (the contract, a name) is wider than the line; and its height for its
    // text at that width.
    QFont ContractFont(double widthTw) const;
    double ContractLineHeightTw(double widthTw) const;
    // The layout's view of the window as it stands, and the layout for it.
    LayoutInput CurrentLayoutInput();
    LayoutResult LayoutFor(LayoutInput& in);
    // The side panels where the layout puts them for the panels now on show (run when one is
    // shown or hidden, and by the pass).
    void PlacePanels();
    void ApplyPanelPlaces(const LayoutResult& r);
    void LayoutPass();  // timResize_Timer's steps
    bool inLayoutPass_ = false;
    bool panelsChangedInPass_ = false;  // a side panel shown or hidden during the pass
    // The drawn faces' size against their design size: smaller when the hands are too narrow
    // for a rank to show beside the next card.
    double SimplifiedScale = 1.0;
    // The seat names of the results inside their labels (their font smaller where a name is long)
    // and the player list as wide as its longest name, never over the board panel.
    void FitResultNames();
    static constexpr double MinResultPoints = 6;  // the least size of a seat name and the list
    class QAction* mnuPresentation = nullptr;
    class QAction* mnuShow = nullptr;

    // ================================================================ options (options)
    void SetUpOptions();
    // The Options command: the options dialog, then the new settings applied to this window.
    void mnuOptions_Click();
    QAction* mnuOptions = nullptr;

    // ================================================================ library management (libmgmt)
    // Board copy and paste (shell/frmMainBoardCopy.cpp), first in the Edit menu.
    void SetUpBoardCopy();
    void mnuCopyHand_Click();
    void mnuPasteHand_Click();
    QAction* mnuCopyHand = nullptr;
    QAction* mnuPasteHand = nullptr;
    // Whole libraries (shell/frmMainLibraryManagement.cpp).
    void SetUpLibraryManagement();
    void mnuExportLibrary_Click();
    void mnuExportLibraries_Click();
    void mnuImportLibrary_Click();
    void mnuImportLibraries_Click();
    void mnuMoveLibraries_Click();
    void mnuCopyLibrary_Click();
    void mnuDeleteLibrary_Click();
    // Runs a long copy with the wait label shown in place of North's hand.
    void WithWaitIndication(const std::function<void()>& copy);
    QAction* mnuImportLibrary = nullptr;
    QAction* mnuImportLibraries = nullptr;
    QAction* mnuExportLibrary = nullptr;
    QAction* mnuExportLibraries = nullptr;
    QAction* mnuCopyLibrary = nullptr;
    QAction* mnuDeleteLibrary = nullptr;
    QAction* mnuMoveLibraries = nullptr;

    // ================================================================ online analysis link (link)
    void SetUpOnlineLink();
    void cmdBSOL_Click();

    // ================================================================ imported results (results)
    void SetUpResults();
    void LoadLinData();
    void SetLinVisible();
    // The traveller's columns as wide as their entries; TravellerWidth follows.
    void FitTravellerColumns();
    void ReadLinBidding(QString& PlayerName, bool& NoNames, bool& Played);
    void AddLinNames();
    void cmbLinNames_Click();
    // Selects a player entry in code; runs cmbLinNames_Click once, only when it changes.
    void SelectLinEntry(int index);
    void flexTraveller_Click();
    void flexTraveller_MouseMove(int Button, int Shift, double X, double Y);  // X, Y: viewport pixels
    // The contract line of the chosen player's table (the board load, when the player is found).
    void ShowResultCaption();
    bool LinLoaded = false;
    bool LinPlayerFound = false;
    int LinSide = 0;
    TravellerRecord LinResult;
    int TravellerMouseCol = -1;  // none yet

    // ================================================================ hand-record import (import)
    void SetUpImport();
    void mnuImport_Click();
    QString ReadHandRecords();  // the chosen path, or the empty text when cancelled
    // The readers: each saves its boards through SaveHand and adds them to Count.
    void ReadPBN(const QByteArray& FileBytes, int& Count);
    void ReadDLM(const QByteArray& FileBytes, int& Count);
    // The USEBIO XML import; Path becomes that of the rewritten copy when one is loaded.
    void ReadXML(QString& Path, int& Count);
    // Builds and saves each imported board from its first LIN line, and derives the contract
    // and declarer of every traveller line.
    void ReadLinCards(int& Count);
    QList<int> XmlBoards;  // the board numbers of the XML import in 1..999, ascending
    QAction* mnuImport = nullptr;
    int ImportError = 0;   // run-time error number a reader met in the file; 0 none
    QString LastLine;      // the raw line an unreadable-line message shows
    QString DialogFileName;  // the open/save dialog's file name, kept between uses

    // ================================================================ generation (generator)
    // Generate: the constraints dialog, then one generated deal per board of the range, each
    // shown for acceptance or saved straight away (editing/frmMainGenerate.cpp).
    void SetUpGenerate();
    void cmdGenerate_Click();
    // One constrained deal into Hands (and, with PreviewEach, into the card pictures); false
    // when a constrained hand still missed its constraints after the last attempt.
    bool GenerateDeal();
    // The two kinds of run; each adds the boards it saved with a deal that missed the
    // constraints to `missed`.
    void GenerateWithPreview(int first, int last, QList<int>& missed);
    void GenerateWithoutPreview(int first, int last, QList<int>& missed);

    // ================================================================ long runs and export (export)
    // Long runs over many boards (imports, exports, generation) share the progress panel.
    // StartProgress shows it in place of the centre frame and the table information, clears
    // CancelRequested and disables the rest of the window (menus, keys and closing included);
    // ProgressStep shows Verb and the board ("Exporting board 7"), repaints and lets the event
    // loop take one turn, and returns false once Cancel was clicked; EndProgress puts the window
    // back. ProgressRun starts the panel and ends it when it goes out of scope, also on an error.
    void SetUpLongRun();
    void StartProgress();
    bool ProgressStep(const QString& Verb, int Board);
    void EndProgress();
    int ProgressCaptionMs = 16;  // the shortest time between two captions painted (the screen's)
    void cmdCancelImport_Click();  // sets CancelRequested, nothing else
    // A run that saves many boards may have them written side by side: after SaveInParallel,
    // SaveHand hands each board file to writers that work at once and returns. CollectSaves
    // reports the writes that have finished, in the order of the saves: the count for each board
    // written, the message of each that failed; with `wait` it first waits for all of them.
    // ProgressStep collects at each board, EndProgress waits for the rest.
    void SaveInParallel();
    bool SavingInParallel() const;
    // A `quiet` write (a load's rewrite nobody asked for) reports no failure.
    void QueueSave(int board, const QString& path, const QByteArray& bytes, bool quiet = false);
    void CollectSaves(bool wait);
    class ProgressRun {
    public:
        explicit ProgressRun(frmMain& w) : w_(w) { w_.StartProgress(); }
        ~ProgressRun() { w_.EndProgress(); }
        ProgressRun(const ProgressRun&) = delete;
        ProgressRun& operator=(const ProgressRun&) = delete;
    private:
        frmMain& w_;
    };
    // Export of a range of boards: the range check, the command and the three writers.
    void SetUpExport();
    bool CheckRange();
    void mnuExport_Click();
    void WritePBN();
    void WriteDLM();
    void WriteLin();
    QAction* mnuExport = nullptr;
    QObject* longRun_ = nullptr;  // the running panel's state; null when no run is on

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The hand and suit keys at their first stop, once, outside text entry; true when taken.
    bool TakeTableKey(QObject* watched, QKeyEvent* ke);
    // The address in the browser, or a message with it when no browser took it.
    void OpenAnalysisPage(const QString& address);

private:
    void CreateControls();
    void CreateTable();
    void CreateBoardPanel();
    void CreateStatsPanel();
    void CreateSidePanels();
    void CreateButtons();
    void ConnectHandlers();
    // The first-run question for the library folder; false when the program must end.
    bool BootstrapLibraryFolder();
    // Where the folder and file choosers start when they have nothing of their own: the last
    // folder chosen in this run, or the user's home folder.
    QString StartFolder() const;
    // The folder browser; a folder chosen becomes the next chooser's start.
    QString BrowseFolder(const QString& title, const QString& start);
    QString lastChosenFolder_;
    // The current library name is a usable folder name (a bad stored one is not).
    bool IsUsableLibrary() const;
    void ShowLibraryCount();  // the library frame's caption and the count label
    void SetVulnerabilityColours();
    int cardZ_ = 0;  // the z-order counter of BringCardToFront
};

}  // namespace brinvale
