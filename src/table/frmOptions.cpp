/*
 * Builds the options dialog in code, fills its controls from the shared settings, and writes them
 * back on OK. CreateControls has to run before Form_Load: it connects the handlers, and loading
 * relies on setChecked and setText to fire them, which draws the sample and shows the matching
 * groups. ShowExample reads the controls plus working font 0, so the sample follows choices not
 * yet taken. Chosen fonts go into m_.EditFonts and m_.EditColours at once, while the remaining
 * choices stay in the controls until Choices collects them. Signal handlers and loading steps run
 * through Step, which traps their errors one by one. Closing ends in done, where mOK tells an
 * accepted dialog from a cancelled one.
 */
#include "table/frmOptions.h"

#include "shell/Errors.h"
#include "shell/Prompter.h"
#include "shell/QtTableWidgets.h"
#include "shell/SettingsStore.h"
#include "table/CardFaces.h"
#include "table/QtCardFaces.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>

#include <algorithm>
#include <stdexcept>

namespace brinvale {

namespace {

// The tab strip and the panels on it (twips).
constexpr double StripLeft = 240;
// The strip's right edge is 240 + 6135 = 6375, which leaves 105 twips before OK and Cancel at
// 6480.
constexpr double StripWidth = 6135;
constexpr double StripHeight = 5895;
constexpr double PanelWidth = 5775;
constexpr double PanelHeight = 5295;
// Form_Load puts a panel 400 below the strip's top, so the 500 here keeps 100 more free under it:
// 5295 + 500 = 5795, within 5895.
static_assert(PanelHeight + 500 <= StripHeight, "a panel and its margin fit on the strip");

const QString Heart = QString(QChar(0x2665));

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, double l,
                        double t, double w, double h) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // No button answers Enter: only a click (or Esc for Cancel) closes the dialog.
    b->setAutoDefault(false);
    b->setDefault(false);
    SetTwipsGeometry(b, l, t, w, h);
    return b;
}

// Radio buttons are exclusive among those with the same parent, so the group passed to MakeBox
// also decides which buttons form a pair.
QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& title, double l, double t,
                     double w, double h) {
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(name);
    SetTwipsGeometry(g, l, t, w, h);
    return g;
}

// Check boxes and option buttons stand at left 120, 300 twips apart from 300 down.
template <class Box>
Box* MakeBox(QWidget* group, const char* name, const QString& text, int row) {
    // Row 2, for instance, lands at 300 + 600 = 900. The height of 285 leaves 15 twips between
    // rows, and the width follows the group, so the group must have its size before its boxes are
    // made.
    auto* b = new Box(text, group);
    b->setObjectName(name);
    SetTwipsGeometry(b, 120, 300 + 300.0 * row, WidthTw(group) - 180, 285);
    return b;
}

// Gives numbered object names, such as "fraStrip1" for 1.
QString Indexed(const char* name, int i) { return QString("%1%2").arg(name).arg(i); }

}  // namespace

// The four references are kept, not copied, so the objects behind them must outlive the dialog.
frmOptions::frmOptions(ModBrinvale& m, SettingsStore& store, Prompter& prompter,
                       ErrorReporter& errors, QWidget* parent)
    : QDialog(parent), m_(m), store_(store), prompter_(prompter), errors_(errors) {
    setObjectName("frmOptions");
    setWindowTitle("Options");
    // The captions are measured for a small sans serif; the platform's larger default clips them.
    setFont(QtFont("Arial", 8));
    CreateControls();
    Form_Load();
}

// Whatever the step throws ends that step only; callers here ignore the result and carry on with
// the next one.
bool frmOptions::Step(const std::function<void()>& step) {
    return errors_.guarded("frmOptions", step);
}

