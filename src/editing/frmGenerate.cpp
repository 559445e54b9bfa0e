/*
 * Runs the dialog that collects the constraints for one or two generated hands. The constructor
 * builds the controls first and then loads them from the model; loading selects entries and
 * buttons in the ordinary way, so the same handlers that serve the user also set captions, show or
 * hide panels and write corrected values back. Handlers of paired lists adjust the partner list,
 * which may run the partner's handler in turn. Generate gathers the numbers into a separate set of
 * choices and closes the dialog only when the check returns no message.
 */
#include "editing/frmGenerate.h"

#include "editing/Constraints.h"
#include "shell/Errors.h"
#include "shell/Prompter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace brinvale {

namespace {

// The leading whole number of a list's text; 0 when it does not start with one (an empty text,
// or a list with nothing selected yet).
int LeadingNumber(const QString& text) {
    const QString t = text.trimmed();
    int end = 0;
    while (end < t.size() && t[end].isDigit()) ++end;
    // At most six digits are converted, so a long typed number cannot overflow toInt: "12 x" gives
    // 12 and "1234567" gives 123456.
    return end == 0 ? 0 : t.left(std::min(end, 6)).toInt();
}

// Reads the text rather than the index, because the board lists are editable and may hold a typed
// number that is not the selected entry.
int ValueOf(const QComboBox* list) { return LeadingNumber(list->currentText()); }

QStringList Numbers(int from, int to) {
    QStringList list;
    for (int n = from; n <= to; ++n) list << QString::number(n);
    return list;
}

// A choice-only list with `entries`, nothing selected yet.
QComboBox* MakeList(QWidget* parent, const QStringList& entries, bool editable = false) {
    auto* list = new QComboBox(parent);
    list->setEditable(editable);
    // Typed text must not become a new entry: the code relies on an entry's index following from
    // its number.
    if (editable) list->setInsertPolicy(QComboBox::NoInsert);
    list->setMaxVisibleItems(14);
    list->addItems(entries);
    // Qt selects the first entry when an empty list is filled. Going back to -1 makes a later
    // choice of entry 0 a real change, so its handler runs on loading too.
    list->setCurrentIndex(-1);
    return list;
}

// Option buttons in one group; `handler` runs when one becomes selected, by the user or by code.
template <size_t N>
void Group(QWidget* parent, std::array<QRadioButton*, N>& buttons, const QStringList& captions,
           QBoxLayout* layout, const std::function<void(int)>& handler) {
    auto* group = new QButtonGroup(parent);
    for (size_t i = 0; i < N; ++i) {
        buttons[i] = new QRadioButton(captions.value(int(i)), parent);
        // The button's place in the array is its id, and that id is what the handler receives as
        // its index.
        group->addButton(buttons[i], int(i));
        layout->addWidget(buttons[i]);
    }
    QObject::connect(group, &QButtonGroup::idToggled, parent, [handler](int id, bool checked) {
        // The signal also comes for the button being switched off; without this test the handler
        // would run for the old choice as well as the new one.
        if (checked) handler(id);
    });
}

// Selects the button; runs its handler once, also when it was selected already.
void Select(QRadioButton* button, const std::function<void()>& handler) {
    // Qt sends no toggled signal when a checked button is checked again, so the handler has to be
    // called directly here.
    if (button->isChecked()) {
        handler();
        return;
    }
    button->setChecked(true);
}

}  // namespace

frmGenerate::frmGenerate(QWidget* mainWindow, ModBrinvale& model, Prompter& prompter,
                         ErrorReporter& errors)
    : QDialog(mainWindow), m(model), prompter_(prompter), errors_(errors) {
    setWindowTitle("Generate Hands");
    setModal(true);
    CreateControls();
    // Must follow CreateControls: the handlers it sets off reach into both hand panels, as
    // optSpecify_Click does when it captions the seat buttons of both.
    Form_Load(mainWindow);
}

// Passes a handler's work to the error reporter under this dialog's name. The signal connections
// made here all go through it, and a new control should be connected the same way, since Qt does
// not support exceptions leaving a slot.
void frmGenerate::Guard(const std::function<void()>& step) { errors_.guarded("frmGenerate", step); }

