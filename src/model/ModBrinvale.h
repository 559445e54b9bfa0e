#pragma once
// Program-wide state shared by every window and module. One instance is owned by the program and
// handed by reference; tests make their own. The original's 16-bit "integer" values are held as
// int (ranges are checked where values arrive from outside); "single" values are float.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace brinvale {

using Colour = std::uint32_t;  // red in the low byte, then green, then blue; top bit = system colour
using Twips = int;             // 15 twips a pixel at 96 dpi

constexpr Colour RGB(int r, int g, int b) {
    return Colour(r & 0xFF) | (Colour(g & 0xFF) << 8) | (Colour(b & 0xFF) << 16);
}
constexpr Colour SystemWindowText = 0x80000008u;

enum Seat { North = 0, East = 1, South = 2, West = 3 };
enum Suit { Spades = 0, Hearts = 1, Diamonds = 2, Clubs = 3 };
constexpr int CentreFrame = 4;  // hand-frame index of the centre of the table

// A font as the settings store keeps it (Core only: the windows turn it into a QFont).
struct FontSpec {
    QString Name;
    float Size = 0;
    bool Bold = false;
    bool Italic = false;
    bool Strikethrough = false;
    bool Underline = false;
    bool operator==(const FontSpec&) const = default;
};

// The play state just before one card was played; card undo restores from it.
struct PlayUndoRecord {
    int Seat = 0;
    int Suit = 0;
    int TricksDone = 0;
    int Card = 0;
    std::array<int, 4> CardInTrick{};
    int BestLedRank = 0;
    int TrickWinner = 0;
    int BestTrumpRank = 0;
    int NextToPlay = 0;
    int CardsInTrick = 0;
    std::array<int, 2> TricksWon{};
    int Frame = 0;
    Twips Left = 0;
    Twips Top = 0;
    std::array<Colour, 4> FrameColour{};
};

// Where one card picture lies: the frame that holds it is the truth of the deal while editing.
struct CardPlace {
    int Frame = CentreFrame;  // 0..3 hands, 4 centre
    Twips Left = 0;
    Twips Top = 0;
    bool Visible = false;
    int ZOrder = 0;  // higher is in front
};

// The results of one traveller line of an imported event (in memory only: the results file holds
// them as tags appended to the line's LIN text).
struct TravellerRecord {
    QString Tricks;        // tricks taken by the declarer, as the import gave them
    QString Score;         // North-South's score; a text starting with "A" is an adjusted score
    float NSPoints = 0;    // North-South's match points or cross-IMPs
    float EWPoints = 0;
    int BoardNo = 0;       // set by the import; not kept in the results file
    QString Contract;      // "4S", "3NTx", "All Pass" or empty
    QString DeclarerName;  // "North" .. "West" or empty
    float IMPs = 0;        // the board's IMPs of a teams event
    QString Lead;
};

struct ModBrinvale {
    ModBrinvale();  // fills the defaults and the constant tables

    // --- Settings values (section "Brinvale" unless noted) ---
    bool AutoLaunch = false;
    bool AutoUpdate = true;
    bool AutoMakeable = true;
    bool ShowStats = true;
    bool ShowMakeable = true;
    bool MakeableContract = true;
    float ShowMessage = 0;
    bool CardsFaces = true;
    int CardDesign = 1;
    bool SuitColour = true;
    float SuitFontSize = 14;
    bool CaptionPlayer = true;
    bool CaptionnCards = true;
    bool CaptionHCP = true;
    bool CaptionLTC = true;
    bool CaptionDeclarer = true;
    bool CaptionDummy = true;
    bool PBNBids = true;
    bool PBNShark = false;
    int EditMethod = 1;
    std::array<FontSpec, 2> Fonts{{{"Arial Narrow", 24}, {"Arial", 15}}};
    std::array<Colour, 2> FontColours{SystemWindowText, SystemWindowText};
    bool AnyCaption = true;
    std::array<FontSpec, 2> EditFonts{};
    std::array<Colour, 2> EditColours{};

    // --- Library and board ---
    QString LibraryRoot;  // ends in "/" once the main window is set up
    QString LibraryName = "Default";
    QString LibraryFolder;  // LibraryRoot + LibraryName + "/"
    int LibIndex = -1;
    int BoardNo = 0;
    int Dealer = 0;
    int nBoardFiles = 0;
    int FirstBoard = 1000;
    int LastBoard = 0;
    int MaxBoard = 24;
    std::array<bool, 1000> BoardExists{};  // 1..999 used
    int FirstImported = 0;
    int LastImported = 0;
    QString CopiedBoardLibrary;
    int CopiedBoardNo = 0;
    bool Dirty = false;
    bool DialogCancelled = false;
    bool SuppressLoad = false;

    // --- The deal and its derived tables ---
    std::array<std::array<QString, 4>, 4> Hands;  // [seat][suit]
    std::array<int, 4> nCards{};
    std::array<std::array<int, 4>, 4> SuitCount{};  // [seat][suit]
    std::array<int, 4> HCP{};
    std::array<double, 4> LTC{};
    std::array<double, 2> SideLTC{};
    std::array<std::array<bool, 13>, 4> Dealt{};  // [suit][rank]
    bool AllComplete = false;
    std::array<bool, 52> CardOnTable{};
    std::array<bool, 52> CardShown{};
    std::array<bool, 4> SuitShown{};
    std::array<int, 52> UndoClearHand{};
    std::array<int, 52> UndoFillHand{};
    int UndoClearMakeableValid = 0;
    int UndoClearnBids = 0;
    // Calls and table saved by "Clear All" so that its undo restores them too.
    std::array<QString, 101> UndoClearBids;
    std::array<std::array<int, 5>, 4> UndoClearMakeable{};