void frmOptions::CreateControls() {
    // The tab strip: the tabs themselves over a framed body that the panels lie on.
    TabStrip = new QTabBar(this);
    TabStrip->setObjectName("TabStrip");
    TabStrip->setDrawBase(false);
    TabStrip->setExpanding(false);
    // The bar takes the height its style asks for, but at least 300 twips. The body below starts
    // 15 twips higher than the bar's end, so the two overlap and no gap shows; with a bar of 300
    // it runs from 365 to 5960.
    const double barHeight = std::max(Tw(TabStrip->sizeHint().height()), 300.0);
    SetTwipsGeometry(TabStrip, StripLeft, 80, StripWidth, barHeight);
    auto* body = new QFrame(this);
    body->setObjectName("TabStripBody");
    body->setFrameShape(QFrame::StyledPanel);
    SetTwipsGeometry(body, StripLeft, 80 + barHeight - 15, StripWidth, StripHeight - barHeight);

    cmdOK = MakeButton(this, "cmdOK", "OK", 6480, 360, 1215, 375);
    cmdCancel = MakeButton(this, "cmdCancel", "Cancel", 6480, 960, 1215, 375);

    // Both panels are created at 0, 0 and get their place in Form_Load, once the tab strip has
    // been positioned.
    for (int p = 0; p < 2; ++p) {
        fraStrip[p] = new QFrame(this);
        fraStrip[p]->setObjectName(Indexed("fraStrip", p));
        fraStrip[p]->setFrameShape(QFrame::StyledPanel);
        SetTwipsGeometry(fraStrip[p], 0, 0, PanelWidth, PanelHeight);
    }

    // General.
    QWidget* general = fraStrip[0];
    auto* startup = MakeGroup(general, "fraStartup", "Startup options", 120, 360, 3255, 975);
    chkAutoLaunch = MakeBox<QCheckBox>(startup, "chkAutoLaunch", "Launch automatically", 0);
    chkAutoUpdate = MakeBox<QCheckBox>(startup, "chkAutoUpdate", "Check for updates", 1);
    auto* edit = MakeGroup(general, "fraEditMethod", "Edit Method", 120, 1440, 1455, 975);
    // The array index is the stored EditMethod value, not the row: "Click" is 1 but stands first.
    optEditMethod[1] = MakeBox<QRadioButton>(edit, "optEditMethod1", "Click", 0);
    optEditMethod[0] = MakeBox<QRadioButton>(edit, "optEditMethod0", "Drag/drop", 1);
    auto* makeable =
        MakeGroup(general, "fraMakeableOptions", "Makeable contracts", 120, 2520, 2775, 1335);
    chkAutoMakeable = MakeBox<QCheckBox>(makeable, "chkAutoMakeable", "Calculate automatically", 0);
    optMakeable[0] = MakeBox<QRadioButton>(makeable, "optMakeable0", "Max contract (1-7)", 1);
    optMakeable[1] = MakeBox<QRadioButton>(makeable, "optMakeable1", "Max tricks (0-13)", 2);
    auto* pbn = MakeGroup(general, "fraPbn", "Export to pbn", 120, 3960, 2775, 1095);
    chkpbnBids = MakeBox<QCheckBox>(pbn, "chkpbnBids", "Include bidding", 0);
    chkpbnShark = MakeBox<QCheckBox>(pbn, "chkpbnShark", "Compatible with SharkBridge", 1);
    auto* frame = MakeGroup(general, "fraFrame", "Frame for each hand", 3600, 360, 2055, 3135);
    const char* captions[6] = {"Player (NSEW)",      "No. of cards", "High card points",
                               "Losing trick count", "Declarer",     "Dummy"};
    // The bytes behind each generated name live until the end of the statement, long enough for
    // MakeBox to copy them into the object name. Six rows end at 300 + 1500 + 285 = 2085, just
    // above the Font button at 2160.
    for (int i = 0; i < 6; ++i)
        chkShowCaption[i] = MakeBox<QCheckBox>(
            frame, Indexed("chkShowCaption", i).toLatin1().constData(), captions[i], i);
    cmdFrameFont = MakeButton(frame, "cmdFrameFont", "Font", 120, 2160, 1215, 375);
    cmdResetFrameFont =
        MakeButton(frame, "cmdResetFrameFont", "Reset font to default", 120, 2640, 1650, 375);
    auto* info = MakeGroup(general, "fraInfo", "Show board information", 3600, 3600, 2055, 975);
    chkShowStats = MakeBox<QCheckBox>(info, "chkShowStats", "Board statistics", 0);
    chkShowMakeable = MakeBox<QCheckBox>(info, "chkShowMakeable", "Makeable contracts", 1);

    // Cards.
    QWidget* cards = fraStrip[1];
    auto* look = MakeGroup(cards, "fraShowCards", "Show cards as:", 120, 360, 3255, 3135);
    optShowcards[0] = MakeBox<QRadioButton>(look, "optShowcards0", "Playing cards", 0);
    optShowcards[1] = MakeBox<QRadioButton>(look, "optShowcards1", "Characters", 1);
    // MakeBox made these 3255 - 180 = 3075 wide, which would run under the Font button at 1560; at
    // 1380 they end at 1500.
    for (auto* b : optShowcards) ResizeTwips(b, 1380, 285);
    cmdCardsFont = MakeButton(look, "cmdCardsFont", "Font", 1560, 480, 1215, 375);
    // The design buttons need this inner group as parent: directly on "look" they would be
    // exclusive with the two "Show cards as" buttons too.
    fraCards = MakeGroup(look, "fraCards", "Card design", 120, 960, 1575, 975);
    optDesign[0] = MakeBox<QRadioButton>(fraCards, "optDesign0", "Standard", 0);
    optDesign[1] = MakeBox<QRadioButton>(fraCards, "optDesign1", "Simplified", 1);
    // Lies over the same area as fraCards, both starting 960 down; optShowcards_Click shows one
    // and hides the other.
    fraChars = new QFrame(look);
    fraChars->setObjectName("fraChars");
    SetTwipsGeometry(fraChars, 240, 960, 2895, 2055);
    fraSuitSymbols =
        MakeGroup(fraChars, "fraSuitSymbols", "Show suit symbols as:", 120, 0, 2655, 1455);
    optSuitColour[0] = MakeBox<QRadioButton>(fraSuitSymbols, "optSuitColour0",
                                             "Red for hearts/diamonds", 0);
    optSuitColour[1] = MakeBox<QRadioButton>(fraSuitSymbols, "optSuitColour1", "All black", 1);
    auto* sizeLabel = new QLabel("Font size", fraSuitSymbols);
    SetTwipsGeometry(sizeLabel, 120, 900, 840, 285);
    txtSuitSymbolsFont = new QLineEdit(fraSuitSymbols);
    txtSuitSymbolsFont->setObjectName("txtSuitSymbolsFont");
    SetTwipsGeometry(txtSuitSymbolsFont, 960, 900, 495, 285);
    cmdResetFonts =
        MakeButton(fraChars, "cmdResetFonts", "Reset fonts to default", 120, 1560, 1695, 375);
    picExample = new PictureBox(cards);
    picExample->setObjectName("picExample");
    MoveTwips(picExample, 3480, 1200);
    lblExample = new QLabel("K", cards);
    lblExample->setObjectName("lblExample");

    // The width is the buttons' right edge, 6480 + 1215 = 7695, plus a margin of 240. The size is
    // then fixed, as nothing here would rearrange the controls on a resize.
    ResizeTwips(this, 7935, 80 + StripHeight + 240);
    setFixedSize(size());

    // Handlers. Choosing a button or changing the text in code runs them as a click does.
    connect(TabStrip, &QTabBar::currentChanged, this, [this] { Step([&] { TabStrip_Click(); }); });
    // A change of choice toggles both buttons of a pair, one off and one on. Acting only on "on"
    // runs the handler once, with the index of the button that was chosen.
    for (int i = 0; i < 2; ++i) {
        connect(optShowcards[i], &QRadioButton::toggled, this,
                [this, i](bool on) { if (on) Step([&] { optShowcards_Click(i); }); });
        connect(optDesign[i], &QRadioButton::toggled, this,
                [this, i](bool on) { if (on) Step([&] { optDesign_Click(i); }); });
        connect(optSuitColour[i], &QRadioButton::toggled, this,
                [this, i](bool on) { if (on) Step([&] { optSuitColour_Click(i); }); });
    }
    connect(txtSuitSymbolsFont, &QLineEdit::textChanged, this,
            [this] { Step([&] { txtSuitSymbolsFont_Change(); }); });
    connect(cmdCardsFont, &QPushButton::clicked, this, [this] { Step([&] { cmdCardsFont_Click(); }); });
    connect(cmdFrameFont, &QPushButton::clicked, this, [this] { Step([&] { cmdFrameFont_Click(); }); });
    connect(cmdResetFonts, &QPushButton::clicked, this,
            [this] { Step([&] { cmdResetFonts_Click(); }); });
    connect(cmdResetFrameFont, &QPushButton::clicked, this,
            [this] { Step([&] { cmdResetFrameFont_Click(); }); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { Step([&] { cmdOK_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Step([&] { cmdCancel_Click(); }); });
}

// ---------------------------------------------------------------- loading

void frmOptions::Form_Load() {
    // 1.
    Step([&] {
        if (parentWidget()) setWindowIcon(parentWidget()->window()->windowIcon());
        // No tab counts as shown yet, so the TabStrip_Click of step 4 cannot return early.
        CurrentTab = -1;
    });
    // 2. The tabs; adding the first one already selects it, which runs TabStrip_Click.
    Step([&] {
        // With signals blocked, the selection made by the first addTab does not reach
        // TabStrip_Click, which reads tab data that is set only on the line after. Step 4 calls it
        // when tabs and panels are ready.
        QSignalBlocker block(TabStrip);
        MoveTwips(TabStrip, LeftTw(TabStrip), 80);
        TabStrip->addTab("General");
        TabStrip->setTabData(0, QString("General"));
        TabStrip->addTab("Cards");
        TabStrip->setTabData(1, QString("Cards"));
    });
    // 3. The panels lie on the strip, 400 below its top and centred across it (the strip is
    // made tall enough for them).
    for (QFrame* panel : fraStrip)
        Step([&] {
            // The left edge comes to 240 + (6135 - 5775) / 2 = 420 and the top to 80 + 400 = 480.
            MoveTwips(panel, StripLeft + (StripWidth - WidthTw(panel)) / 2, TopTw(TabStrip) + 400);
            panel->raise();
        });
    // 4.
    Step([&] { TabStrip_Click(); });
    // 5.
    m_.DialogCancelled = false;
    // Stays false until cmdOK_Click, so that done treats any earlier closing as a cancel.
    mOK = false;
    // 6.
    Step([&] { MoveTwips(fraCards, LeftTw(fraSuitSymbols), TopTw(fraCards)); });
    // 7.
    Step([&] { LoadWorkingCopies(m_); });
    // 8.
    Step([&] { lblExample->setFont(QtFont(m_.EditFonts[0])); });
    // 9. The controls from the settings; choosing and typing run their handlers.
    Step([&] {
        // A stored design without a button chooses neither of the pair.
        if (m_.CardDesign < 0 || m_.CardDesign > 1) RaiseError(Err::Subscript);
        optDesign[m_.CardDesign]->setChecked(true);
    });
    // Button 0 stands for true, so the flag is turned round to get the index; the card faces and
    // makeable contract settings below do the same.
    Step([&] { optSuitColour[m_.SuitColour ? 0 : 1]->setChecked(true); });
    // Seven significant digits without trailing zeros: a size of 12.0 appears as "12", and binary
    // rounding far behind the point is not shown.
    Step([&] { txtSuitSymbolsFont->setText(QString::number(double(m_.SuitFontSize), 'g', 7)); });
    // Chosen after design, colour and size, so that this handler draws its sample from controls
    // already loaded. It also settles which of fraCards and fraChars is visible.
    Step([&] { optShowcards[m_.CardsFaces ? 0 : 1]->setChecked(true); });
    Step([&] {
        // The order has to match the labels in CreateControls and the indexes of Captions in
        // Choices.
        const bool captions[6] = {m_.CaptionPlayer, m_.CaptionnCards,   m_.CaptionHCP,
                                  m_.CaptionLTC,    m_.CaptionDeclarer, m_.CaptionDummy};
        for (int i = 0; i < 6; ++i) chkShowCaption[i]->setChecked(captions[i]);
        chkAutoLaunch->setChecked(m_.AutoLaunch);
        chkAutoUpdate->setChecked(m_.AutoUpdate);
        chkAutoMakeable->setChecked(m_.AutoMakeable);
        chkShowStats->setChecked(m_.ShowStats);
        chkShowMakeable->setChecked(m_.ShowMakeable);
        optMakeable[m_.MakeableContract ? 0 : 1]->setChecked(true);
        chkpbnBids->setChecked(m_.PBNBids);
        chkpbnShark->setChecked(m_.PBNShark);
    });
    Step([&] {
        // The value is used as an array index, so it is checked first; out of range, the error
        // ends this step with neither button chosen.
        if (m_.EditMethod < 0 || m_.EditMethod > 1) RaiseError(Err::Subscript);
        optEditMethod[m_.EditMethod]->setChecked(true);
    });
}

// Works with the 1-based tab number in CurrentTab but picks the panel by the tab's data. Clicking
// "Cards" gives selected 2 and p 1; the first call shows General whatever tab is selected.
void frmOptions::TabStrip_Click() {
    const int selected = TabStrip->currentIndex() + 1;
    if (selected == CurrentTab) return;
    int p = TabStrip->tabData(TabStrip->currentIndex()).toString() == "Cards" ? 1 : 0;
    if (CurrentTab == -1) p = 0;
    for (QFrame* panel : fraStrip) panel->hide();
    fraStrip[p]->show();
    CurrentTab = selected;
}

// ---------------------------------------------------------------- the look and its sample

void frmOptions::optShowcards_Click(int Index) {
    // Index 1 is characters: the suit symbol group and the card font button belong to it, the
    // design group to playing cards.
    fraChars->setVisible(Index == 1);
    cmdCardsFont->setVisible(Index == 1);
    fraCards->setVisible(Index == 0);
    ShowExample();
}

// The index is not needed here or in the next handler, since ShowExample asks the buttons
// themselves.
void frmOptions::optDesign_Click(int) { ShowExample(); }

void frmOptions::optSuitColour_Click(int) { ShowExample(); }

void frmOptions::txtSuitSymbolsFont_Change() { ShowExample(); }

// Draws from the controls and working font 0 and changes no setting, so it can be called as often
// as a control changes.
void frmOptions::ShowExample() {
    if (optShowcards[0]->isChecked()) {
        lblExample->hide();
        if (optDesign[0]->isChecked()) {
            // The king of hearts, 1065 x 1440 twips.
            picExample->SetImage(StandardFaceImage(CardImageNumber(Hearts, 1)));
        } else {
            // The simplified king of hearts: red on white, blue outline, at its own size.
            picExample->SetImage(SimplifiedSamplePixmap(Heart));
        }
        return;
    }
    // Characters: the heart at the size typed (within 6..40), with the "K" of the working card
    // font beside it, centred on it.
    lblExample->show();
    // The sample suit is a heart, so the "red for hearts/diamonds" choice shows directly as red.
    const QColor fore = optSuitColour[1]->isChecked() ? QColor(Qt::black) : QColor(Qt::red);
    const QFont symbolFont = QtFont("Symbol", SuitSymbolSize(txtSuitSymbolsFont->text()));
    // The picture is made just as large as the measured symbol, on the dialog's own background
    // colour.
    picExample->SetImage(SuitSymbolPixmap(TextWidthTw(symbolFont, Heart),
                                          TextHeightTw(symbolFont), Heart, symbolFont, fore,
                                          palette().color(QPalette::Window)));
    // The label must have its new font and size before it is centred. With a picture 300 high at
    // 1200 and a label 400 high, the top becomes 1200 - 50 = 1150.
    lblExample->setFont(QtFont(m_.EditFonts[0]));
    lblExample->adjustSize();
    MoveTwips(lblExample, LeftTw(picExample) + WidthTw(picExample),
              TopTw(picExample) - (HeightTw(lblExample) - HeightTw(picExample)) / 2);
}

// ---------------------------------------------------------------- fonts

void frmOptions::ChooseWorkingFont(int index) {
    // Any failure from here on ends the handler without a message and without a change.
    try {
        // The choosers work on local copies; leaving the font chooser returns with the working
        // font and colour untouched.
        FontSpec font = m_.EditFonts[index];
        if (!prompter_.ChooseFont(font, "Font")) return;
        // The colour chooser opens at the working colour; cancelling it keeps that colour.
        Colour colour = m_.EditColours[index];
        prompter_.ChooseColour(colour, "Font colour");
        // Font and colour are stored together after both choosers have returned, so a failure in
        // either leaves the old pair.
        m_.EditFonts[index] = font;
        m_.EditColours[index] = colour;
        // Only font 0, the card font, appears in the sample; font 1 is the one for the hand
        // frames.
        if (index == 0) ShowExample();
    } catch (const std::exception&) {
    }
}

void frmOptions::cmdCardsFont_Click() { ChooseWorkingFont(0); }

void frmOptions::cmdFrameFont_Click() { ChooseWorkingFont(1); }

// The font is reset before the text because the text's handler already draws with it. The explicit
// ShowExample is needed too: setText sends no signal when the box already holds the default size.
void frmOptions::cmdResetFonts_Click() {
    m_.EditFonts[0] = ResetCardFont();
    m_.EditColours[0] = SystemWindowText;
    txtSuitSymbolsFont->setText(ResetSuitFontSizeText);
    ShowExample();
}

void frmOptions::cmdResetFrameFont_Click() {
    m_.EditFonts[1] = ResetFrameFont();
    m_.EditColours[1] = SystemWindowText;
}

// ---------------------------------------------------------------- closing

OptionChoices frmOptions::Choices() const {
    // Changes nothing, so it can be asked at any time; indexes are turned back into the stored
    // values as Form_Load turned them into indexes.
    OptionChoices c;
    c.CardsFaces = optShowcards[0]->isChecked();
    // Anything but "Standard" counts as 1, also when neither design button is chosen.
    c.CardDesign = optDesign[0]->isChecked() ? 0 : 1;
    c.SuitColour = optSuitColour[0]->isChecked();
    // The text goes through the same conversion as in ShowExample, so the size taken is the size
    // the sample showed.
    c.SuitFontSize = SuitSymbolSize(txtSuitSymbolsFont->text());
    for (int i = 0; i < 6; ++i) c.Captions[i] = chkShowCaption[i]->isChecked();
    c.AutoLaunch = chkAutoLaunch->isChecked();
    c.AutoUpdate = chkAutoUpdate->isChecked();
    c.AutoMakeable = chkAutoMakeable->isChecked();
    c.ShowStats = chkShowStats->isChecked();
    c.ShowMakeable = chkShowMakeable->isChecked();
    c.MakeableContract = optMakeable[0]->isChecked();
    c.PBNBids = chkpbnBids->isChecked();
    c.PBNShark = chkpbnShark->isChecked();
    c.EditMethod = optEditMethod[1]->isChecked() ? 1 : 0;
    return c;
}

void frmOptions::cmdOK_Click() {
    // Taking and saving are separate steps: the options go into m_ first, because SaveOptions
    // writes from there.
    Step([&] { TakeOptions(m_, Choices()); });
    // A store that could not be written is reported, not passed over: the user would otherwise
    // find the old options at the next start.
    Step([&] {
        if (!SaveOptions(m_, store_)) RaiseError(Err::PathFileAccess);
    });
    // Has to be set before accept, which calls done; otherwise done would mark the dialog as
    // cancelled. The dialog closes even if saving failed.
    mOK = true;
    accept();
}

void frmOptions::cmdCancel_Click() {
    m_.DialogCancelled = true;
    reject();
}

void frmOptions::done(int result) {
    // Esc and the close box do not run cmdCancel_Click, so the cancel mark is set here for them.
    if (!mOK) m_.DialogCancelled = true;
    QDialog::done(result);
}

}  // namespace brinvale
