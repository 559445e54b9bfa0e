#pragma once
// "Rotate/Swap": exchanges two hands or two suits, or turns the deal, through the main window's
// swap and SwapSuit. Stays open after each operation; "Done" closes it.

#include <QDialog>

#include <array>
#include <functional>

class QPushButton;
class QRadioButton;

namespace brinvale {

class ErrorReporter;

class frmSwap : public QDialog {
    Q_OBJECT
public:
    using Operation = std::function<void(int, int)>;

    // `swap` and `swapSuit` are the main window's procedures; `topLeft` is where the dialog goes
    // on the screen (the left of the East hand and the top of the South hand).
    frmSwap(QWidget* mainWindow, ErrorReporter& errors, Operation swap, Operation swapSuit,
            QPoint topLeft);

    int mFrom = 0;
    int mTo = 0;
    int mFromSuit = 0;
    int mToSuit = 0;

    std::array<QRadioButton*, 4> OptFrom{};
    std::array<QRadioButton*, 4> OptTo{};
    std::array<QRadioButton*, 4> OptFromSuit{};
    std::array<QRadioButton*, 4> OptToSuit{};
    QPushButton* cmdSwap = nullptr;
    QPushButton* cmdSwapSuit = nullptr;
    std::array<QPushButton*, 3> cmdRotate{};
    QPushButton* cmdcancel = nullptr;

    void OptFrom_Click(int index);
    void OptTo_Click(int index);
    void OptFromSuit_Click(int index);
    void OptToSuit_Click(int index);
    void cmdSwap_Click();
    void cmdSwapSuit_Click();
    void cmdRotate_Click(int index);
    void cmdcancel_Click();

private:
    void Form_Load(QWidget* mainWindow, QPoint topLeft);
    void Guard(const std::function<void()>& step);

    ErrorReporter& errors_;
    Operation swap_;
    Operation swapSuit_;
};

}  // namespace brinvale
