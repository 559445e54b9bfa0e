/*
 * Asks for a new library name and copies the current library's folder to it. ShowModal resets the
 * state through Form_Load and then blocks in exec. Typed characters are filtered one by one on
 * their way to the field, and the whole name is checked again before the copy. The outcome reaches
 * the caller through m_.DialogCancelled, which done settles from mOK as the dialog closes.
 */
#include "shell/frmCopyLib.h"

#include "shell/LibraryManagement.h"
#include "shell/LibraryNames.h"
#include "shell/QtTableWidgets.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace brinvale {

frmCopyLib::frmCopyLib(ModBrinvale& m, AppServices& services, QWidget* parent)
    : QDialog(parent), m_(m), services_(services) {
    setObjectName("frmCopyLib");
    setWindowTitle("Copy Library");
    if (parent) setWindowIcon(parent->windowIcon());
    setFixedSize(Px(5085), Px(1665));
    lblCopy = new QLabel("Copy Library", this);
    lblCopy->setObjectName("lblCopy");
    lblCopy->setTextFormat(Qt::PlainText);  // the library name is never markup
    lblCopy->move(Px(120), Px(120));
    lblCopy->adjustSize();
    fraCopy = new QGroupBox("New library name:", this);
    fraCopy->setObjectName("fraCopy");
    SetTwipsGeometry(fraCopy, 120, 480, 3495, 975);
    txtLibName = new QLineEdit(fraCopy);
    txtLibName->setObjectName("txtLibName");
    SetTwipsGeometry(txtLibName, 240, 360, 3015, 375);
    cmdOK = new QPushButton("Copy", this);
    cmdOK->setObjectName("cmdOK");
    SetTwipsGeometry(cmdOK, 3720, 600, 1215, 375);
    cmdOK->setDefault(true);
    cmdOK->setEnabled(false);
    cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    SetTwipsGeometry(cmdCancel, 3720, 1080, 1215, 375);
    txtLibName->installEventFilter(this);
    txtLibName->setFocus();
    connect(txtLibName, &QLineEdit::textChanged, this, [this] { Guard([&] { txtLibName_Change(); }); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { Guard([&] { cmdOK_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Guard([&] { cmdCancel_Click(); }); });
}

bool frmCopyLib::Guard(const std::function<void()>& step) {
    return services_.errors.guarded("frmCopyLib", step);
}

void frmCopyLib::ShowModal() {
    Guard([&] { Form_Load(); });
    exec();
}

void frmCopyLib::Form_Load() {
    m_.DialogCancelled = false;
    mOK = false;
    lblCopy->setText("Copy library " + m_.LibraryName);
    lblCopy->adjustSize();
}

bool frmCopyLib::eventFilter(QObject* watched, QEvent* event) {
    // Only plain characters are judged. Backspace (0x08) and Return (0x0D) lie below 0x20, Delete
    // is 0x7F, and Ctrl or Alt combinations are shortcuts, so editing keys still work. The handler
    // refuses a key by setting KeyAscii to 0.
    if (watched == txtLibName && event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (!ke->text().isEmpty() && !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            int KeyAscii = ke->text().at(0).unicode();
            if (KeyAscii >= 0x20 && KeyAscii != 0x7F) {
                Guard([&] { txtLibName_KeyPress(KeyAscii); });
                if (KeyAscii == 0) return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmCopyLib::txtLibName_KeyPress(int& KeyAscii) {
    // The text the key lands in: a selected part is replaced by the key.
    QString text = txtLibName->text();
    // With "abc" wholly selected the key lands in an empty text, so it is judged as the first
    // character of the name.
    if (txtLibName->hasSelectedText())
        text.remove(txtLibName->selectionStart(), txtLibName->selectedText().size());
    if (IsRefusedLibraryKey(QChar(KeyAscii), text.isEmpty())) {
        services_.prompter.Beep();
        KeyAscii = 0;
    }
}

void frmCopyLib::txtLibName_Change() { cmdOK->setEnabled(!txtLibName->text().isEmpty()); }

void frmCopyLib::cmdOK_Click() {
    // Blanks around the name are dropped, as the library list does: a folder named with them
    // would never be listed. Pasted text passes no key filter, so the whole name is checked.
    const QString name = txtLibName->text().trimmed();
    const QString target = LibraryPath(m_.LibraryRoot, name);
    if (target.isEmpty()) {
        services_.prompter.Message(txtLibName->text() +
                                   " cannot be used as a library name\r\nPlease choose a different name");
        return;
    }
    // exists() follows a symbolic link and is false for one whose target is gone, so isSymLink is
    // asked as well. Either way the dialog stays open for another name.
    if (QFileInfo(target).exists() || QFileInfo(target).isSymLink()) {
        services_.prompter.Message(name + " already exists\r\nPlease choose a different name");
        return;
    }
    // A failed copy is reported; the dialog closes and the list is rebuilt all the same.
    Guard([&] {
        const QString source = LibraryPath(m_.LibraryRoot, m_.LibraryName);
        // Raising inside this inner Guard ends only the copy, so mOK and accept below are still
        // reached.
        if (source.isEmpty()) RaiseError(Err::PathNotFound);
        CopySucceeded(services_.prompter, CopyFolder(source, target));
    });
    // Must be set before accept: accept calls done, whose Form_Unload would otherwise mark the
    // dialog as cancelled.
    mOK = true;
    accept();
}

void frmCopyLib::cmdCancel_Click() {
    m_.DialogCancelled = true;
    reject();
}

void frmCopyLib::Form_Unload() {
    // Catches Esc and the close box, which do not pass cmdCancel_Click.
    if (!mOK) m_.DialogCancelled = true;
}

void frmCopyLib::done(int result) {
    Guard([&] { Form_Unload(); });
    QDialog::done(result);
}

}  // namespace brinvale
