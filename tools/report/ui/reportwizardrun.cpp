// The report wizard's record <-> controls, the report run and the settings files.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "core/util/fileio.h"
#include "core/util/listprocessing.h"
#include "platform/desktopshell.h"
#include "platform/prompt.h"
#include "tools/report/reportsettingsfile.h"
#include "tools/report/reportwriter.h"
#include "tools/report/ui/reportwizard.h"
#include "widgets/progressbarreporter.h"

namespace {

// The filter of the settings-file dialogs in loadSettings and saveSettings, written in the same
// description|pattern| form as the report filters in keepReport.
const QString kSettingsFilter = QStringLiteral("Report Settings (*.rpt)|*.rpt|");

// Selects the entry whose text equals the trimmed value; a value with no such entry leaves the
// box's current choice unchanged.
void SetComboText(QComboBox* box, const QString& text) {
    const int index = box->findText(text.trimmed());
    if (index >= 0) box->setCurrentIndex(index);
}

}  // namespace

// Reads every control into a fresh record. The description's line breaks become \r\n, the reverse
// of showSettings, and the font family comes from the preview label rather than the list. Column
// rows are read in their displayed order: row r stores its column number, kept in the item's user
// data, in ColumnOrder[r] and its tick in ColumnEnabled[r]. Reading stops at kReportColumnCount or
// at the last tree row, whichever comes first.
ReportSettings ReportWizard::settingsFromControls() const {
    ReportSettings s;
    s.ReportType = repType_->currentIndex();
    s.ReportTitle = title_->text();
    s.ReportDescription = description_->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    s.RelativeMode = saveRel_->isChecked();
    s.ColumnHeaders = headers_->isChecked();
    s.Summary = summary_->isChecked();
    s.ColourTable = colourTable_->isChecked();
    s.TableWidth = width_->currentText();
    s.TableBorder = border_->currentText();
    s.CellSpacing = spacing_->currentText();
    s.CellPadding = padding_->currentText();
    s.FontName = preview_->font().family();
    s.FontSize = fontSizer_->currentIndex();
    s.SpaceAligned = spaceAligned_->isChecked();
    s.CommaDelimited = comma_->isChecked();
    s.TabDelimited = tab_->isChecked();
    s.CustomDelimited = custom_->isChecked();
    s.Delimiter = delimiter_->text();
    for (int r = 0; r < kReportColumnCount && r < columns_->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* item = columns_->topLevelItem(r);
        s.ColumnOrder[std::size_t(r)] = item->data(0, Qt::UserRole).toInt();
        s.ColumnEnabled[std::size_t(r)] = item->checkState(0) == Qt::Checked;
    }
    return s;
}

