#pragma once

#include <QList>
#include <QString>
#include <cstdint>

#include "browser/filecatalog.h"

// The pages of the browser's list: what each shows, row by row. The window draws them.

enum class RowLook {
    Plain,
    Bold,
    Title,  // bold red
};

struct PageRow {
    QString text;    // column 0
    QString size;    // column "Size"
    QString folder;  // column "Folder"
    RowLook look = RowLook::Plain;
    bool file = false;  // a catalogue row: shown with the small file icon, opened on double-click
};

enum class PageKind { Scanning, Summary, Search, About, Waiting };

struct BrowserPage {
    PageKind kind = PageKind::Scanning;
    QString header;  // column 0's header; "" keeps the header shown before
    QList<PageRow> rows;
};

// What the summary page tells about the compilation.
struct CompilationSummary {
    qsizetype files = 0;
    qsizetype folders = 0;
    std::int64_t totalBytes = 0;
    QString driveText;        // the mount point of the volume that holds the root
    QString compilationName;  // that volume's label
};

// The rows that change in place: the scan's state and progress, and the countdown.
inline constexpr int kScanStateRow = 1;
inline constexpr int kProgressRow = 3;
inline constexpr int kCountdownRow = 3;

// "MP3-DVD/CDROM Browser v" + major + "." + minor.
QString BrowserTitle();
// Blank, "Reading Directory..." in bold red, blank, the progress row.
BrowserPage ScanningPage();
// The text of the scan's state row once the walk is over.
QString ReadingFileInfoText();
BrowserPage SummaryPage(const CompilationSummary& summary);
// Every catalogue row whose file name, size text or folder holds text, ignoring case,
// between the "Searched for" and "Found" rows. The text is shown lower-cased.
BrowserPage SearchPage(const FileCatalog& catalog, const QString& text);
BrowserPage AboutPage();
// Blank, "Waiting for DVD/CD-ROM..." in bold red, blank, the countdown row (blank at first).
BrowserPage WaitingPage();
// "Closing program in:" + seconds + " seconds...".
QString CountdownText(int seconds);
