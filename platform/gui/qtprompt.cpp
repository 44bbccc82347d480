/*
 * Implements the prompt adapter with Qt widgets: message boxes through QMessageBox, text input
 * through QInputDialog, and file and folder pickers through non-native QFileDialog instances. The
 * adapter's enums are mapped to Qt's icons and buttons and back, and a box dismissed without a
 * button becomes the answer that does nothing. Every open and save dialog goes through Prepare,
 * which applies the request's filter (converted from the pipe-separated form by ConvertFilter),
 * default suffix, start folder and proposed name. An empty title is replaced by ProgramTitle
 * everywhere, and each dialog is parented to the window held in parent_, which may be null.
 */
#include "platform/gui/qtprompt.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

namespace {

// Maps the adapter's icon to Qt's; None, and any value outside the switch, falls through to no
// icon.
QMessageBox::Icon ToIcon(PromptIcon icon) {
    switch (icon) {
        case PromptIcon::Information:
            return QMessageBox::Information;
        case PromptIcon::Warning:
            return QMessageBox::Warning;
        case PromptIcon::Critical:
            return QMessageBox::Critical;
        case PromptIcon::Question:
            return QMessageBox::Question;
        case PromptIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// Each button set becomes an OR of Qt standard buttons; a value outside the switch gives Ok alone.
QMessageBox::StandardButtons ToButtons(PromptButtons buttons) {
    switch (buttons) {
        case PromptButtons::Ok:
            return QMessageBox::Ok;
        case PromptButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case PromptButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case PromptButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case PromptButtons::RetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
        case PromptButtons::AbortRetryIgnore:
            return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

// Turns the StandardButton code returned by QMessageBox::exec into an answer; any other code means
// the box was closed without a button, and then the set of buttons shown decides.
PromptAnswer ToAnswer(int button, PromptButtons buttons) {
    switch (button) {
        case QMessageBox::Ok:
            return PromptAnswer::Ok;
        case QMessageBox::Cancel:
            return PromptAnswer::Cancel;
        case QMessageBox::Yes:
            return PromptAnswer::Yes;
        case QMessageBox::No:
            return PromptAnswer::No;
        case QMessageBox::Retry:
            return PromptAnswer::Retry;
        case QMessageBox::Abort:
            return PromptAnswer::Abort;
        case QMessageBox::Ignore:
            return PromptAnswer::Ignore;
        default:
            break;
    }
    // Closed without a button: the answer that does nothing.
    switch (buttons) {
        case PromptButtons::Ok:
            return PromptAnswer::Ok;
        // YesNo has no Cancel, so No is its refusing answer; OkCancel, YesNoCancel and RetryCancel
        // all land on Cancel below.
        case PromptButtons::YesNo:
            return PromptAnswer::No;
        case PromptButtons::AbortRetryIgnore:
            return PromptAnswer::Abort;
        default:
            return PromptAnswer::Cancel;
    }
}

// Every dialog here takes its caption through this, so an empty title always shows the program's
// title.
QString TitleOr(const QString& title) { return title.isEmpty() ? QtPrompt::ProgramTitle() : title; }

// A folder picker that also takes a file: in Qt's folder mode a chosen file would only be
// refused, so the file is accepted here before the dialog looks at it.
class FolderOrFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    // The path the dialog was accepted with, set only inside accept(); it stays empty when the
    // dialog is rejected.
    QString chosen;

protected:
    // Looks at the selection before QFileDialog's own checks run, because in Directory mode those
    // would refuse a file.
    void accept() override {
        const QStringList files = selectedFiles();
        // A file is taken at once and QDialog::accept is called directly, skipping
        // QFileDialog::accept so its folder-only check never sees it.
        if (!files.isEmpty() && QFileInfo(files.first()).isFile()) {
            chosen = files.first();
            QDialog::accept();
            return;
        }
        // A folder goes the normal way; the dialog may instead enter that folder and stay open, so
        // chosen is set only when the dialog really ended as accepted.
        QFileDialog::accept();
        if (result() == QDialog::Accepted && !selectedFiles().isEmpty()) chosen = selectedFiles().first();
    }
};

// Shared setup of the open and save dialogs; an empty request field leaves Qt's default, so a
// startFolder of "" keeps the current folder.
void Prepare(QFileDialog& dialog, const FileDialogRequest& request) {
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // The program asks about replacing a file itself, with its own text.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!request.filter.isEmpty()) dialog.setNameFilter(QtPrompt::ConvertFilter(request.filter));
    if (!request.defaultExtension.isEmpty()) dialog.setDefaultSuffix(request.defaultExtension);
    if (!request.startFolder.isEmpty()) dialog.setDirectory(request.startFolder);
    if (!request.proposedName.isEmpty()) dialog.selectFile(request.proposedName);
}

}  // namespace

QString QtPrompt::ProgramTitle() { return QStringLiteral("Karvon Playlist Editor"); }

// Walks the text in name|patterns pairs; a trailing name with no pattern part is dropped by the i
// + 1 < size bound. Example: "Text (*.txt)|*.txt;*.log" gives patterns "*.txt" and "*.log", joined
// "*.txt *.log", name "Text", and the entry "Text (*.txt *.log)".
QString QtPrompt::ConvertFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts.at(i).trimmed();
        QStringList patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
        }
        // A pair whose pattern part is empty, as in "Docs|", adds no entry at all.
        if (patterns.isEmpty()) continue;
        const QString joined = patterns.join(QLatin1Char(' '));
        // Qt takes the patterns from the last parentheses of the name.
        const qsizetype open = name.lastIndexOf(QLatin1Char('('));
        // The name's own parenthesised patterns are cut off and replaced by the real ones, so the
        // list shown always matches what is filtered; a name without parentheses keeps its whole
        // text.
        if (open >= 0 && name.endsWith(QLatin1Char(')'))) name = name.left(open).trimmed();
        // An empty name shows the patterns as the caption: "|*.m3u" gives "*.m3u (*.m3u)".
        entries.append((name.isEmpty() ? joined : name) + QStringLiteral(" (") + joined + QLatin1Char(')'));
    }
    return entries.join(QStringLiteral(";;"));
}

