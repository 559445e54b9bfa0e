// The board and library lists of the main window: choosing a board, a library and the size.
#include "shell/LibraryManagement.h"
#include "shell/LibraryNames.h"
#include "shell/Settings.h"
#include "shell/frmMain.h"
#include "shell/modFolder.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <vector>

namespace brinvale {

namespace {

// The numbers of the board files in `folder`: regular files, not links, named as boards. One
// pass over the folder's entries, which name their kind: no look-up per name (the library is
// counted at every start, before the window shows).
std::vector<int> BoardNumbersIn(const QString& folder) {
    std::vector<int> numbers;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) return numbers;
    while (const dirent* e = ::readdir(dir)) {
        const int n = BoardNumberOfFileName(QString::fromLatin1(e->d_name));
        if (n == 0) continue;
        bool regular = e->d_type == DT_REG;
        if (e->d_type == DT_UNKNOWN) {
            struct stat st {};
            regular = ::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                      S_ISREG(st.st_mode);
        }
        if (regular) numbers.push_back(n);
    }
    ::closedir(dir);
    return numbers;
}

}  // namespace

namespace {

// Fills a list without running its choice handler and leaves it with no entry selected, so that
// the next selection in code always counts as a change.
void Refill(QComboBox* list, const QStringList& entries) {
    const QSignalBlocker block(list);
    list->clear();
    list->addItems(entries);
    list->setCurrentIndex(-1);
}

QStringList Numbers(int last) {
    QStringList out;
    out.reserve(last);
    for (int n = 1; n <= last; ++n) out << QString::number(n);
    return out;
}

// Selects `index` without a signal; true when the selection changed.
bool SelectQuietly(QComboBox* list, int index) {
    const QSignalBlocker block(list);
    const int before = list->currentIndex();
    list->setCurrentIndex(index);
    return list->currentIndex() != before;
}

}  // namespace

bool frmMain::IsUsableLibrary() const { return IsValidLibraryName(m.LibraryName); }

QString frmMain::StartFolder() const { return FolderBrowseStart(lastChosenFolder_); }

QString frmMain::BrowseFolder(const QString& title, const QString& start) {
    const QString chosen = BrowseForFolder(services.prompter, services.errors, 0, start, title);
    if (!chosen.isEmpty()) lastChosenFolder_ = chosen;
    return chosen;
}

void frmMain::SelectBoardEntry(int index) {
    if (SelectQuietly(cmbBoard, index)) cmbBoard_Click();
}

void frmMain::SelectMaxBoardEntry(int index) {
    if (SelectQuietly(cmbMaxBoard, index)) cmbMaxBoard_Click();
}

void frmMain::SelectLibEntry(int index) {
    if (SelectQuietly(cmbLibs, index)) cmbLibs_Click();
}

void frmMain::CountHands() {
    m.BoardExists.fill(false);
    m.nBoardFiles = 0;
    m.FirstBoard = 1000;
    m.LastBoard = 0;
    if (IsUsableLibrary()) {
        for (const int n : BoardNumbersIn(m.LibraryFolder))
            if (n >= 1 && n <= 999 && !m.BoardExists[n]) {
                m.BoardExists[n] = true;
                ++m.nBoardFiles;
            }
        for (int n = 1; n <= 999; ++n)
            if (m.BoardExists[n]) {
                m.LastBoard = n;
                if (m.FirstBoard == 1000) m.FirstBoard = n;
            }
    }
    ShowLibraryCount();
}

void frmMain::CountSavedBoard(int board) {
    if (board >= 1 && board <= 999 && !m.BoardExists[board]) {
        m.BoardExists[board] = true;
        ++m.nBoardFiles;
        m.FirstBoard = std::min(m.FirstBoard, board);
        m.LastBoard = std::max(m.LastBoard, board);
    }
    ShowLibraryCount();
}

void frmMain::ShowLibraryCount() {
    fraLibrary->setTitle("Library - " + LiteralCaption(m.LibraryName));
    lblLibrary->setText(QString::number(m.nBoardFiles) + " boards in library");
}

void frmMain::FindFiles() {
    // What interrupted writes left in the library goes when it is opened.
    if (IsUsableLibrary()) RemoveLeftoverTemporaryFiles(m.LibraryFolder);
    CountHands();
    m.MaxBoard = m.LastBoard == 0 ? 24 : m.LastBoard;
    Refill(cmbBoard, Numbers(m.MaxBoard));
    m.BoardNo = std::clamp(m.BoardNo, 1, m.MaxBoard);
    SelectBoardEntry(m.BoardNo - 1);
    // The size's handler would refill the board list, load the board and count the library once
    // more, to the same end: the size shown is the one just counted, so no board goes.
    SelectQuietly(cmbMaxBoard, m.MaxBoard - 1);
}

