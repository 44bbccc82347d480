/*
 * Builds each page the window draws as a plain list of rows: fixed texts for the scanning, waiting
 * and about pages, the summary from a CompilationSummary, and the search results filtered from a
 * FileCatalog. DiscBrowser rewrites some rows in place through fixed indices (kScanStateRow,
 * kProgressRow, kCountdownRow). For that reason the scanning and waiting pages each have four
 * rows, with the rows to be rewritten placed at those indices.
 */
#include "browser/browserpage.h"

#include "core/util/stringprocessing.h"

namespace {

// A blank row has empty texts, the Plain look, and is not a file.
PageRow Blank() { return PageRow{}; }

PageRow Line(const QString& text, RowLook look = RowLook::Plain) {
    PageRow row;
    row.text = text;
    row.look = look;
    return row;
}

QString Version() {
    // KRV_VERSION_MAJOR and KRV_VERSION_MINOR must be defined by the build.
    return QString::number(KRV_VERSION_MAJOR) + QLatin1Char('.') + QString::number(KRV_VERSION_MINOR);
}

}  // namespace

QString BrowserTitle() { return QStringLiteral("MP3-DVD/CDROM Browser v") + Version(); }

BrowserPage ScanningPage() {
    BrowserPage page;
    page.kind = PageKind::Scanning;
    // Row 1 (kScanStateRow) is later replaced by ReadingFileInfoText, and row 3 (kProgressRow)
    // takes each folder or file name in turn.
    page.rows = {Blank(), Line(QStringLiteral("Reading Directory..."), RowLook::Title), Blank(), Blank()};
    return page;
}

QString ReadingFileInfoText() { return QStringLiteral("Reading File Info..."); }

BrowserPage SummaryPage(const CompilationSummary& summary) {
    BrowserPage page;
    // No row of the summary is rewritten in place.
    page.kind = PageKind::Summary;
    page.header = QStringLiteral("Summary");
    page.rows = {
        Blank(),
        Line(QStringLiteral("Compilation Info..."), RowLook::Title),
        Blank(),
        Line(QStringLiteral("Compilation name: ") + summary.compilationName, RowLook::Bold),
        Line(QStringLiteral("Total Audio files found: ") + QString::number(summary.files), RowLook::Bold),
        Line(QStringLiteral("Total Audio folders found: ") + QString::number(summary.folders), RowLook::Bold),
        Line(QStringLiteral("Data size on disk: ") + FormatFileSize(summary.totalBytes), RowLook::Bold),
        Line(QStringLiteral("DVD/CD-ROM in drive: ") + summary.driveText, RowLook::Bold),
        Blank(),
        Line(QStringLiteral("Type some text below")),
        Line(QStringLiteral("to search the compilation...")),
        Blank(),
        Line(QStringLiteral("Double-click files to preview...")),
    };
    return page;
}

BrowserPage SearchPage(const FileCatalog& catalog, const QString& text) {
    // The lower-cased text is only shown; matching ignores case anyway, so lowering does not
    // change which rows are found. An empty text would match every row.
    const QString lower = text.toLower();
    BrowserPage page;
    page.kind = PageKind::Search;
    page.header = QStringLiteral("Filename");
    page.rows = {Blank(),
                 Line(QStringLiteral("Searched for: ") + lower + QStringLiteral("..."), RowLook::Title),
                 Blank()};
    qsizetype found = 0;
    // Matches keep the catalogue's order.
    for (const CatalogRow& row : catalog.rows) {
        if (!row.name.contains(lower, Qt::CaseInsensitive) &&
            !row.sizeText.contains(lower, Qt::CaseInsensitive) &&
            !row.folder.contains(lower, Qt::CaseInsensitive))
            continue;
        PageRow match;
        match.text = row.name;
        match.size = row.sizeText;
        match.folder = row.folder;
        // Only these rows are marked as files, so only they get the icon and can be opened by
        // previewRows; the header and footer rows cannot.
        match.file = true;
        page.rows.append(std::move(match));
        ++found;
    }
    page.rows.append(Blank());
    // Exactly one match reads "Found: 1 Item...", and any other count, 0 included, reads
    // "Items...".
    page.rows.append(Line(QStringLiteral("Found: ") + QString::number(found) +
                              (found == 1 ? QStringLiteral(" Item...") : QStringLiteral(" Items...")),
                          RowLook::Title));
    return page;
}

BrowserPage AboutPage() {
    BrowserPage page;
    page.kind = PageKind::About;
    page.header = QStringLiteral("About");
    page.rows = {
        Blank(),
        Line(QStringLiteral("About this software..."), RowLook::Title),
        Blank(),
        Line(QStringLiteral("[Karvon] ") + BrowserTitle(), RowLook::Bold),
        Line(QStringLiteral("A companion of Karvon Playlist Editor v") + Version()),
        Line(QStringLiteral("Lists, searches and previews the audio files")),
        Line(QStringLiteral("of a compilation made with its CD/DVD-ROM Wizard.")),
        Blank(),
        Line(QStringLiteral("This program is intended to be copied to the")),
        Line(QStringLiteral("root directory of your MP3-DVD/CDROM..")),
    };
    return page;
}

BrowserPage WaitingPage() {
    BrowserPage page;
    page.kind = PageKind::Waiting;
    page.rows = {Blank(), Line(QStringLiteral("Waiting for DVD/CD-ROM..."), RowLook::Title), Blank(),
                 Blank()};
    return page;
}

QString CountdownText(int seconds) {
    // There is no space after the colon: CountdownText(29) gives "Closing program in:29
    // seconds...".
    return QStringLiteral("Closing program in:") + QString::number(seconds) + QStringLiteral(" seconds...");
}