    // The card pictures: which frame holds each card and where it lies.
    std::array<CardPlace, 52> Cards{};

    // --- Auction and contract ---
    int nBids = 0;
    std::array<QString, 101> Bids;  // 1..nBids used
    QString Contract;
    int Declarer = 0;
    int Trumps = 0;
    int ContractLevel = 0;

    // --- Double-dummy table: [declarer N,S,E,W][strain C,D,H,S,NT] ---
    std::array<std::array<int, 5>, 4> Makeable{};
    int MakeableValid = 0;

    // --- Display state ---
    Colour NormalBackColor = RGB(220, 255, 220);
    bool Presentation = false;
    int SelectedHand = 0;
    std::array<Twips, 4> RowTop{};
    std::array<Twips, 4> SymbolTop{};
    Twips CardStepX = 0;

    // --- Play state ---
    bool PlayMode = false;
    int NextToPlay = 0;
    int CardsInTrick = 0;
    int LedSuit = 0;
    int BestLedRank = 15;
    int BestTrumpRank = 15;
    int TrickWinner = 0;
    int LastTrickEW = 0;
    int TricksDone = 0;
    std::array<int, 4> CardInTrick{-1, -1, -1, -1};
    std::array<int, 2> TricksWon{};
    std::array<std::array<Twips, 2>, 4> TrickPos{};  // [seat][0 left, 1 top]
    int nCardsPlayed = 0;
    std::array<PlayUndoRecord, 53> UndoRec{};

    // --- Generator constraints ---
    int GenHands = 2;
    std::array<int, 2> GenSeat{0, 1};
    bool ByDealer = false;
    std::array<bool, 2> BySuitLength{true, true};
    // [0 min / 1 max][suit][hand]
    std::array<std::array<std::array<int, 2>, 4>, 2> SuitLimits{};
    std::array<std::array<std::array<int, 2>, 4>, 2> WorkSuitLimits{};
    std::array<std::array<int, 2>, 2> PointLimits{};  // [0 min / 1 max][hand]
    std::array<QString, 2> HandTypeName{"Balanced", "Balanced"};
    std::array<int, 2> HandTypeIndex{};
    std::array<std::array<int, 2>, 4> HandTypeOption{};  // [type][hand]
    std::array<int, 2> BoardRange{1, 24};
    bool PreviewEach = true;
    QString PreviewAnswer;

    // --- Export range ---
    int ExportFrom = 0;
    int ExportTo = 0;
    QString ExportFile;
    QString ExportType;

    // --- Imported results ---
    QStringList LinNames;  // entry 0 unused, 1..nLinNames
    int nLinNames = 0;
    QStringList LinLines;  // entry 0 unused, 1..nLinLines
    int nLinLines = 0;
    int SelectedLinLine = 0;
    QString SelectedLinName;
    std::array<QString, 4> LinSeatNames;
    QString BoardScoringMethod, BoardScoringAbb;
    bool IsMatchPoints = false, IsTeams = false;
    QString PairwiseScoring;
    QString TeamScoringMethod, TeamScoringAbb;
    QList<TravellerRecord> Travellers;  // entry 0 unused, one per entry of LinLines

    // --- Update state ---
    bool StopDownload = false;
    QStringList UpdateSites;

    // --- Constant tables ---
    std::array<QString, 4> SeatName;
    std::array<QString, 5> StrainName;
    std::array<QString, 13> RankName;
    std::array<QString, 4> SuitSymbol;
    std::array<Colour, 4> SuitSymbolColour{};
    std::array<int, 17> VulByBoard{};
    std::array<QString, 4> VulName;
    std::array<double, 14> SuitLengthDistribution{};
    std::array<double, 38> HcpDistribution{};
    std::array<QString, 4> HandTypeNames;
    static constexpr int LastHandType = 3;
    std::array<std::array<QString, LastHandType + 1>, 2> HandTypeOptions;  // [option][type]

    // Fills the constant tables (the main window's set-up calls this once).
    void FillConstantTables();
    // Resets the generator's constraints to their start values.
    void SetGeneratorDefaults();
    // SuitSymbolColour from SuitColour.
    void ComputeSuitSymbolColours();
    // LibraryRoot + LibraryName + "/" by the one join of root and name (the empty text for a
    // name that is no library name).
    void UpdateLibraryFolder();
};

// Vulnerability code (0 none, 1 NS, 2 EW, 3 both) and dealer of a board.
int VulnerabilityOf(const ModBrinvale& m, int board);
inline int DealerOf(int board) { return ((board - 1) % 4 + 4) % 4; }

// The deal as dealt, as hand texts [seat][suit]. Outside play that is Hands. In play mode Hands
// lacks the cards lying in the trick, so the deal is rebuilt from the card pictures' frames with
// each card of the trick given back to the seat that played it (the cards of cleared tricks lie
// hidden in their own frames). Whatever is saved, analysed or sent away uses this.
std::array<std::array<QString, 4>, 4> DealtHands(const ModBrinvale& m);

double Factorial(int n);
// N! / K! / (N - K)!; 0 when an argument is outside the 16-bit range of the original.
double Combinations(int n, int k);

// Card numbering: suit * 13 + rank index (0 ace .. 12 two).
constexpr int CardNumber(int suit, int rank) { return suit * 13 + rank; }
constexpr int CardSuit(int card) { return card / 13; }
constexpr int CardRank(int card) { return card % 13; }

}  // namespace brinvale