void frmMain::GetLibraryNames() {
    // Without a root there is nowhere to list or create a library (the first run was refused).
    if (m.LibraryRoot.isEmpty()) return;
    // Folders whose names could not be typed back as library names, and linked folders, are
    // not listed.
    QStringList names = LibraryFolders(m.LibraryRoot);
    m.LibIndex = names.isEmpty() ? -1 : 0;
    const int current = names.indexOf(m.LibraryName);
    if (current >= 0) m.LibIndex = current;
    if (names.isEmpty()) {
        const QString folder = LibraryFolderPath(m.LibraryRoot, DefaultLibraryName);
        const QString cause = MakeLibraryFolder(folder);
        if (!cause.isEmpty())
            RaiseError(Err::PathNotFound, CannotCreateLibraryMessage(folder, cause));
        m.LibraryName = DefaultLibraryName;
        m.UpdateLibraryFolder();
        names << m.LibraryName;
        m.LibIndex = 0;
    }
    Refill(cmbLibs, names);
    SelectLibEntry(m.LibIndex);
}

QString frmMain::CheckSaveChanges() {
    if (InBoardChange) return "Cancel";
    if (m.Dirty) {
        const Answer a = services.prompter.Message(
            "Do you want to save changes to board " + QString::number(m.BoardNo) +
                " in library " + m.LibraryName + "?",
            Buttons::YesNoCancel, "Save changes?");
        if (a == Answer::Cancel) return "Cancel";
        if (a == Answer::Yes) {
            SaveHand(4);
            // The save was refused or failed (overwrite declined, read-only, write error): the
            // move is off and the changes stay.
            if (m.Dirty) return "Cancel";
        } else {
            m.Dirty = false;
        }
    }
    return "OK";
}

void frmMain::cmbBoard_Click() {
    if (!LeavePlayFirst() || CheckSaveChanges() == "Cancel") {
        InBoardChange = true;
        SelectBoardEntry(m.BoardNo - 1);
        InBoardChange = false;
        return;
    }
    const int chosen = cmbBoard->currentIndex() + 1;
    if (chosen < 1) return;
    ShowChosenBoard(chosen);
}

void frmMain::ShowChosenBoard(int Board) {
    m.BoardNo = Board;
    m.Dealer = DealerOf(m.BoardNo);
    ShowTableInfo();
    if (!m.SuppressLoad) {
        // The traveller belongs to the board it was read for; a board without a file has none.
        fraTraveller->hide();
        LoadHand();
        cmdUndoClear->setEnabled(false);
        cmdUndoFill->setEnabled(false);
    }
}

void frmMain::ShowBoardAgain(int Board) {
    SelectQuietly(cmbBoard, Board - 1);
    ShowChosenBoard(Board);
}

void frmMain::SetVulnerabilityColours() {
    const int v = VulnerabilityOf(m, m.BoardNo);
    auto paint = [&](bool vulnerable, int seatA, int seatB, int colA, int colB) {
        const QColor back = vulnerable ? QColor(255, 0, 0) : QColor(0, 255, 0);
        const QColor text = vulnerable ? QColor(255, 255, 255) : QColor(0, 0, 0);
        for (int seat : {seatA, seatB}) {
            QPalette p = shpTableVul[seat]->palette();
            p.setColor(QPalette::Window, back);
            p.setColor(QPalette::WindowText, text);
            shpTableVul[seat]->setPalette(p);
            lblTableInfo[seat]->setPalette(p);
        }
        for (int col : {colA, colB}) {
            QTableWidgetItem* item = flexBids->item(0, col);
            if (!item) continue;
            item->setBackground(back);
            item->setForeground(text);
        }
    };
    paint(!(v == 0 || v == 2), North, South, 1, 3);
    paint(!(v == 0 || v == 1), East, West, 0, 2);
}

void frmMain::lblNext_Click(int Index) {
    const int count = cmbBoard->count();
    if (count == 0) return;
    int i = cmbBoard->currentIndex();
    if (!LeavePlayFirst() || CheckSaveChanges() == "Cancel") return;
    if (Index == 0) {
        if (++i >= count) i = 0;
    } else {
        if (--i < 0) i = count - 1;
    }
    SelectBoardEntry(i);
    m.Dirty = false;
    UpdateCommands();
}

void frmMain::cmdSave_Click() { SaveHand(4); }

void frmMain::cmbLibs_Change() { UpdateCommands(); }  // "Create" for a new name

void frmMain::cmbLibs_KeyPress(int& KeyAscii) {
    const QLineEdit* edit = cmbLibs->lineEdit();
    // The text the key would be typed into: a selected part is replaced by the key.
    QString text = edit ? edit->text() : cmbLibs->currentText();
    if (edit && edit->hasSelectedText()) text.remove(edit->selectionStart(), edit->selectedText().size());
    if (IsRefusedLibraryKey(QChar(KeyAscii), text.isEmpty())) {
        services.prompter.Beep();
        KeyAscii = 0;
    }
}

