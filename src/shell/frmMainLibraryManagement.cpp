// The library commands of the main window: export and import of libraries, a new library root,
// copying the current library and removing one.
#include "shell/LibraryManagement.h"
#include "shell/LibraryNames.h"
#include "shell/Settings.h"
#include "shell/frmCopyLib.h"
#include "shell/frmDeleteLib.h"
#include "shell/frmMain.h"
#include "shell/modFolder.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>

namespace brinvale {

namespace {

// A folder chosen for another library root, ending in "/"; the empty text when nothing was
// chosen or it is refused (a drive root, or the root itself).
QString OtherRoot(Prompter& prompter, const QString& picked, const QString& root) {
    if (picked.isEmpty()) return {};
    const QString chosen = NormalLibraryRoot(picked);
    if (chosen == "/") {
        prompter.Message("Please choose a sub-folder, not " + picked);
        return {};
    }
    if (chosen == NormalLibraryRoot(root)) {
        prompter.Message("That is the same folder as the existing folder");
        return {};
    }
    return chosen;
}

}  // namespace

void frmMain::SetUpLibraryManagement() {
    auto add = [this](QMenu* menu, const char* caption, const char* name, void (frmMain::*handler)()) {
        auto* a = menu->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [this, handler] { Guard([&] { (this->*handler)(); }); });
        return a;
    };
    mnuFile->addSeparator();
    mnuImportLibrary = add(mnuFile, "Import a library", "mnuImportLibrary", &frmMain::mnuImportLibrary_Click);
    mnuImportLibraries = add(mnuFile, "Import a set of  libraries", "mnuImportLibraries",
                             &frmMain::mnuImportLibraries_Click);
    mnuFile->addSeparator();
    mnuExportLibrary = add(mnuFile, "Export this library", "mnuExportLibrary", &frmMain::mnuExportLibrary_Click);
    mnuExportLibraries = add(mnuFile, "Export all libraries", "mnuExportLibraries",
                             &frmMain::mnuExportLibraries_Click);
    mnuFile->addSeparator();  // Exit follows
    mnuEdit->addSeparator();
    mnuCopyLibrary = add(mnuEdit, "Copy this library", "mnuCopyLibrary", &frmMain::mnuCopyLibrary_Click);
    mnuDeleteLibrary = add(mnuEdit, "Remove a library", "mnuDeleteLibrary", &frmMain::mnuDeleteLibrary_Click);
    mnuMoveLibraries = add(mnuEdit, "Change library location", "mnuMoveLibraries",
                           &frmMain::mnuMoveLibraries_Click);

    lblWait->setText("Please wait whilst files are copied");
    lblWait->setWordWrap(true);
    lblWait->setFont(QtFont("MS Sans Serif", 18, true));
    QPalette p = lblWait->palette();
    p.setColor(QPalette::WindowText, QColor(255, 0, 0));
    lblWait->setPalette(p);
    SetTwipsGeometry(lblWait, 6000, 720, 3375, 1335);
    lblWait->hide();
}

void frmMain::WithWaitIndication(const std::function<void()>& copy) {
    // Its own shown state, not whether the window is on screen.
    const bool northVisible = !fraHands[0]->isHidden();
    fraHands[0]->hide();
    lblWait->show();
    lblWait->raise();
    repaint();
    // The label goes whatever became of the copy; a failure is reported on the way.
    Guard(copy);
    lblWait->hide();
    fraHands[0]->setVisible(northVisible);
}

void frmMain::mnuExportLibrary_Click() {
    if (services.prompter.Message("Please choose the location\r\nto copy your library (" +
                                      m.LibraryName + ") to",
                                  Buttons::OKCancel) != Answer::OK)
        return;
    QString chosen = BrowseFolder("Choose the library location", StartFolder());
    if (chosen.isEmpty()) return;
    if (!chosen.endsWith('/')) chosen += '/';
    if (HasEntry(chosen, m.LibraryName) &&
        services.prompter.Message(
            "That folder already exists\r\nDo you wish to overwrite any existing boards?",
            Buttons::YesNo) != Answer::Yes)
        return;
    const QString source = LibraryPath(m.LibraryRoot, m.LibraryName);
    if (source.isEmpty()) RaiseError(Err::PathNotFound);
    CopySucceeded(services.prompter, CopyFolder(source, chosen + m.LibraryName));
}

