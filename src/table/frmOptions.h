#pragma once
// The "Options" dialog: every display and behaviour setting on two tabs, "General" and "Cards",
// with a sample of the chosen card look. It edits the working fonts EditFonts/EditColours and
// the dialog's own controls; only OK takes everything into the program-wide state and stores it.
// Cancel, Esc and the close box leave DialogCancelled set and change nothing else.

#include "model/ModBrinvale.h"
#include "table/Options.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace brinvale {

class ErrorReporter;
class PictureBox;
class Prompter;
class SettingsStore;

class frmOptions : public QDialog {
    Q_OBJECT
public:
    frmOptions(ModBrinvale& m, SettingsStore& store, Prompter& prompter, ErrorReporter& errors,
               QWidget* parent);

    // ---------------------------------------------------------------- controls
    QTabBar* TabStrip = nullptr;
    std::array<QFrame*, 2> fraStrip{};  // 0 General, 1 Cards
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // General.
    QCheckBox* chkAutoLaunch = nullptr;
    QCheckBox* chkAutoUpdate = nullptr;
    std::array<QRadioButton*, 2> optEditMethod{};  // 0 drag/drop, 1 click
    QCheckBox* chkAutoMakeable = nullptr;
    std::array<QRadioButton*, 2> optMakeable{};    // 0 max contract, 1 max tricks
    QCheckBox* chkpbnBids = nullptr;
    QCheckBox* chkpbnShark = nullptr;
    std::array<QCheckBox*, 6> chkShowCaption{};
    QPushButton* cmdFrameFont = nullptr;
    QPushButton* cmdResetFrameFont = nullptr;
    QCheckBox* chkShowStats = nullptr;
    QCheckBox* chkShowMakeable = nullptr;

    // Cards.
    std::array<QRadioButton*, 2> optShowcards{};   // 0 playing cards, 1 characters
    QPushButton* cmdCardsFont = nullptr;
    QGroupBox* fraCards = nullptr;
    std::array<QRadioButton*, 2> optDesign{};      // 0 standard, 1 simplified
    QFrame* fraChars = nullptr;
    QGroupBox* fraSuitSymbols = nullptr;
    std::array<QRadioButton*, 2> optSuitColour{};  // 0 red hearts/diamonds, 1 all black
    QLineEdit* txtSuitSymbolsFont = nullptr;
    QPushButton* cmdResetFonts = nullptr;
    PictureBox* picExample = nullptr;
    QLabel* lblExample = nullptr;

    // ---------------------------------------------------------------- dialog state
    int CurrentTab = -1;  // 1-based index of the tab shown; -1 until the first tab change
    bool mOK = false;

    // ---------------------------------------------------------------- handlers
    void Form_Load();
    void TabStrip_Click();
    void optShowcards_Click(int Index);
    void optDesign_Click(int Index);
    void optSuitColour_Click(int Index);
    void txtSuitSymbolsFont_Change();
    void cmdCardsFont_Click();
    void cmdFrameFont_Click();
    void cmdResetFonts_Click();
    void cmdResetFrameFont_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    // The sample of the look the controls choose (not the settings').
    void ShowExample();
    // What the controls say now, as OK takes it.
    OptionChoices Choices() const;

protected:
    // Every closing passes here (OK, Cancel, Esc, the close box): without OK it is a cancel.
    void done(int result) override;

private:
    void CreateControls();
    // Runs one step under the dialog's error trap; false when it failed.
    bool Step(const std::function<void()>& step);
    // The font chooser, then the colour chooser, for working font `index`.
    void ChooseWorkingFont(int index);

    ModBrinvale& m_;
    SettingsStore& store_;
    Prompter& prompter_;
    ErrorReporter& errors_;
};

}  // namespace brinvale
