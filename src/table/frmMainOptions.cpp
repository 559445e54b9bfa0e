// The Options command of the main window: the options dialog, then the new settings applied to
// the table (panels, colours, fonts, edit method, card drawing, suit symbols, borders, layout).
#include "shell/frmMain.h"
#include "table/frmOptions.h"

#include <QAction>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QMenuBar>

#include <cmath>

namespace brinvale {

void frmMain::SetUpOptions() {
    mnuOptions = menuBar()->addAction("Options");
    mnuOptions->setObjectName("mnuOptions");
    connect(mnuOptions, &QAction::triggered, this, [this] { Guard([&] { mnuOptions_Click(); }); });
}

void frmMain::mnuOptions_Click() {
    if (m.PlayMode) {
        services.prompter.Message("Options are only available in Edit mode", Buttons::OK);
        return;
    }
    {
        frmOptions dlg(m, services.settings, services.prompter, services.errors, this);
        dlg.exec();
    }
    if (m.DialogCancelled) return;

    // 1. Panels. The makeable panel only with a table to show, as everywhere else: turning the
    // option on must not bring up an empty grid.
    Guard([&] {
        fraStats->setVisible(m.ShowStats);
        fraMakeable->setVisible(m.ShowMakeable && m.MakeableValid == 1);
    });
    // 2. Suit-symbol colours.
    Guard([&] { m.ComputeSuitSymbolColours(); });
    // 3. The caption font and colour of the five frames; the card characters font. Our widgets
    // keep their own copy of a font, so the new fonts are handed to each of them here.
    Guard([&] {
        const QFont captionFont = QtFont(m.Fonts[1]);
        for (HandFrame* frame : fraHands) {
            frame->setFont(captionFont);
            frame->SetForeColour(QtColour(m.FontColours[1]));
        }
        picHidden->setFont(captionFont);
        const QFont cardFont = QtFont(m.Fonts[0]);
        for (CardPicture* pic : picCards) pic->setFont(cardFont);
    });
    // 4. Edit method.
    Guard([&] { SetCardDragMode(m.EditMethod); });
    // 5. Card faces.
    Guard([&] { DrawCards(); });
    // 6. Suit-symbol pictures of character mode, sized from the clubs symbol.
    if (!m.CardsFaces)
        Guard([&] {
            QFont symbolFont = picSuitSymbols[0]->font();
            symbolFont.setPointSizeF(double(m.SuitFontSize));
            const QFontMetricsF fm(symbolFont);
            const double h = Tw(int(std::ceil(fm.height())));
            const double w = Tw(int(std::ceil(fm.horizontalAdvance(m.SuitSymbol[Clubs])))) +
                             0.3 * WidthTw(picCards[0]);
            for (PictureBox* pic : picSuitSymbols) {
                pic->setFont(symbolFont);
                ResizeTwips(pic, w, h);
                pic->show();
            }
        });
    // 7. Borders of the four hands (the centre keeps its own).
    Guard([&] {
        for (int f = 0; f < 4; ++f) fraHands[f]->SetBorder(m.AnyCaption);
    });
    // 8 - 10.
    Guard([&] { MakeableResize(); });
    Guard([&] { timResize_Timer(); });
    Guard([&] { Display(false); });
    // 11.
    if (!m.CardsFaces) Guard([&] { RedrawCards(); });
}

}  // namespace brinvale