void frmMain::cmbLibs_Click() {
    if (!LeavePlayFirst() || CheckSaveChanges() == "Cancel") {
        InBoardChange = true;
        SelectLibEntry(m.LibIndex);
        InBoardChange = false;
        return;
    }
    const QString name = cmbLibs->currentText().trimmed();
    if (cmbLibs->currentIndex() < 0 || LibraryFolderPath(m.LibraryRoot, name).isEmpty()) return;
    // The setting first: when it cannot be stored the window stays on the library it showed.
    if (!StoreLibraryName(services.settings, name)) {
        SelectQuietly(cmbLibs, m.LibIndex);
        RaiseError(Err::PathFileAccess);
    }
    m.LibIndex = cmbLibs->currentIndex();
    m.LibraryName = name;
    m.UpdateLibraryFolder();
    LoadLinData();
    SetLinVisible();
    m.BoardNo = 1;
    cmdSave->setEnabled(false);
    FindFiles();
}

void frmMain::cmdChange_Click() {
    const QString name = cmbLibs->currentText().trimmed();
    if (!IsValidLibraryName(name)) {
        services.prompter.Beep();
        return;
    }
    // The board shown is saved (or not) in its own library before the library changes.
    if (!LeavePlayFirst() || CheckSaveChanges() == "Cancel") return;
    m.Dirty = false;
    // Nothing of the window changes before the folder is there and the setting stored: a file
    // of that name, or a root that may not be written, leaves it on the library it showed.
    const QString folder = LibraryFolderPath(m.LibraryRoot, name);
    const bool isNew = !QFileInfo(folder).isDir();
    const QString cause = MakeLibraryFolder(folder);
    if (!cause.isEmpty()) {
        services.prompter.Message(CannotCreateLibraryMessage(folder, cause));
        return;
    }
    if (!StoreLibraryName(services.settings, name)) RaiseError(Err::PathFileAccess);
    m.LibraryName = name;
    m.UpdateLibraryFolder();
    if (isNew) {
        QStringList names;
        for (int i = 0; i < cmbLibs->count(); ++i) names << cmbLibs->itemText(i);
        names = SortedLibraryNames(names << name);
        Refill(cmbLibs, names);
    }
    m.LibIndex = cmbLibs->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    SelectQuietly(cmbLibs, m.LibIndex);
    {
        const QSignalBlocker block(cmbLibs);
        cmbLibs->setEditText(name);
    }
    LoadLinData();
    SetLinVisible();
    m.BoardNo = 1;
    cmdSave->setEnabled(false);
    FindFiles();
    cmdChange->setEnabled(false);
}

void frmMain::cmbMaxBoard_Click() {
    const int n = cmbMaxBoard->currentIndex() + 1;
    if (n < 1) return;
    // The question names the board files that would go, not the empty numbers above them: a
    // size raised past the last file (or chosen by typing "24" into the list, which can land on
    // 240) must not ask about boards that do not exist, nor ask at all when none would go.
    if (n < m.MaxBoard) CountHands();
    int firstGone = 0, lastGone = 0;
    for (int k = n + 1; k <= m.MaxBoard && k <= 999; ++k)
        if (m.BoardExists[k]) {
            if (firstGone == 0) firstGone = k;
            lastGone = k;
        }
    if (n < m.MaxBoard && firstGone != 0) {
        const QString which = firstGone == lastGone
                                  ? " " + QString::number(firstGone)
                                  : "s " + QString::number(firstGone) + " to " +
                                        QString::number(lastGone);
        const Answer a = services.prompter.Message(
            "Please confirm that you wish to remove hand" + which +
                "\r\n\r\nClick yes to send them to the recycle bin",
            Buttons::YesNoDefaultNo);
        if (a != Answer::Yes) {
            SelectMaxBoardEntry(m.MaxBoard - 1);
            return;
        }
        QStringList failed;
        for (int k = firstGone; k <= lastGone; ++k) {
            const QString path = LibraryFilePath(m.LibraryFolder, BoardFileName(k));
            if (path.isEmpty()) break;
            if (!QFileInfo::exists(path)) continue;
            QString error;
            if (!services.desktop.MoveToTrash(path, &error)) failed << path + " (" + error + ")";
        }
        // A board file that could not go to the trash stays where it is, and the user is told.
        if (!failed.isEmpty())
            services.prompter.Message("These board files could not be moved to the recycle bin:\r\n" +
                                      failed.join("\r\n"));
    }
    m.MaxBoard = n;
    Refill(cmbBoard, Numbers(n));
    SelectMaxBoardEntry(n - 1);
    if (m.BoardNo > m.MaxBoard) {
        m.BoardNo = m.MaxBoard;
        LoadHand();
        Display(false);
        m.Dirty = false;
    }
    SelectBoardEntry(m.BoardNo - 1);
    CountHands();
}

}  // namespace brinvale