PromptAnswer QtPrompt::message(const QString& text, const QString& title, PromptIcon icon,
                               PromptButtons buttons) {
    QMessageBox box(ToIcon(icon), TitleOr(title), text, ToButtons(buttons), parent_);
    // The box lives on the stack, and exec blocks in a local event loop until it closes.
    return ToAnswer(box.exec(), buttons);
}

// answer is left untouched on cancel, so a caller can fill it with a fallback beforehand.
bool QtPrompt::input(const QString& text, const QString& title, const QString& defaultText, QString& answer) {
    bool ok = false;
    const QString value =
        QInputDialog::getText(parent_, TitleOr(title), text, QLineEdit::Normal, defaultText, &ok);
    if (ok) answer = value;
    return ok;
}

QString QtPrompt::openFileName(const FileDialogRequest& request) {
    QFileDialog dialog(parent_, TitleOr(request.title));
    Prepare(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // ExistingFile mode accepts only a file that exists; an accept with an empty selection is also
    // reported as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
}

// Cancel gives an empty list, not a list holding an empty string.
QStringList QtPrompt::openFileNames(const FileDialogRequest& request) {
    QFileDialog dialog(parent_, TitleOr(request.title));
    Prepare(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted) return QStringList();
    return dialog.selectedFiles();
}

QString QtPrompt::saveFileName(const FileDialogRequest& request) {
    QFileDialog dialog(parent_, TitleOr(request.title));
    Prepare(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile lets a new name be typed; with overwrite confirmation off, the path returned may
    // name an existing file, and asking about replacing it is the caller's job.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
}

QString QtPrompt::browseForFolder(const QString& title, bool includeFiles, const QString& startFolder) {
    // The subclass is used so that, with includeFiles, accepting on a file returns that file
    // instead of being refused.
    FolderOrFileDialog dialog(parent_, TitleOr(title));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::Directory);
    // Files are listed only when includeFiles is set; without it only folders appear.
    dialog.setOption(QFileDialog::ShowDirsOnly, !includeFiles);
    // A file (the last one added) opens its folder with it chosen.
    const QFileInfo start(startFolder);
    if (!startFolder.isEmpty() && start.isFile()) {
        dialog.setDirectory(start.absolutePath());
        dialog.selectFile(start.absoluteFilePath());
    } else if (!startFolder.isEmpty()) {
        dialog.setDirectory(startFolder);
    }
    if (dialog.exec() != QDialog::Accepted) return QString();
    QString chosen = dialog.chosen.trimmed();
    // A file path can still be typed in when files are hidden; without includeFiles that counts as
    // cancelled and gives "".
    if (!includeFiles && QFileInfo(chosen).isFile()) return QString();
    return chosen;
}
