#include "shell/QtPrompter.h"

#include "shell/QtTableWidgets.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

namespace brinvale {

Answer QtPrompter::Message(const QString& text, Buttons buttons, const QString& title) {
    QMessageBox box(QMessageBox::NoIcon, title.isEmpty() ? QString(AppTitle) : title, text,
                    QMessageBox::NoButton, parent_);
    box.setTextFormat(Qt::PlainText);
    // A path or an address in a message can be copied.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    switch (buttons) {
    case Buttons::OK: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OKCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case Buttons::YesNoDefaultNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::OK;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default:
        // Esc or the close box: the "no" answer of a two-button question.
        return buttons == Buttons::YesNo || buttons == Buttons::YesNoDefaultNo ? Answer::No
                                                                               : Answer::Cancel;
    }
}

void QtPrompter::MessageWithDetails(const QString& text, const QString& details,
                                    const QString& title) {
    QMessageBox box(QMessageBox::NoIcon, title.isEmpty() ? QString(AppTitle) : title, text,
                    QMessageBox::Ok, parent_);
    box.setTextFormat(Qt::PlainText);
    // Shown behind the box's "Show Details..." button, in a text area that scrolls.
    box.setDetailedText(details);
    box.exec();
}

namespace {

// Qt's own folder chooser, where the name of a folder that does not exist yet, typed into an
// existing folder, is made and chosen (the questions offer "a new or existing" folder).
class FolderChooser : public QFileDialog {
public:
    FolderChooser(QWidget* parent, const QString& caption, const QString& start)
        : QFileDialog(parent, caption, start) {
        setFileMode(QFileDialog::Directory);
        setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    }

protected:
    // Typing goes to the name field from the start. Were the chooser not the active window, each
    // character typed would pick its folder in the list and write that over the text: a path
    // typed ("/home/ann") would come back as "/".
    void showEvent(QShowEvent* e) override {
        QFileDialog::showEvent(e);
        QTimer::singleShot(0, this, [this] {
            activateWindow();
            if (auto* name = findChild<QLineEdit*>("fileNameEdit")) name->setFocus();
        });
    }

    void accept() override {
        const QStringList typed = selectedFiles();
        if (typed.size() == 1) {
            const QFileInfo folder(typed.first());
            if (!folder.exists() && folder.absoluteDir().exists())
                QDir().mkdir(folder.absoluteFilePath());
        }
        QFileDialog::accept();  // says "Directory not found" when it still is not there
    }
};

}  // namespace

QString QtPrompter::ChooseFolder(const QString& caption, const QString& start) {
    FolderChooser chooser(parent_, caption, start);
    if (chooser.exec() != QDialog::Accepted) return {};
    const QStringList chosen = chooser.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

QString QtPrompter::OpenFile(const QString& caption, const QString& start, const QString& filter) {
    return QFileDialog::getOpenFileName(parent_, caption, start, filter);
}

QString QtPrompter::SaveFile(const QString& caption, const QString& start, const QString& filter) {
    return QFileDialog::getSaveFileName(parent_, caption, start, filter);
}

void QtPrompter::Beep() { QApplication::beep(); }

bool QtPrompter::ChooseFont(FontSpec& font, const QString& caption) {
    bool ok = false;
    // The chooser lists the families the system has: a stored alias ("Arial") is offered as the
    // family it stands for ("Liberation Sans"), or the list would open on some other font.
    QFont start = QtFont(font);
    const QString shownFamily = QFontInfo(start).family();
    start.setFamily(shownFamily);
    const QFont chosen = QFontDialog::getFont(&ok, start, parent_, caption);
    if (!ok) return false;
    FontSpec f;
    // The family left as it was shown keeps the stored name, so OK alone changes nothing.
    f.Name = chosen.family() == shownFamily ? font.Name : chosen.family();
    f.Size = float(chosen.pointSizeF() > 0 ? chosen.pointSizeF() : font.Size);
    f.Bold = chosen.weight() >= QFont::Bold;
    f.Italic = chosen.italic();
    f.Strikethrough = chosen.strikeOut();
    f.Underline = chosen.underline();
    font = f;
    return true;
}

bool QtPrompter::ChooseColour(Colour& colour, const QString& caption) {
    const QColor start = QtColour(colour);
    const QColor chosen = QColorDialog::getColor(start, parent_, caption);
    if (!chosen.isValid()) return false;
    // Taking the colour shown unchanged keeps a system colour such as the window-text colour.
    if (chosen.rgb() != start.rgb()) colour = RGB(chosen.red(), chosen.green(), chosen.blue());
    return true;
}

}  // namespace brinvale
