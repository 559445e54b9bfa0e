// Imported results in the main window: the library's results file read into the player list,
// the traveller of the board on the table and the chosen player's auction and result.
#include "shell/frmMain.h"

#include "exchange/ResultsFile.h"
#include "exchange/Traveller.h"
#include "shell/Errors.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTableWidget>

namespace brinvale {

namespace {

// Mouse moves over the traveller's cells reach flexTraveller_MouseMove.
class TravellerMouse : public QObject {
public:
    explicit TravellerMouse(frmMain& w) : QObject(&w), w_(w) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseMove) {
            const auto* me = static_cast<QMouseEvent*>(e);
            const QPointF p = me->position();
            w_.Guard([&] { w_.flexTraveller_MouseMove(int(me->buttons()), 0, p.x(), p.y()); });
        }
        return false;
    }

private:
    frmMain& w_;
};

QTableWidgetItem* CellItem(QTableWidget* grid, int row, int col) {
    QTableWidgetItem* item = grid->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, col, item);
    }
    return item;
}

}  // namespace

void frmMain::SetUpResults() {
    connect(cmbLinNames, &QComboBox::currentIndexChanged, this,
            [this](int) { Guard([&] { cmbLinNames_Click(); }); });
    connect(flexTraveller, &QTableWidget::cellClicked, this, [this](int row, int col) {
        Guard([&] {
            // The click's own column counts even when no move was seen before it.
            TravellerMouseCol = col;
            flexTraveller->setCurrentCell(row, col);
            flexTraveller_Click();
        });
    });
    // The column widths are those of a small grid font: initials, "3NTx-2 E" and the points fit
    // their columns on one line.
    flexTraveller->setFont(QtFont("Arial", 8));
    flexTraveller->setWordWrap(false);
    flexTraveller->setTextElideMode(Qt::ElideNone);
    flexTraveller->setStyleSheet("QTableWidget::item { padding: 0px; }");
    flexTraveller->verticalHeader()->setMinimumSectionSize(1);
    flexTraveller->verticalHeader()->setDefaultSectionSize(QFontMetrics(flexTraveller->font()).height() + 4);
    flexTraveller->setMouseTracking(true);
    flexTraveller->viewport()->setMouseTracking(true);
    flexTraveller->viewport()->installEventFilter(new TravellerMouse(*this));
}

void frmMain::LoadLinData() {
    LinLoaded = false;
    LinPlayerFound = false;
    ResultsProblems problems;
    const ResultsRead read = ReadResultsFile(m, &problems);
    // Reported on their own, so that the library choice around this still shows its boards.
    if (read == ResultsRead::Failed) Guard([&] { RaiseError(Err::PathFileAccess); });
    if (read != ResultsRead::Loaded) return;
    if (problems.badTeamsValue) Guard([&] { RaiseError(Err::TypeMismatch); });
    LinLoaded = true;
    AddLinNames();
}

void frmMain::AddLinNames() {
    {
        const QSignalBlocker block(cmbLinNames);
        cmbLinNames->clear();
        cmbLinNames->addItem("- none");
        for (int k = 1; k <= m.nLinNames && k < m.LinNames.size(); ++k)
            cmbLinNames->addItem(m.LinNames[k]);
        cmbLinNames->setCurrentIndex(-1);
    }
    cmbLinNames->setVisible(true);
    FitResultNames();
    // The refilled list has nothing chosen, so this choice always runs the handler.
    SelectLinEntry(m.nLinNames > 1 ? 1 : 0);
    m.SelectedLinName = cmbLinNames->currentText();
}

void frmMain::SelectLinEntry(int index) {
    if (index == cmbLinNames->currentIndex()) return;
    {
        const QSignalBlocker block(cmbLinNames);
        cmbLinNames->setCurrentIndex(index);
    }
    Guard([&] { cmbLinNames_Click(); });
}

void frmMain::cmbLinNames_Click() {
    // Another player's table reloads the board: a play on it is left first, as Edit does.
    if (!LeavePlayFirst()) {
        const QSignalBlocker block(cmbLinNames);
        cmbLinNames->setCurrentIndex(cmbLinNames->findText(m.SelectedLinName));
        return;
    }
    m.SelectedLinName = cmbLinNames->currentText();
    LoadHand();
}

void frmMain::SetLinVisible() {
    for (auto* l : lblLinData) l->setVisible(LinLoaded);
    cmbLinNames->setVisible(LinLoaded);
    fraTraveller->setVisible(LinLoaded);
}