void frmGenerate::CreateControls() {
    auto* top = new QHBoxLayout;

    Frame2 = new QGroupBox("No. of hands to constrain", this);
    auto* l2 = new QVBoxLayout(Frame2);
    Group(Frame2, optnGen, {"1", "2"}, l2, [this](int i) { Guard([&] { optnGen_Click(i); }); });
    top->addWidget(Frame2);

    Frame3 = new QGroupBox("Specify hands by:", this);
    auto* l3 = new QVBoxLayout(Frame3);
    Group(Frame3, optSpecify, {"Direction", "Dealer"}, l3,
          [this](int i) { Guard([&] { optSpecify_Click(i); }); });
    top->addWidget(Frame3);

    Frame5 = new QGroupBox("Generate:", this);
    auto* l5 = new QGridLayout(Frame5);
    l5->addWidget(new QLabel("Boards", Frame5), 0, 0);
    for (int i = 0; i < 2; ++i) {
        cmbBoards[size_t(i)] = MakeList(Frame5, {}, true);
        connect(cmbBoards[size_t(i)], &QComboBox::currentIndexChanged, this, [this, i](int index) {
            // Index -1 means that nothing is selected, so there is no board number to compare.
            if (index >= 0) Guard([&] { cmbBoards_Click(i); });
        });
    }
    l5->addWidget(cmbBoards[0], 0, 1);
    l5->addWidget(new QLabel("to", Frame5), 0, 2);
    l5->addWidget(cmbBoards[1], 0, 3);
    chkPreview = new QCheckBox("Preview each hand", Frame5);
    chkPreview->setChecked(true);
    l5->addWidget(chkPreview, 1, 0, 1, 4);
    top->addWidget(Frame5);

    cmdGo = new QPushButton("Generate", this);
    cmdGo->setDefault(true);
    cmdGo->setAutoDefault(true);
    cmdCancel = new QPushButton("Cancel", this);
    connect(cmdGo, &QPushButton::clicked, this, [this] { Guard([&] { cmdGo_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Guard([&] { cmdCancel_Click(); }); });
    top->addWidget(cmdGo, 0, Qt::AlignTop);
    top->addWidget(cmdCancel, 0, Qt::AlignTop);

    auto* hands = new QHBoxLayout;
    for (int h = 0; h < 2; ++h) hands->addWidget(CreateHandPanel(h));

    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(hands);
    // One layout for every choice: a hidden hand, option group or constraint panel keeps its room,
    // and the dialog keeps the size that holds them all.
    all->setSizeConstraint(QLayout::SetFixedSize);
    for (int h = 0; h < 2; ++h)
        for (QWidget* part : std::initializer_list<QWidget*>{Frame1[size_t(h)], fraOptions[size_t(h)],
                                                            fraSuitLength[size_t(h)], fraHandType[size_t(h)]}) {
            // sizePolicy returns a copy, so the change takes effect only once it is set again
            // below.
            QSizePolicy keep = part->sizePolicy();
            keep.setRetainSizeWhenHidden(true);
            part->setSizePolicy(keep);
        }
}

// Builds the controls of one hand and stores them under h in the member arrays. The lambdas
// capture h and b by value because they run long after this method has returned.
QGroupBox* frmGenerate::CreateHandPanel(int h) {
    const size_t H = size_t(h);
    auto* panel = Frame1[H] = new QGroupBox(h == 0 ? "Hand 1" : "Hand 2", this);
    auto* grid = new QGridLayout(panel);

    auto* seats = new QVBoxLayout;
    Group(panel, optSuit[H], {"North", "East", "South", "West"}, seats,
          [this, h](int k) { Guard([&] { optSuit_Click(h, k); }); });
    grid->addLayout(seats, 0, 0);

    Frame4[H] = new QGroupBox("Constrain by:", panel);
    auto* l4 = new QVBoxLayout(Frame4[H]);
    Group(Frame4[H], optType[H], {"Suit length", "Hand type"}, l4,
          [this, h](int i) { Guard([&] { optType_Click(h, i); }); });
    grid->addWidget(Frame4[H], 0, 1, 1, 2);

    grid->addWidget(new QLabel("Min", panel), 1, 1);
    grid->addWidget(new QLabel("Max", panel), 1, 2);
    grid->addWidget(new QLabel("Points", panel), 2, 0);
    // The entries start at 0, so entry n stands at index n. The points handlers pass numbers to
    // setCurrentIndex on that ground, and the clamp in Form_Load uses the same upper limit.
    cmbMinPoints[H] = MakeList(panel, Numbers(0, 37));
    cmbMaxPoints[H] = MakeList(panel, Numbers(0, 37));
    connect(cmbMinPoints[H], &QComboBox::currentIndexChanged, this, [this, h](int index) {
        if (index >= 0) Guard([&] { cmbMinPoints_Click(h); });
    });
    connect(cmbMaxPoints[H], &QComboBox::currentIndexChanged, this, [this, h](int index) {
        if (index >= 0) Guard([&] { cmbMaxPoints_Click(h); });
    });
    grid->addWidget(cmbMinPoints[H], 2, 1);
    grid->addWidget(cmbMaxPoints[H], 2, 2);

    // The suit-length and hand-type panels share one place; one of them shows.
    fraSuitLength[H] = new QGroupBox("Suit Length", panel);
    auto* suits = new QGridLayout(fraSuitLength[H]);
    const QStringList names{"Spades", "Hearts", "Diamonds", "Clubs"};
    for (int s = 0; s < 4; ++s) {
        // Both hands share one flat array of suit lists: Hearts (s = 1) of the second hand (h = 1)
        // is 5. Form_Load gets the parts back as 5 % 4 = 1 and 5 / 4 = 1.
        const int b = 4 * h + s;
        lblSuit[size_t(b)] = new QLabel(names[s], fraSuitLength[H]);
        cmbMinCards[size_t(b)] = MakeList(fraSuitLength[H], Numbers(0, 13));
        cmbMaxCards[size_t(b)] = MakeList(fraSuitLength[H], Numbers(0, 13));
        connect(cmbMinCards[size_t(b)], &QComboBox::currentIndexChanged, this, [this, b](int index) {
            if (index >= 0) Guard([&] { cmbMinCards_Click(b); });
        });
        connect(cmbMaxCards[size_t(b)], &QComboBox::currentIndexChanged, this, [this, b](int index) {
            if (index >= 0) Guard([&] { cmbMaxCards_Click(b); });
        });
        suits->addWidget(lblSuit[size_t(b)], s, 0);
        suits->addWidget(cmbMinCards[size_t(b)], s, 1);
        suits->addWidget(cmbMaxCards[size_t(b)], s, 2);
    }
    grid->addWidget(fraSuitLength[H], 3, 0, 1, 3);

    fraHandType[H] = new QGroupBox("Hand type", panel);
    auto* types = new QVBoxLayout(fraHandType[H]);
    cmbHandType[H] = MakeList(fraHandType[H], {});
    connect(cmbHandType[H], &QComboBox::currentIndexChanged, this, [this, h](int index) {
        if (index >= 0) Guard([&] { cmbHandType_Click(h); });
    });
    types->addWidget(cmbHandType[H]);
    fraOptions[H] = new QGroupBox("Options", fraHandType[H]);
    auto* options = new QVBoxLayout(fraOptions[H]);
    Group(fraOptions[H], optHandType[H], {"", ""}, options,
          [this, h](int k) { Guard([&] { optHandType_Click(h, k); }); });
    // As high without a caption (a hand type with no options) as with one.
    for (QRadioButton* b : optHandType[H]) {
        // The letter is there only while the height is measured; cmbHandType_Click sets the
        // captions the user sees.
        b->setText(QStringLiteral("X"));
        b->setMinimumHeight(b->sizeHint().height());
        b->setText(QString());
    }
    types->addWidget(fraOptions[H]);
    types->addStretch();
    fraHandType[H]->hide();
    grid->addWidget(fraHandType[H], 3, 0, 1, 3);
    return panel;
}

void frmGenerate::Form_Load(QWidget* mainWindow) {
    if (mainWindow) setWindowIcon(mainWindow->windowIcon());
    // cmdGenerate_Click reads this flag after the dialog has closed and stops if it is set.
    // Setting it on loading lets Cancel and the window's close button count as cancelled without
    // code of their own.
    m.DialogCancelled = true;
    // Any stored count other than 1 is taken as two hands, and optnGen_Click then writes 2 back to
    // the model.
    const int gen = m.GenHands == 1 ? 0 : 1;
    Select(optnGen[size_t(gen)], [&] { optnGen_Click(gen); });
    for (size_t h = 0; h < 2; ++h) {
        // The minimum goes first and pulls the still empty maximum up with it; the stored maximum
        // then replaces that. Limits 10 and 15 pass through 10-10 to 10-15. Reversed limits 20 and
        // 12 pass through 20-20 and end as 12-12.
        cmbMinPoints[h]->setCurrentIndex(std::clamp(m.PointLimits[0][h], 0, 37));
        cmbMaxPoints[h]->setCurrentIndex(std::clamp(m.PointLimits[1][h], 0, 37));
    }
    for (int b = 0; b < 8; ++b) {
        cmbMinCards[size_t(b)]->setCurrentIndex(std::clamp(m.SuitLimits[0][b % 4][b / 4], 0, 13));
        cmbMaxCards[size_t(b)]->setCurrentIndex(std::clamp(m.SuitLimits[1][b % 4][b / 4], 0, 13));
    }
    for (int h = 0; h < 2; ++h) {
        // The seat is used as an array index on the next line, so it has to be within 0 to 3.
        const int seat = std::clamp(m.GenSeat[h], 0, 3);
        Select(optSuit[size_t(h)][size_t(seat)], [&] { optSuit_Click(h, seat); });
    }
    const int specify = m.ByDealer ? 1 : 0;
    // Also gives the seat buttons their captions for the current mode, replacing those set in
    // CreateHandPanel.
    Select(optSpecify[size_t(specify)], [&] { optSpecify_Click(specify); });
    for (int h = 0; h < 2; ++h) {
        const int type = m.BySuitLength[h] ? 0 : 1;
        Select(optType[size_t(h)][size_t(type)], [&] { optType_Click(h, type); });
    }
    for (int h = 0; h < 2; ++h) {
        QComboBox* list = cmbHandType[size_t(h)];
        {
            // The first addItem selects entry 0. Unblocked, that would run cmbHandType_Click and
            // overwrite HandTypeName[h] before the search below has compared it.
            const QSignalBlocker quiet(list);
            for (int t = 0; t <= ModBrinvale::LastHandType; ++t) list->addItem(m.HandTypeNames[t]);
            list->setCurrentIndex(-1);
        }
        for (int t = 0; t <= ModBrinvale::LastHandType; ++t)
            if (m.HandTypeNames[t] == m.HandTypeName[h]) {
                // The list stands at -1 here, so even entry 0 is a change and cmbHandType_Click
                // fills in the options. If no name matches, the list stays unselected and that
                // handler does not run.
                list->setCurrentIndex(t);
                break;
            }
    }
    for (size_t i = 0; i < 2; ++i) {
        // Both lists are filled and emptied of any selection before either is set, because
        // cmbBoards_Click compares the two.
        const QSignalBlocker quiet(cmbBoards[i]);
        cmbBoards[i]->addItems(Numbers(1, 999));
        cmbBoards[i]->setCurrentIndex(-1);
    }
    // Board n stands at index n - 1. For a range of 5 to 12 the first list becomes 5 and pulls the
    // empty second list to 5, then the second is set to 12. A stored range of 12 to 5 ends as 5 to
    // 5.
    for (size_t i = 0; i < 2; ++i) cmbBoards[i]->setCurrentIndex(std::clamp(m.BoardRange[i], 1, 999) - 1);
    chkPreview->setChecked(m.PreviewEach);
}

void frmGenerate::optnGen_Click(int Index) {
    m.GenHands = Index + 1;
    // Hiding the second panel leaves its settings alone, so they are back when two hands are
    // chosen again.
    Frame1[1]->setVisible(Index == 1);
}

void frmGenerate::optSpecify_Click(int Index) {
    m.ByDealer = Index == 1;
    for (int k = 0; k < 4; ++k) {
        // Only the captions change, not GenSeat: the stored index 2 is shown as SeatName[2] or as
        // "Dealer+2", depending on the mode.
        const QString caption = Index == 1 ? (k == 0 ? QString("Dealer") : "Dealer+" + QString::number(k))
                                           : m.SeatName[k];
        optSuit[0][size_t(k)]->setText(caption);
        optSuit[1][size_t(k)]->setText(caption);
    }
}

void frmGenerate::optSuit_Click(int h, int Index) { m.GenSeat[h] = Index; }

void frmGenerate::optType_Click(int h, int Index) {
    m.BySuitLength[h] = Index == 0;
    fraSuitLength[size_t(h)]->setVisible(Index == 0);
    fraHandType[size_t(h)]->setVisible(Index == 1);
}

void frmGenerate::cmbHandType_Click(int h) {
    const size_t H = size_t(h);
    const int t = cmbHandType[H]->currentIndex();
    if (t < 0 || t > ModBrinvale::LastHandType) return;
    m.HandTypeName[h] = cmbHandType[H]->currentText();
    fraOptions[H]->show();
    // Must be set before Select below: optHandType_Click uses it to find the type whose option it
    // stores, and with the old index it would overwrite the option of the type just left.
    m.HandTypeIndex[h] = t;
    if (m.HandTypeOptions[0][t].isEmpty()) fraOptions[H]->hide();
    optHandType[H][0]->setText(m.HandTypeOptions[0][t]);
    optHandType[H][1]->setText(m.HandTypeOptions[1][t]);
    const int option = m.HandTypeOption[t][h] == 1 ? 1 : 0;
    // The option is remembered per hand type and hand. When the new type's option matches the
    // button already on, no toggle happens, and Select still runs the handler.
    Select(optHandType[H][size_t(option)], [&] { optHandType_Click(h, option); });
}

void frmGenerate::optHandType_Click(int h, int Index) {
    const int t = m.HandTypeIndex[h];
    // The index may still be the one the model held before loading if no type has been selected,
    // so it is checked before use.
    if (t >= 0 && t <= ModBrinvale::LastHandType) m.HandTypeOption[t][h] = Index;
}

// A new minimum raises the maximum to it; a new maximum lowers the minimum. Selecting the
// entry a list already shows runs nothing, so the pair settles after one step.
void frmGenerate::cmbMinCards_Click(int Index) {
    const int lo = ValueOf(cmbMinCards[size_t(Index)]);
    // With a maximum of 4, a new minimum of 7 gives 7. The maximum's handler then finds min(7, 7)
    // = 7, which the minimum already shows, and the exchange ends.
    const int hi = std::max(lo, ValueOf(cmbMaxCards[size_t(Index)]));
    cmbMaxCards[size_t(Index)]->setCurrentIndex(hi);
}

void frmGenerate::cmbMaxCards_Click(int Index) {
    const int hi = ValueOf(cmbMaxCards[size_t(Index)]);
    const int lo = std::min(hi, ValueOf(cmbMinCards[size_t(Index)]));
    cmbMinCards[size_t(Index)]->setCurrentIndex(lo);
}

void frmGenerate::cmbMinPoints_Click(int h) {
    const int lo = ValueOf(cmbMinPoints[size_t(h)]);
    // An unselected maximum reads as 0 and so takes the minimum's value, which Form_Load relies
    // on.
    cmbMaxPoints[size_t(h)]->setCurrentIndex(std::max(lo, ValueOf(cmbMaxPoints[size_t(h)])));
}

void frmGenerate::cmbMaxPoints_Click(int h) {
    const int hi = ValueOf(cmbMaxPoints[size_t(h)]);
    cmbMinPoints[size_t(h)]->setCurrentIndex(std::min(hi, ValueOf(cmbMinPoints[size_t(h)])));
}

void frmGenerate::cmbBoards_Click(int Index) {
    // The list just changed wins. From 10 to 20, choosing 25 in the first list gives 25 to 25,
    // while choosing 5 in the second gives 5 to 5.
    if (ValueOf(cmbBoards[1]) < ValueOf(cmbBoards[0]))
        cmbBoards[size_t(1 - Index)]->setCurrentIndex(cmbBoards[size_t(Index)]->currentIndex());
}

void frmGenerate::cmdGo_Click() {
    GenerateChoices choices;
    // The lists of both hands are read, even when one hand is to be constrained and the second
    // panel is hidden.
    for (size_t b = 0; b < 8; ++b) {
        choices.Cards[0][b] = ValueOf(cmbMinCards[b]);
        choices.Cards[1][b] = ValueOf(cmbMaxCards[b]);
    }
    for (size_t h = 0; h < 2; ++h) {
        choices.Points[0][h] = ValueOf(cmbMinPoints[h]);
        choices.Points[1][h] = ValueOf(cmbMaxPoints[h]);
    }
    // Passed on as text, since the user may have typed something that is not a plain number.
    for (size_t i = 0; i < 2; ++i) choices.Boards[i] = cmbBoards[i]->currentText();
    choices.Preview = chkPreview->isChecked();
    std::array<QString, 4> captions;
    // The first four labels belong to the first hand; the second hand has the same suit names, so
    // they serve for both.
    for (size_t s = 0; s < 4; ++s) captions[s] = lblSuit[s]->text();
    const QString failure = CheckConstraints(m, choices, captions);
    if (!failure.isEmpty()) {
        prompter_.Message(failure, Buttons::OK);
        // Returning without accept keeps the dialog open with its entries, so the user can correct
        // them.
        return;
    }
    accept();
}

// Closes without restoring anything: choices that the option buttons and hand-type lists have
// already written to the model remain there.
void frmGenerate::cmdCancel_Click() { reject(); }

}  // namespace brinvale
