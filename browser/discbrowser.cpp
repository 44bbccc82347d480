/*
 * Drives the disc browser. After the start delay it scans the root once and shows the summary or
 * search page. It then keeps checking that the first catalogued file can still be read; while it
 * cannot, it shows the waiting page, counts down, and asks to quit at zero. The current page is
 * kept in page_, and the window follows it through pageChanged and rowChanged. Progress turns the
 * scan's callbacks into writes to rows of the scanning page.
 */
#include "browser/discbrowser.h"

#include <sys/stat.h>

#include <QFile>

#include "core/util/pathtext.h"
#include "platform/desktopshell.h"

// Shows the scan's progress in the progress row.
class DiscBrowser::Progress : public ScanProgress {
public:
    explicit Progress(DiscBrowser& browser) : browser_(browser) {}
    // Folder and file names share the progress row, each one replacing the one before.
    void readingFolder(const QString& folder) override { browser_.setRowText(kProgressRow, folder); }
    void readingFileInfo() override { browser_.setRowText(kScanStateRow, ReadingFileInfoText()); }
    void readingFile(const QString& name) override { browser_.setRowText(kProgressRow, name); }

private:
    DiscBrowser& browser_;
};

DiscBrowser::DiscBrowser(const QString& root, VolumeProbe& probe, DesktopShell& shell, QObject* parent)
    : QObject(parent), root_(root), shell_(shell), discCheck_(probe) {
    startTimer_.setSingleShot(true);
    // The start delay, check interval and tick interval all come from the class's constants.
    setIntervals(kStartDelay, kCheckInterval, kTickInterval);
    connect(&startTimer_, &QTimer::timeout, this, &DiscBrowser::scanDisc);
    connect(&checkTimer_, &QTimer::timeout, this, &DiscBrowser::checkDisc);
    connect(&quitTimer_, &QTimer::timeout, this, &DiscBrowser::countdownTick);
}

void DiscBrowser::setIntervals(int startDelay, int checkInterval, int tickInterval) {
    startTimer_.setInterval(startDelay);
    checkTimer_.setInterval(checkInterval);
    quitTimer_.setInterval(tickInterval);
}

void DiscBrowser::start() { startTimer_.start(); }

void DiscBrowser::setPage(BrowserPage page) {
    page_ = std::move(page);
    emit pageChanged();
}

void DiscBrowser::setRowText(int row, const QString& text) {
    // A row outside the current page is ignored, so a write meant for another page cannot go past
    // the end.
    if (row < 0 || row >= page_.rows.size()) return;
    page_.rows[row].text = text;
    emit rowChanged(row);
}

void DiscBrowser::scanDisc() {
    // The scan runs at most once; a later call, from the timer or elsewhere, does nothing.
    if (scanned_) return;
    scanned_ = true;
    startTimer_.stop();
    emit busyChanged(true);
    setPage(ScanningPage());
    // progress lives only for the ScanDisc call, which returns the finished catalogue.
    Progress progress(*this);
    catalog_ = ScanDisc(root_, &progress);
    summary_.files = catalog_.files.size();
    summary_.folders = catalog_.folders;
    summary_.totalBytes = catalog_.totalBytes;
    const VolumeState volume = discCheck_.remember(root_);
    summary_.driveText = volume.mountPoint;
    summary_.compilationName = volume.name;
    emit busyChanged(false);
    // With no files there is nothing to check, so no countdown starts and the program stays open.
    if (!catalog_.files.isEmpty()) checkTimer_.start();
    // Text typed during the scan is applied now; an empty text shows the summary.
    applySearchText(searchText_);
}

void DiscBrowser::applySearchText(const QString& text) {
    searchText_ = text;
    if (text.isEmpty()) {
        showSummary();
        return;
    }
    emit busyChanged(true);
    setPage(SearchPage(catalog_, text));
    emit busyChanged(false);
}

void DiscBrowser::showSummary() { setPage(SummaryPage(summary_)); }

void DiscBrowser::showAbout() { setPage(AboutPage()); }

void DiscBrowser::previewRows(const QList<int>& rows) {
    // A base of "/media/cd/" with folder "Artist/Album" and name "01.mp3" gives
    // "/media/cd/Artist/Album/01.mp3"; a row with an empty folder is a file in the root itself.
    const QString base = WithTrailingSlash(root_);
    for (const int index : rows) {
        // The indices refer to the page shown now; rows outside it and rows that are not files are
        // skipped.
        if (index < 0 || index >= page_.rows.size()) continue;
        const PageRow& row = page_.rows.at(index);
        if (!row.file) continue;
        const QString path =
            base + (row.folder.isEmpty() ? QString() : row.folder + QLatin1Char('/')) + row.text;
        // Only a regular file is handed to the player (never a pipe or a device that has
        // taken the file's place since the scan).
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        shell_.open(path);
    }
}

void DiscBrowser::checkDisc() {
    if (catalog_.files.isEmpty()) return;
    // Only the first catalogued file is checked.
    switch (discCheck_.check(catalog_.files.constFirst())) {
        case DiscState::Unreadable:
            // Further Unreadable answers while waiting do not restart the countdown.
            if (!waiting_) {
                showWaiting();
                countdown_ = kCountdownSeconds;
                quitTimer_.start();
            }
            break;
        case DiscState::Present:
            // The disc is back, so the countdown stops; the summary replaces the waiting page.
            quitTimer_.stop();
            if (waiting_) {
                waiting_ = false;
                showSummary();
            }
            break;
        case DiscState::FileMissing:
            // A missing file neither starts nor stops the countdown.
            break;
    }
}

void DiscBrowser::showWaiting() {
    waiting_ = true;
    setPage(WaitingPage());
}

void DiscBrowser::countdownTick() {
    // The first tick shows kCountdownSeconds - 1.
    --countdown_;
    // The countdown runs on while the user searches; its row is only written on the
    // waiting page, never over a row of another page.
    if (page_.kind == PageKind::Waiting) setRowText(kCountdownRow, CountdownText(countdown_));
    if (countdown_ <= 0) {
        // Both timers stop, so no tick or check follows quitRequested.
        quitTimer_.stop();
        checkTimer_.stop();
        emit quitRequested();
    }
}
