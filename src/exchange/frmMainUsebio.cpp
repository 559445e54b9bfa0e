// The USEBIO XML import of the main window: the results of an event read by UsebioReader, the
// boards built from each board's first LIN line, every traveller line's contract derived from
// its calls, the player list refilled and the library's results file written.
#include "shell/frmMain.h"

#include "exchange/LinText.h"
#include "exchange/ResultsFile.h"
#include "exchange/UsebioReader.h"
#include "play/Contract.h"
#include "shell/BoardFile.h"
#include "shell/Errors.h"
#include "shell/LibraryNames.h"
#include "shell/SafeFile.h"

#include <QFile>
#include <QtDebug>

#include <vector>

// The DTD lives in a resource of the window library, a static archive: naming its initializer
// here is what links it in (outside any namespace, as the resource compiler declares it).
static void InitUsebioResource() { Q_INIT_RESOURCE(usebio); }

namespace brinvale {

namespace {

constexpr const char* LoadFailedMessage =
    "XML File Load failed - a website might not be available or the file is in the wrong format";

QString StopMessage(UsebioStop stop) {
    switch (stop) {
    case UsebioStop::LoadFailed: return LoadFailedMessage;
    case UsebioStop::UnexpectedFormat: return "Unexpected XML format";
    case UsebioStop::ManySections: return "Only Single Section Imports supported";
    case UsebioStop::ManySessions: return "Only Single Session Imports supported";
    case UsebioStop::None: break;
    }
    return {};
}

// Our USEBIO DTD, read in place of any the file names.
QByteArray UsebioDtd() {
    InitUsebioResource();
    QFile f(":/usebio/usebio.dtd");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The results variables from the event read; lists keep their unused entry 0.
void TakeEvent(ModBrinvale& m, const UsebioEvent& e) {
    m.BoardScoringMethod = e.BoardScoringMethod;
    m.BoardScoringAbb = e.BoardScoringAbb;
    m.IsMatchPoints = e.IsMatchPoints;
    m.IsTeams = e.IsTeams;
    m.PairwiseScoring = e.PairwiseScoring;
    if (e.IsTeams) {
        m.TeamScoringMethod = e.TeamScoringMethod;
        m.TeamScoringAbb = e.TeamScoringAbb;
    }
    m.LinNames = QStringList{QString()} + e.Names;
    m.nLinNames = int(e.Names.size());
    m.LinLines = QStringList{QString()} + e.LinLines;
    m.nLinLines = int(e.LinLines.size());
    m.Travellers = QList<TravellerRecord>{TravellerRecord{}} + e.Travellers;
    m.FirstImported = e.FirstImported;
    m.LastImported = e.LastImported;
}

// The numbers of a file that could not be read, reported once per import: the first of them,
// its text cut short (a damaged file can hold a number of any length), and how many there were.
struct BadNumbers {
    int count = 0;
    QString element;
    QString text;
    void Add(const QString& e, const QString& t) {
        if (count++ == 0) {
            element = e;
            text = t.size() > 40 ? t.left(37) + "..." : t;
        }
    }
    QString Description() const {
        QString d = ErrorDescription(Err::TypeMismatch) + ": " + element + " \"" + text + "\"";
        if (count > 1) d += " (" + QString::number(count) + " numbers could not be read)";
        return d;
    }
};

}  // namespace

void frmMain::ReadXML(QString& Path, int& Count) {
    QByteArray bytes;
    switch (ReadWholeFile(Path, MaxHandRecordFileBytes, bytes, Links::Follow)) {
    case FileRead::Read: break;
    case FileRead::Missing: RaiseError(Err::FileNotFound);
    default: RaiseError(Err::PathFileAccess);
    }
    if (bytes.isEmpty()) return;

    const UsebioCheck check = CheckXmlText(bytes);
    if (!check.hasLin) {
        services.prompter.Message("This xml file has no LIN data:\r\n\r\n" + Path, Buttons::OK);
        return;
    }
    if (check.rewrite) {
        const QString copy = LibraryFilePath(m.LibraryFolder, RewrittenCopyName);
        int why = 0;
        if (WriteWholeFile(copy, check.copy, &why) != FileWrite::Written) {
            if (!IsDiskFullError(why))
                RaiseError(Err::PathFileAccess, CannotWriteMessage(copy));
            ReportDiskFull(copy);
            return;
        }
        Path = copy;
    }

    const int rememberedBoard = m.BoardNo;
    {
        ProgressRun run(*this);
        m.FirstImported = 0;
        m.LastImported = 0;
        m.BoardNo = 0;
        BadNumbers bad;
        const UsebioRead read = ReadUsebio(
            check.rewrite ? check.copy : bytes, UsebioDtd(),
            [&bad](const QString& element, const QString& text) { bad.Add(element, text); });
        if (bad.count > 0)
            services.errors.ReportError("frmMain", Err::TypeMismatch, bad.Description(), __LINE__);
        if (!read.warning.isEmpty()) qWarning().noquote() << read.warning;
        if (read.stop != UsebioStop::None) {
            services.prompter.Message(StopMessage(read.stop), Buttons::OK);
            m.BoardNo = rememberedBoard;
            return;
        }
        TakeEvent(m, read.event);
        XmlBoards = read.event.Boards;
        m.MakeableValid = 0;
        ReadLinCards(Count);
        // The results file first: writing it puts the result tags into LinLines, and the player
        // list's choice below loads the first board with its traveller from them.
        int error = 0;
        if (!WriteResultsFile(m, &error)) {
            const QString path = ResultsFilePath(m.LibraryFolder);
            if (error == Err::DiskFull)
                ReportDiskFull(path);  // said once in the run
            else
                services.prompter.Message(CannotWriteMessage(path), Buttons::OK);
        }
        m.BoardNo = m.FirstImported != 0 ? m.FirstImported : rememberedBoard;
        m.Dealer = DealerOf(m.BoardNo);
        ShowTableInfo();
        // The results just read are this library's now, whichever boards they cover: the board
        // shown gets its traveller at once, not only once the library is chosen again.
        LinLoaded = true;
        LinPlayerFound = false;
        AddLinNames();
    }
}

void frmMain::ReadLinCards(int& Count) {
    QList<int> saved;  // ascending, as XmlBoards is
    // The boards met, not every number between the lowest and the highest: board numbers far
    // apart would otherwise mean a pass over every line for each number between them.
    const std::vector<std::vector<int>> linesOf = LinLinesOfBoards(m.LinLines, m.nLinLines, XmlBoards);
    for (qsizetype b = 0; b < XmlBoards.size(); ++b) {
        const int board = XmlBoards[b];
        bool done = false;
        m.BoardNo = board;
        m.Dealer = DealerOf(board);  // until a line's deal names the dealer
        for (const int i : linesOf[size_t(b)]) {
            const QString& line = m.LinLines[i];
            if (!done) {
                if (!ProgressStep("Importing board ", board)) break;
                const auto md = LinTagValue(line, "md");
                const auto deal = md ? ParseLinDeal(md->toUpper(), m.RankName) : std::nullopt;
                // A line without a readable deal builds nothing; the board's next line may.
                if (deal) {
                    m.Dealer = deal->Dealer;
                    if (board >= 1 && board <= 999) {
                        BoardData built;
                        built.Hands = deal->Hands;
                        m.Dirty = false;
                        BoardToState(built, m);
                        SaveHand(4);
                        BoardData back;
                        if (ReadBoardFile(BoardFilePath(m.LibraryFolder, board), back) ==
                                BoardRead::Read &&
                            back.Hands == built.Hands)
                            saved << board;
                    }
                    done = true;
                }
            }
            // Every line of the board: its contract and declarer from its own calls.
            const auto calls = LinCalls(line);
            m.nBids = 0;
            if (calls)
                for (const QString& c : *calls) m.Bids[++m.nBids] = c;
            m.Contract.clear();
            if (m.nBids > 0) ApplyContract(m);
            if (i < m.Travellers.size()) {
                TravellerRecord& r = m.Travellers[i];
                r.Contract = m.Contract;
                r.DeclarerName = (m.Contract.isEmpty() || m.Contract == "All Pass")
                                     ? QString()
                                     : m.SeatName[std::clamp(m.Declarer, 0, 3)];
            }
        }
    }
    // The message's count and range, and the board shown, are those of the boards saved.
    Count += int(saved.size());
    m.FirstImported = saved.isEmpty() ? 0 : saved.first();
    m.LastImported = saved.isEmpty() ? 0 : saved.last();
}

}  // namespace brinvale