void ReportWizard::showSettings(const ReportSettings& s) {
    // Any report type other than 1 shows as the first entry, which generate treats as HTML.
    repType_->setCurrentIndex(s.ReportType == 1 ? 1 : 0);
    title_->setText(s.ReportTitle);
    description_->setPlainText(
        QString(s.ReportDescription).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    saveRel_->setChecked(s.RelativeMode);
    headers_->setChecked(s.ColumnHeaders);
    summary_->setChecked(s.Summary);
    colourTable_->setChecked(s.ColourTable);
    SetComboText(width_, s.TableWidth);
    SetComboText(border_, s.TableBorder);
    SetComboText(spacing_, s.CellSpacing);
    SetComboText(padding_, s.CellPadding);
    // MatchFixedString compares the whole text without regard to case. An unlisted font leaves the
    // list's selection as it was, but the preview below still takes the stored family, and
    // settingsFromControls reads it back from there.
    const QList<QListWidgetItem*> fonts = fontList_->findItems(s.FontName.trimmed(), Qt::MatchFixedString);
    if (!fonts.isEmpty()) fontList_->setCurrentItem(fonts.first());
    QFont f = preview_->font();
    f.setFamily(s.FontName.trimmed());
    preview_->setFont(f);
    // A stored size outside the sizer's entries is clamped; for example, 9 with five entries
    // becomes index 4.
    fontSizer_->setCurrentIndex(qBound(0, s.FontSize, fontSizer_->count() - 1));
    spaceAligned_->setChecked(s.SpaceAligned);
    comma_->setChecked(s.CommaDelimited);
    tab_->setChecked(s.TabDelimited);
    custom_->setChecked(s.CustomDelimited);
    delimiter_->setText(s.Delimiter.trimmed());
    // The column list is rebuilt from scratch. Entries whose number ReportColumnByNumber does not
    // know are skipped, so the tree can end up with fewer than kReportColumnCount rows. Each kept
    // row carries its number in the user data that settingsFromControls reads.
    columns_->clear();
    for (int r = 0; r < kReportColumnCount; ++r) {
        const ReportColumn* column = ReportColumnByNumber(s.ColumnOrder[std::size_t(r)]);
        if (!column) continue;
        auto* item = new QTreeWidgetItem(columns_, {QLatin1String(column->listName)});
        item->setData(0, Qt::UserRole, s.ColumnOrder[std::size_t(r)]);
        item->setCheckState(0, s.ColumnEnabled[std::size_t(r)] ? Qt::Checked : Qt::Unchecked);
    }
}

// Always sets commonFolder from the items, even when the result is the data folder. In relative
// mode a writable common folder such as /music yields "/music/"; otherwise the result is dataDir_,
// which already ends in "/". Either result can take a file name directly.
QString ReportWizard::outputFolder(const QStringList& items, bool relative, QString& commonFolder) const {
    commonFolder = GetCommonFolder(items);
    if (relative && !commonFolder.isEmpty() && commonFolder != QStringLiteral("/") &&
        QFileInfo(commonFolder).isWritable())
        return commonFolder + QLatin1Char('/');
    // No common folder, the root, or a folder that cannot be written: the program's data folder.
    return dataDir_;
}

// Back and Next stay off and the wait cursor shows while WriteReport works on the selected paths
// with the current controls. Type 0 writes a fixed .htm name and any other type a fixed .txt name,
// into the folder outputFolder picks. A written file is opened with the desktop's program and then
// either kept through keepReport or deleted. Afterwards only Next is enabled again, and generated_
// is set whatever the outcome.
void ReportWizard::generate() {
    next_->setEnabled(false);
    back_->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList items = sources_.selectedPaths();
    const ReportSettings run = settingsFromControls();
    const bool html = run.ReportType == 0;
    QString common;
    const QString folder = outputFolder(items, run.RelativeMode, common);
    const QString name = html ? QStringLiteral("krvple_th.htm") : QStringLiteral("krvple_tt.txt");
    const QString path = folder + name;
    // The status names the application folder only when the folder is exactly dataDir_; any other
    // folder is reported as the relative one.
    setStatus(QStringLiteral("Writing file: ") + name +
              (folder == dataDir_ ? QStringLiteral(" to the application folder...")
                                  : QStringLiteral(" to the relative folder...")));
    const bool written = WriteReport(path, items, run, media_, progressReporter_.get());
    // The normal cursor is back before any of the prompts below appears.
    QApplication::restoreOverrideCursor();
    if (written) {
        shell_.open(path);
        if (prompt_.message(QStringLiteral("Do you want to keep the file?"), QString(), PromptIcon::Question,
                            PromptButtons::YesNo) == PromptAnswer::Yes)
            keepReport(path, common, html);
        else
            DeleteFile(path);
    } else {
        prompt_.critical(QStringLiteral("The file :") + path + QStringLiteral(" could not be written."));
    }
    setStatus(QStringLiteral("Done: Report Generator. Click 'Next>' to restart..."));
    generated_ = true;
    next_->setEnabled(true);
    close_->setFocus();
}

void ReportWizard::keepReport(const QString& path, const QString& commonFolder, bool html) {
    FileDialogRequest request;
    request.filter =
        html ? QStringLiteral("HTM Document (*.htm)|*.htm|") : QStringLiteral("TXT Document (*.txt)|*.txt|");
    request.defaultExtension = html ? QStringLiteral("htm") : QStringLiteral("txt");
    const QString suggested = html ? QStringLiteral("playlist.htm") : QStringLiteral("playlist.txt");
    // Items that share only the root are proposed no folder, as items that share none.
    const bool noFolder = commonFolder.isEmpty() || commonFolder == QStringLiteral("/");
    request.proposedName = noFolder ? suggested : commonFolder + QLatin1Char('/') + suggested;
    const QString chosen = prompt_.saveFileName(request);
    if (chosen.isEmpty()) return;  // a cancelled save leaves the generated report where it is
    // ConfirmOverwrite returning true stops the copy here, as it stops saveSettings. A name equal
    // to path needs no copy, since the report is already there.
    if (chosen != path && !ConfirmOverwrite(chosen, prompt_)) {
        if (CopyFile(path, chosen))
            setStatus(QStringLiteral("File copied to: ") + chosen);
        else
            prompt_.warning(QStringLiteral("Could not save the file!"));
    }
    // Choosing any name other than path removes the generated file once the copy step is over.
    if (chosen != path) DeleteFile(path);
}

// A cancelled dialog changes nothing; a file LoadReportSettings cannot read leaves the controls as
// they were and only warns.
void ReportWizard::loadSettings() {
    FileDialogRequest request;
    request.filter = kSettingsFilter;
    request.defaultExtension = QStringLiteral("rpt");
    // The proposed name is a wildcard pattern inside the data folder.
    request.proposedName = dataDir_ + QStringLiteral("*.rpt");
    request.startFolder = dataDir_;
    const QString path = prompt_.openFileName(request);
    if (path.isEmpty()) return;
    ReportSettings loaded;
    if (LoadReportSettings(path, loaded))
        showSettings(loaded);
    else
        prompt_.warning(QStringLiteral("Could not read the file!"));
}

// Writes the record taken from the current controls. A cancelled dialog, or ConfirmOverwrite
// returning true, returns before anything is written.
void ReportWizard::saveSettings() {
    FileDialogRequest request;
    request.filter = kSettingsFilter;
    request.defaultExtension = QStringLiteral("rpt");
    request.proposedName = dataDir_ + QStringLiteral("*.rpt");
    request.startFolder = dataDir_;
    const QString path = prompt_.saveFileName(request);
    if (path.isEmpty() || ConfirmOverwrite(path, prompt_)) return;
    if (!SaveReportSettings(path, settingsFromControls()))
        prompt_.warning(QStringLiteral("Could not save the file!"));
}
