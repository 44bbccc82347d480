#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include "browser/browserpage.h"
#include "browser/disccheck.h"
#include "browser/filecatalog.h"

class DesktopShell;
class VolumeProbe;

// The disc browser's behaviour, apart from its window: the scan shortly after the start,
// the pages of the list, opening files, and the disc check that ends the program 30 seconds
// after the disc has gone. The window shows page() and passes the user's actions in.
class DiscBrowser : public QObject {
    Q_OBJECT
public:
    static constexpr int kStartDelay = 400;
    static constexpr int kCheckInterval = 20000;
    static constexpr int kTickInterval = 1000;
    static constexpr int kCountdownSeconds = 30;

    // root: the folder to browse, without a trailing "/".
    DiscBrowser(const QString& root, VolumeProbe& probe, DesktopShell& shell, QObject* parent = nullptr);

    // The start delay, the disc check's interval and the countdown's tick, in ms.
    void setIntervals(int startDelay, int checkInterval, int tickInterval);
    // Arms the start timer; the disc is scanned once when it fires.
    void start();

    const QString& root() const { return root_; }
    const BrowserPage& page() const { return page_; }
    const FileCatalog& catalog() const { return catalog_; }
    const CompilationSummary& summary() const { return summary_; }
    bool isScanned() const { return scanned_; }
    // The waiting page has been shown and the disc has not come back.
    bool isWaiting() const { return waiting_; }
    int countdown() const { return countdown_; }
    bool isChecking() const { return checkTimer_.isActive(); }
    bool isCountingDown() const { return quitTimer_.isActive(); }

public slots:
    // Walks the disc, builds the catalogue and the summary (once), then applies the search
    // text.
    void scanDisc();
    // The search box changed or was clicked: the summary for "", the matches otherwise.
    void applySearchText(const QString& text);
    void showAbout();
    // Opens the file of each given page row with the desktop's player; rows that are not
    // files, or whose file is gone, do nothing.
    void previewRows(const QList<int>& rows);
    // One disc check.
    void checkDisc();
    // One second of the countdown.
    void countdownTick();

signals:
    // page() was replaced.
    void pageChanged();
    // One row of page() changed in place.
    void rowChanged(int row);
    void busyChanged(bool busy);
    void quitRequested();

private:
    class Progress;

    void setPage(BrowserPage page);
    void setRowText(int row, const QString& text);
    void showSummary();
    void showWaiting();

    QString root_;
    DesktopShell& shell_;
    DiscCheck discCheck_;
    QTimer startTimer_;
    QTimer checkTimer_;
    QTimer quitTimer_;
    BrowserPage page_;
    FileCatalog catalog_;
    CompilationSummary summary_;
    QString searchText_;
    bool scanned_ = false;
    bool waiting_ = false;
    int countdown_ = 0;
};