void frmMain::mnuExportLibraries_Click() {
    if (services.prompter.Message("Please choose the folder (new or existing)\r\nto copy your libraries to",
                                  Buttons::OKCancel) != Answer::OK)
        return;
    const QString chosen = OtherRoot(
        services.prompter, BrowseFolder("Choose the macro library folder", StartFolder()), m.LibraryRoot);
    if (chosen.isEmpty()) return;
    if (services.prompter.Message("Do you want to copy all your libraries from\r\n" + m.LibraryRoot +
                                      "\r\nto " + chosen,
                                  Buttons::YesNo) != Answer::Yes)
        return;
    const QString root = m.LibraryRoot;
    WithWaitIndication([&] { CopySucceeded(services.prompter, CopyLibraries(root, chosen)); });
}

void frmMain::mnuImportLibrary_Click() {
    const QString chosen = BrowseFolder("Choose the library to import", StartFolder());
    if (chosen.isEmpty()) return;
    const QString name = LastComponent(chosen);
    const QString target = LibraryPath(m.LibraryRoot, name);
    if (target.isEmpty()) {
        services.prompter.Message(chosen + "\r\ncannot be used as a library name");
        return;
    }
    if (HasEntry(m.LibraryRoot, name)) {
        services.prompter.Message("You already have a library - " + name +
                                  "\r\nPlease delete it before importing a library of the same name");
        return;
    }
    if (!HoldsBoards(chosen)) {
        services.prompter.Message("There are no boards in the library\r\n" + chosen);
        return;
    }
    // The board shown is saved (or not) in its own library before the imported one takes its
    // place; otherwise the prompt would offer it as board 1 of the library just imported.
    if (CheckSaveChanges() == "Cancel") return;
    m.Dirty = false;
    UpdateCommands();
    // A failed copy is reported and the window stays on the library it showed.
    if (!CopySucceeded(services.prompter, CopyFolder(chosen, target))) return;
    if (!StoreLibraryName(services.settings, name)) RaiseError(Err::PathFileAccess);

    m.LibraryName = name;
    m.UpdateLibraryFolder();
    {
        QStringList names;
        for (int i = 0; i < cmbLibs->count(); ++i) names << cmbLibs->itemText(i);
        if (!names.contains(name)) names << name;
        names = SortedLibraryNames(names);
        const QSignalBlocker block(cmbLibs);
        cmbLibs->clear();
        cmbLibs->addItems(names);
        cmbLibs->setCurrentIndex(names.indexOf(name));
        cmbLibs->setEditText(name);
    }
    cmbLibs_Change();
    m.LibIndex = cmbLibs->currentIndex();
    LoadLinData();
    SetLinVisible();
    m.BoardNo = 1;
    FindFiles();
}

