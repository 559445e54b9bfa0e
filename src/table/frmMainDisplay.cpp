// The deal on the main window's table: the hands rebuilt from the card pictures, the pictures laid
// out in suit rows, and the statistics, captions and makeable list derived from the deal.
#include "shell/frmMain.h"
#include "table/HandStats.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

namespace brinvale {

void frmMain::Display(bool Playing) {
    // 1. The deal is what the frames hold.
    for (auto& seat : m.Hands) seat.fill(QString());
    for (int card = 0; card < 52; ++card) {
        const int f = m.Cards[card].Frame;
        if (f < 0 || f > 3) continue;
        m.Hands[f][CardSuit(card)] += " " + m.RankName[CardRank(card)];
    }

    // 2. Everything derived from it.
    if (!Playing) {
        Guard([&] { ShowTableInfo(); });
        Guard([&] { GetStats(); });
        Guard([&] { ColourHands(); });
        Guard([&] { DisplayStats(); });
    }

    // 3. The pictures in suit rows.
    Guard([&] { PlaceCardPictures(Playing); });
    if (Playing) return;

    // 5. Analysis of a complete deal.
    Guard([&] {
        if (m.AllComplete) {
            // The deal is painted before the analysis holds the window; otherwise the event
            // loop paints the whole step once.
            if (m.AutoMakeable && m.MakeableValid == 0) {
                repaint();
                GetDDS(false);
            }
        } else {
            fraMakeable->hide();
            m.MakeableValid = 0;
        }
    });

    // 6. The auction, the dealer's call in the dealer's column.
    Guard([&] {
        fraBids->setVisible(m.nBids > 0);
        if (m.nBids <= 0) return;
        FillBidGrid();
    });
}

void frmMain::PlaceCardPictures(bool Playing) {
    const int lastFrame = m.PlayMode ? 3 : 4;
    const double cardW = WidthTw(picCards[0]);
    const double cardH = HeightTw(picCards[0]);
    for (int f = 0; f <= lastFrame; ++f) {
        const bool oneRow = m.CardsFaces && m.Presentation && (f == North || f == South);
        double x = 0;
        if (oneRow) {
            // Centred on the pictures placed here: during play the cards of taken tricks
            // lie hidden in their frame and take no room in the row.
            int placed = 0;
            for (int card = 0; card < 52; ++card)
                if (m.Cards[card].Frame == f && (!Playing || m.Cards[card].Visible)) ++placed;
            x = (WidthTw(fraHands[f]) - (placed - 1) * double(m.CardStepX) - cardW) / 2;
        }
        for (int suit = 0; suit < 4; ++suit) {
            if (!oneRow) x = m.CardsFaces ? 50 : WidthTw(picSuitSymbols[0]);
            for (int rank = 0; rank < 13; ++rank) {
                const int card = CardNumber(suit, rank);
                CardPlace& p = m.Cards[card];
                if (p.Frame != f) continue;
                if (Playing && !p.Visible) continue;
                p.Left = Twips(std::lround(x));
                p.Top = oneRow ? Twips(std::lround((HeightTw(fraHands[f]) - cardH) / 2))
                               : m.RowTop[suit];
                p.Visible = m.CardShown[card];
                m.CardOnTable[card] = true;
                SyncCard(card);
                BringCardToFront(card);
                x += m.CardsFaces ? double(m.CardStepX) : WidthTw(picCards[card]) + 10;
            }
        }
    }
}

void frmMain::ShowTableInfo() {
    lblTableBoard->setText(QString::number(m.BoardNo));
    const int dealer = DealerOf(m.BoardNo);
    for (int seat = 0; seat < 4; ++seat) lblTableInfo[seat]->setVisible(seat == dealer);
    SetVulnerabilityColours();
}

void frmMain::GetStats() {
    const HandCounts c = CountDeal(m.Hands, m.RankName);
    m.Hands = c.Hands;
    m.SuitCount = c.SuitCount;
    m.nCards = c.nCards;
    m.HCP = c.HCP;
    m.LTC = c.LTC;
    m.SideLTC = c.SideLTC;
    m.Dealt = c.Dealt;
    m.AllComplete = c.AllComplete;

    GetCaptionsEdit();

    const bool complete = m.AllComplete;
    UpdateCommands();  // Play, DDS and BSOL need a complete deal
    cmdRandom->setEnabled(!complete);
    fraTableInfo->setVisible(complete && !m.PlayMode);
    for (auto* l : lblLinData) l->setVisible(complete && !m.PlayMode && LinLoaded);
    cmbLinNames->setVisible(complete && LinLoaded);
    lblContract->setVisible(complete);
    if (!m.CardsFaces && !m.PlayMode)
        for (int k = 16; k < 20; ++k) picSuitSymbols[k]->setVisible(!complete);
}

void frmMain::GetCaptionsEdit() {
    const CaptionItems items{m.CaptionPlayer, m.CaptionnCards, m.CaptionHCP, m.CaptionLTC};
    for (int seat = 0; seat < 4; ++seat)
        fraHands[seat]->SetCaption(
            HandCaption(m.SeatName[seat], m.nCards[seat], m.HCP[seat], m.LTC[seat], items));
}

void frmMain::DisplayStats() {
    fraStats->setVisible(m.ShowStats);
    for (int seat = 0; seat < 4; ++seat) {
        lblPoints[seat]->setText(QString::number(m.HCP[seat]));
        lblDist[seat]->setText(Distribution(m.SuitCount[seat]));
    }
    for (int side = 0; side < 2; ++side) {
        const int a = side == 0 ? North : East;
        const int b = side == 0 ? South : West;
        const SideSummary s = SummariseSide(m.SuitCount[a], m.SuitCount[b], m.HCP[a] + m.HCP[b],
                                            m.SideLTC[side], m.StrainName);
        m.SideLTC[side] = s.SideLTC;
        lblHCP[side]->setText(s.HCP);
        lblLTC[side]->setText(s.Losers);
        lblExplore[side]->setText(s.Explore);
        lblLaw[side]->setText(s.Law);
        lblShape[side]->setText(s.Shape);
    }
    if (m.MakeableValid != 1) return;
    for (int declarer = 0; declarer < 4; ++declarer) {
        QTreeWidgetItem* row = lvwMake->topLevelItem(declarer);
        if (!row) continue;
        for (int strain = 0; strain < 5; ++strain)
            row->setText(strain + 1, MakeableCell(m.Makeable[declarer][strain], m.MakeableContract));
    }
}

}  // namespace brinvale