void frmMain::ReadLinBidding(QString& PlayerName, bool& NoNames, bool& Played) {
    LinPlayerFound = false;
    fraTraveller->setVisible(true);
    flexTraveller->setRowCount(1);

    const QChar point = RegionalDecimalPoint();
    const TravellerOutcome o = BuildTraveller(m.LinLines, m.nLinLines, m.BoardNo, PlayerName, point);
    NoNames = o.Cut;
    Played = o.PlayerFound;

    if (o.SawBoardLine) {
        m.LinSeatNames = o.SeatNames;
        for (int col : {ColNSPoints, ColEWPoints}) {
            QTableWidgetItem* head = CellItem(flexTraveller, 0, col);
            head->setText(PointsName(m.BoardScoringAbb));
            head->setTextAlignment(Qt::AlignCenter);
        }
    }
    if (o.LastContractLevel >= 0) m.ContractLevel = o.LastContractLevel;

    flexTraveller->setRowCount(int(o.Rows.size()) + 1);
    for (int r = 0; r < int(o.Rows.size()); ++r) {
        const TravellerRow& row = o.Rows[size_t(r)];
        for (int c = 0; c < TravellerColumns; ++c) {
            QTableWidgetItem* item = CellItem(flexTraveller, r + 1, c);
            item->setText(row.Cells[size_t(c)]);
            if (c >= ColContract && c <= ColEWPoints) item->setTextAlignment(Qt::AlignCenter);
            // The chosen table in green; a cut traveller stays uncoloured, as it was read.
            if (row.Chosen && !o.Cut && c <= ColEWPoints)
                item->setBackground(QColor(0, 255, 0));
        }
    }

    if (o.PlayerFound) {
        LinPlayerFound = true;
        LinSide = o.Side;
        LinResult = o.Result;
        m.SelectedLinLine = o.ChosenLine;
        m.nBids = 0;
        for (const QString& call : o.Calls) m.Bids[size_t(++m.nBids)] = call;
        for (int k = m.nBids + 1; k < int(m.Bids.size()); ++k) m.Bids[size_t(k)].clear();
        GetContract();
    }
    if (o.Labels)
        for (int seat = 0; seat < 4; ++seat) lblLinData[size_t(seat)]->setText((*o.Labels)[size_t(seat)]);
    FitTravellerColumns();
    FitResultNames();
}

void frmMain::FitTravellerColumns() {
    // Each column as wide as its widest entry at the grid's font, and never narrower than set up:
    // both pairs' initials, the contracts, and points down to "-00.00".
    const QFontMetrics fm(flexTraveller->font());
    const int pad = 8;
    const QString widestPoints = QStringLiteral("-00") + RegionalDecimalPoint() + QStringLiteral("00");
    double sum = 0;
    for (int c = 0; c < TravellerColumns; ++c) {
        if (TravellerColumnWidths[size_t(c)] == 0) continue;
        int width = Px(TravellerColumnWidths[size_t(c)]);
        if (c == ColNSPoints || c == ColEWPoints)
            width = std::max(width, fm.horizontalAdvance(widestPoints) + pad);
        for (int r = 0; r < flexTraveller->rowCount(); ++r)
            if (const QTableWidgetItem* item = flexTraveller->item(r, c))
                width = std::max(width, fm.horizontalAdvance(item->text()) + pad);
        flexTraveller->setColumnWidth(c, width);
        sum += Tw(width);
    }
    TravellerWidth = Twips(std::lround(sum + 120));
    PlacePanels();
}

void frmMain::ShowResultCaption() {
    ResultCaptionInput in;
    in.Contract = m.Contract;
    in.DeclarerSeatName = m.SeatName[size_t(std::clamp(m.Declarer, 0, 3))];
    in.Result = LinResult;
    in.Side = LinSide;
    in.IsTeams = m.IsTeams;
    in.TeamScoringAbb = m.TeamScoringAbb;
    in.IsMatchPoints = m.IsMatchPoints;
    in.BoardScoringAbb = m.BoardScoringAbb;
    lblContract->setVisible(true);
    lblContract->setText(ResultCaption(in, RegionalDecimalPoint()));
}

void frmMain::flexTraveller_MouseMove(int, int, double X, double Y) {
    TravellerMouseCol = flexTraveller->columnAt(int(X));
    QString tip;
    if (TravellerMouseCol == ColNS || TravellerMouseCol == ColEW) {
        const int row = flexTraveller->rowAt(int(Y));
        if (row >= 0)
            if (const QTableWidgetItem* item = flexTraveller->item(row, TravellerMouseCol + 7))
                tip = item->text();
    }
    flexTraveller->setToolTip(tip);
}

void frmMain::flexTraveller_Click() {
    if (TravellerMouseCol > ColEW || TravellerMouseCol < 0) return;
    const int row = flexTraveller->currentRow();
    if (row < 1) return;
    const QTableWidgetItem* item = flexTraveller->item(row, TravellerMouseCol + 7);
    if (!item) return;
    QString name = item->text();
    // "North's name & South's name": the pair's first player is the text before " & ".
    const qsizetype amp = name.indexOf('&');
    if (amp >= 2) name = name.left(amp - 1);
    for (int i = 0; i < cmbLinNames->count(); ++i) {
        if (cmbLinNames->itemText(i) == name) {
            SelectLinEntry(i);
            return;
        }
    }
}

}  // namespace brinvale