void frmMain::mnuImportLibraries_Click() {
    if (services.prompter.Message("Please choose the folder containing the libraries to import",
                                  Buttons::OKCancel) != Answer::OK)
        return;
    const QString chosen =
        BrowseFolder("Choose the folder containing the libraries to import", StartFolder());
    if (chosen.isEmpty()) return;
    const ImportSetPlan plan = PlanImportSet(chosen, m.LibraryRoot);
    const QString question = ImportSetQuestion(plan, chosen);
    if (plan.copy.isEmpty()) {
        services.prompter.Message(question);
        return;
    }
    if (services.prompter.Message(question, Buttons::OKCancel) != Answer::OK) return;
    // The list is rebuilt afterwards, which shows board 1 again: the board shown is saved (or
    // not) before anything is copied.
    if (CheckSaveChanges() == "Cancel") return;
    m.Dirty = false;
    int nEmpty = 0, nCopied = 0;
    bool diskFull = false;
    for (const QString& name : plan.copy) {
        const QString source = JoinPath(chosen, name);
        if (!HoldsBoards(source)) {
            ++nEmpty;
            continue;
        }
        if (diskFull) continue;  // said once; the others could only fail as well
        // Only a library that arrived counts as copied.
        Guard([&] {
            // Looked at again at the copy: a library never merges into one already there.
            if (HasEntry(m.LibraryRoot, name))
                RaiseError(Err::PathFileAccess, "You already have a library - " + name);
            const CopyResult r = CopyFolder(source, LibraryPath(m.LibraryRoot, name));
            diskFull = !r.diskFull.isEmpty();
            if (CopySucceeded(services.prompter, r)) ++nCopied;
        });
    }
    services.prompter.Message(ImportSetReport(nEmpty, nCopied));
    if (nCopied > 0) GetLibraryNames();
}

void frmMain::mnuMoveLibraries_Click() {
    if (services.prompter.Message("Your library of hands is currently stored in the folder:\r\n" +
                                      m.LibraryRoot +
                                      "\r\nPlease choose a different folder (new or existing)\r\n",
                                  Buttons::OKCancel) != Answer::OK)
        return;
    const QString chosen = OtherRoot(
        services.prompter, BrowseFolder("Choose the macro library folder", StartFolder()), m.LibraryRoot);
    if (chosen.isEmpty()) return;
    // The board shown is saved (or not) under the root it came from, before anything is stored
    // or switched. Cancel leaves everything as it was.
    if (CheckSaveChanges() == "Cancel") return;
    m.Dirty = false;
    UpdateCommands();
    const QString oldRoot = m.LibraryRoot;
    QString library = m.LibraryName;
    if (services.prompter.Message("Do you want to copy all your libraries from\r\n" + oldRoot +
                                      "\r\nto " + chosen,
                                  Buttons::YesNo) == Answer::Yes) {
        // The old root stays as it is: nothing there is removed, also after the copy. A copy
        // that failed is reported and the window stays where it was.
        bool copied = false;
        WithWaitIndication(
            [&] { copied = CopySucceeded(services.prompter, CopyLibraries(oldRoot, chosen)); });
        if (!copied) return;
    } else {
        const QString folder = LibraryFolderPath(chosen, library);
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
            library = DefaultLibraryName;
            const QString made = LibraryFolderPath(chosen, library);
            const QString cause = MakeLibraryFolder(made);
            if (!cause.isEmpty()) {
                services.prompter.Message(CannotCreateLibraryMessage(made, cause));
                return;
            }
        }
    }
    if (!StoreLibraryRoot(services.settings, chosen))
        RaiseError(Err::PathFileAccess);
    m.LibraryRoot = chosen;
    m.LibraryName = library;
    m.UpdateLibraryFolder();
    GetLibraryNames();
}

// The list is rebuilt after the copy or the removal, which shows board 1 again: the save prompt
// comes before the dialog. When the dialog is then cancelled, a board whose changes were just
// dropped shows its file again.
template <class Dialog>
void RunLibraryDialog(frmMain& w) {
    const bool hadChanges = w.m.Dirty;
    if (w.CheckSaveChanges() == "Cancel") return;
    w.m.Dirty = false;
    Dialog dlg(w.m, w.services, &w);
    dlg.ShowModal();
    if (!w.m.DialogCancelled)
        w.GetLibraryNames();
    else if (hadChanges)
        w.LoadHand();
}

void frmMain::mnuCopyLibrary_Click() { RunLibraryDialog<frmCopyLib>(*this); }

void frmMain::mnuDeleteLibrary_Click() { RunLibraryDialog<frmDeleteLib>(*this); }

}  // namespace brinvale
