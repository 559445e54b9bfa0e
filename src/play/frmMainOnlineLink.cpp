// The "BSOL" button: the board on the table on the online analysis page, in the browser.
#include "play/OnlineLink.h"
#include "shell/Settings.h"
#include "shell/frmMain.h"

#include <QPushButton>

namespace brinvale {

void frmMain::SetUpOnlineLink() {
    connect(cmdBSOL, &QPushButton::clicked, this, [this] { Guard([&] { cmdBSOL_Click(); }); });
}

void frmMain::cmdBSOL_Click() {
    const QString host =
        ReadSetting(services.settings, SettingsApp, SectionOptions, "AnalysisHost",
                    AnalysisHostDefault());
    const QString page = AnalysisPageAddress(host);
    if (page.isEmpty()) RaiseError(Err::InvalidPropertyValue);
    if (LinPlayerFound) {
        // The chosen table's own line: the deal on the table is not used at all.
        if (m.SelectedLinLine < 1 || m.SelectedLinLine >= m.LinLines.size())
            RaiseError(Err::Subscript);
        OpenAnalysisPage(page + LinQuery(m.LinLines[m.SelectedLinLine]));
        return;
    }
    const DealQuery q = BuildDealQuery(m);
    if (q.seat >= 0) {
        services.prompter.Message(HandCountMessage(m.BoardNo, m.SeatName[q.seat], q.count),
                                  Buttons::OK, AppTitle);
        return;
    }
    OpenAnalysisPage(page + q.query);
}

void frmMain::OpenAnalysisPage(const QString& address) {
    Prompter& prompter = services.prompter;
    const auto notOpened = [&prompter, address] {
        prompter.MessageWithDetails(PageNotOpenedMessage(), address, AppTitle);
    };
    if (!services.desktop.OpenUrl(address, notOpened)) notOpened();
}

}  // namespace brinvale
