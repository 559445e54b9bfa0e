// Generation of boards on the main window: the Generate button runs the constraints dialog and
// then fills the chosen range of boards with generated deals, each either offered in the preview
// or saved at once under the progress panel.
#include "shell/frmMain.h"

#include "editing/Generator.h"
#include "editing/frmGenerate.h"
#include "editing/frmPreview.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalBlocker>

#include <optional>

namespace brinvale {

void frmMain::SetUpGenerate() {
    cmdGenerate->setObjectName("cmdGenerate");
    connect(cmdGenerate, &QPushButton::clicked, this,
            [this] { Guard([&] { cmdGenerate_Click(); }); });
}

void frmMain::GenerateDeal() {
    brinvale::GenerateDeal(m, services.random);
    if (m.PreviewEach) FollowCardFrames();
}

void frmMain::cmdGenerate_Click() {
    {
        frmGenerate dialog(this, m, services.prompter, services.errors);
        dialog.exec();
    }
    if (m.DialogCancelled) return;
    const int first = m.BoardRange[0];
    const int last = m.BoardRange[1];
    if (FirstExistingBoard(m.LibraryFolder, first, last) != 0 &&
        services.prompter.Message(OverwriteBoardsQuestion(m.LibraryName), Buttons::YesNo) !=
            Answer::Yes)
        return;

    if (last > m.MaxBoard) {
        {
            const QSignalBlocker quiet(cmbBoard);
            cmbBoard->clear();
            for (int n = 1; n <= last; ++n) cmbBoard->addItem(QString::number(n));
        }
        m.MaxBoard = last;
        // The size list's handler refills the board list, reselects the board on the table
        // (asking to save its changes) and recounts the library.
        SelectMaxBoardEntry(m.MaxBoard - 1);
    }

    m.PreviewAnswer = "Yes";
    m.Dirty = false;
    CancelRequested = false;
    {
        // Without preview the panel's Cancel is the only way out, and the rest of the window is
        // held off until the run ends (with preview the modal dialog does that).
        std::optional<ProgressRun> progress;
        if (!m.PreviewEach) progress.emplace(*this);

        for (m.BoardNo = first; m.BoardNo <= last; ++m.BoardNo) {
            if (m.PreviewEach) {
                lblProgress->setText(GeneratingBoardText(m.BoardNo));
                repaint();
                QCoreApplication::processEvents();
                if (CancelRequested) break;
            } else if (!ProgressStep("Generating board ", m.BoardNo)) {
                break;
            }
            m.Dealer = DealerOf(m.BoardNo);
            bool cancelled = false;
            do {
                GenerateDeal();
                m.MakeableValid = 0;
                if (m.AutoMakeable) GetDDS(false);
                if (m.PreviewEach) {
                    m.SuppressLoad = true;
                    m.Dirty = false;
                    SelectBoardEntry(m.BoardNo - 1);
                    m.SuppressLoad = false;
                    Display(false);
                    DisplayStats();
                    const QPoint centre = fraHands[CentreFrame]->mapToGlobal(
                        QPoint(fraHands[CentreFrame]->width() / 2, 0));
                    const int top = mapToGlobal(QPoint(0, 0)).y() + Px(4215);
                    frmPreview preview(this, m, centre.x(), top);
                    preview.exec();
                    if (m.PreviewAnswer == "Cancel") cancelled = true;
                }
            } while (!cancelled && m.PreviewAnswer != "Yes");
            if (cancelled) break;
            m.nBids = 0;
            m.Dirty = false;
            SaveHand(4);
        }
    }

    // The deal a cancelled preview showed is dropped, not offered for saving.
    m.Dirty = false;
    fraProgress->hide();
    fraHands[CentreFrame]->show();
    fraTableInfo->show();
    SelectBoardEntry(first - 1);
    m.BoardNo = first;
    LoadHand();
    CountHands();
    DisplayStats();
}

}  // namespace brinvale
