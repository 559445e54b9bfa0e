/*
 * Shows a modal dialog that moves one chosen library folder to the recycle bin. ShowModal runs
 * Form_Load, which fills the list and picks its first entry, and then enters the dialog's event
 * loop. A choice in the list stores the name in mLib, and cmdok_Click acts on that name, not on
 * the text in the field. The outcome goes back through m_.DialogCancelled: Form_Load clears it,
 * and Form_Unload sets it again unless mOK is true.
 */
#include "shell/frmDeleteLib.h"

#include "shell/LibraryManagement.h"
#include "shell/QtTableWidgets.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalBlocker>

namespace brinvale {

frmDeleteLib::frmDeleteLib(ModBrinvale& m, AppServices& services, QWidget* parent)
    : QDialog(parent), m_(m), services_(services) {
    setObjectName("frmDeleteLib");
    setWindowTitle("Delete Library");
    if (parent) setWindowIcon(parent->windowIcon());
    setFixedSize(Px(5295), Px(1860));
    Frame1 = new QGroupBox("Recycle the selected library", this);
    Frame1->setObjectName("Frame1");
    SetTwipsGeometry(Frame1, 360, 360, 3495, 855);
    cmbLibs = new QComboBox(Frame1);
    cmbLibs->setObjectName("cmbLibs");
    cmbLibs->setEditable(true);
    // Typing never adds an entry or chooses a library: only a choice from the list does.
    cmbLibs->setInsertPolicy(QComboBox::NoInsert);
    SetTwipsGeometry(cmbLibs, 240, 360, 3015, 315);
    cmdok = new QPushButton("Recycle ", this);
    cmdok->setObjectName("cmdok");
    // An auto-default button in a dialog is pressed by Enter; without this, Enter in the list's
    // field could recycle the library.
    cmdok->setAutoDefault(false);
    SetTwipsGeometry(cmdok, 360, 1320, 3495, 375);
    cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setAutoDefault(false);
    SetTwipsGeometry(cmdCancel, 3960, 480, 1215, 375);
    cmbLibs->setFocus();
    connect(cmbLibs, &QComboBox::currentIndexChanged, this, [this] { Guard([&] { cmbLibs_Click(); }); });
    connect(cmdok, &QPushButton::clicked, this, [this] { Guard([&] { cmdok_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Guard([&] { cmdCancel_Click(); }); });
}

bool frmDeleteLib::Guard(const std::function<void()>& step) {
    return services_.errors.guarded("frmDeleteLib", step);
}

void frmDeleteLib::ShowModal() {
    closeAtOnce_ = false;
    Guard([&] { Form_Load(); });
    if (closeAtOnce_) {
        // exec() is skipped, but done() still runs Form_Unload, so the caller sees DialogCancelled
        // set.
        done(QDialog::Rejected);
        return;
    }
    exec();
}

void frmDeleteLib::Form_Load() {
    m_.DialogCancelled = false;
    mOK = false;
    const QStringList names = LibraryFolders(m_.LibraryRoot);
    {
        const QSignalBlocker block(cmbLibs);
        cmbLibs->clear();
        cmbLibs->addItems(names);
        // Index -1 makes the later step to 0 a real change, which is what emits the signal.
        cmbLibs->setCurrentIndex(-1);
    }
    if (names.isEmpty()) {
        services_.prompter.Message("There are no libraries in " + m_.LibraryRoot);
        closeAtOnce_ = true;
        return;
    }
    cmbLibs->setCurrentIndex(0);  // runs cmbLibs_Click
}

void frmDeleteLib::cmbLibs_Click() {
    const int i = cmbLibs->currentIndex();
    if (i < 0) return;
    mLib = cmbLibs->itemText(i);
    cmdok->setText("Recycle " + LiteralCaption(mLib));
}

void frmDeleteLib::cmdok_Click() {
    if (mLib.isEmpty()) return;
    // The current library is refused before any path is built, and the dialog stays open for
    // another choice.
    if (mLib == m_.LibraryName) {
        services_.prompter.Message("Cannot delete the library currently in use");
        return;
    }
    // The name came from the listing; it is checked again so that no path outside the root is
    // ever handed to the trash.
    const QString path = LibraryPath(m_.LibraryRoot, mLib);
    QString why;
    if (path.isEmpty() || DeleteToRecycleBin(services_.desktop, path, &why) != 0)
        services_.prompter.Message("Unable to delete the library " + m_.LibraryRoot + mLib);
    mOK = true;
    accept();
}

void frmDeleteLib::cmdCancel_Click() {
    m_.DialogCancelled = true;
    reject();
}

void frmDeleteLib::Form_Unload() {
    if (!mOK) m_.DialogCancelled = true;
}

// accept(), reject() and the window's close box all end here, so Form_Unload needs no call of its
// own from the buttons.
void frmDeleteLib::done(int result) {
    Guard([&] { Form_Unload(); });
    QDialog::done(result);
}

}  // namespace brinvale
