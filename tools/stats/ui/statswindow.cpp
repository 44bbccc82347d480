/*
 * Shows playlist statistics on two tabs of labels, one label per caption, found again by caption
 * through values_. showTool puts up placeholder texts and a wait cursor, then a single-shot timer
 * calls refresh. refresh computes the figures, fills the labels and the program icon, restores the
 * cursor and emits refreshed. busy_ pairs each override cursor with exactly one restore, done in
 * refresh or in the destructor.
 */
#include "tools/stats/ui/statswindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/playlist/mainlist.h"
#include "platform/desktopshell.h"

namespace {

// These captions are also keys of values_; their order must match the first four texts in
// showTexts.
const QStringList kInfoCaptions{QStringLiteral("Playlist filename:"), QStringLiteral("Size on disk:"),
                                QStringLiteral("Opens with:"), QStringLiteral("Relative Folder:")};
// Their order must match the last seven texts in showTexts.
const QStringList kFileCaptions{QStringLiteral("File count:"),          QStringLiteral("Folders pointed to:"),
                                QStringLiteral("Total size of items:"), QStringLiteral("Files missing:"),
                                QStringLiteral("Playing time:"),        QStringLiteral("Av. track length:"),
                                QStringLiteral("Av. track size:")};

// The icon of a program: its own name in the icon theme, else its file type's icon.
QIcon ProgramIcon(DesktopShell& shell, const QString& program) {
    if (program.isEmpty()) return QIcon();
    // Looks the program up by its lowercased file name, so "/usr/bin/Player" is looked up as
    // "player".
    const QIcon own = QIcon::fromTheme(QFileInfo(program).fileName().toLower());
    if (!own.isNull()) return own;
    // Falls back to the shell's icon name for the program's file type; an empty name gives a null
    // icon, which refresh shows as a cleared label.
    const QString typeIcon = shell.fileIconName(program);
    return typeIcon.isEmpty() ? QIcon() : QIcon::fromTheme(typeIcon);
}

}  // namespace

StatsWindow::StatsWindow(MainList& list, DesktopShell& shell, QString associationFile, QWidget* parent)
    : QDialog(parent), list_(list), shell_(shell), associationFile_(std::move(associationFile)) {
    setObjectName(QStringLiteral("frmPlaylistStats"));
    setWindowTitle(QStringLiteral("Playlist Properties/Statistics"));
    setModal(true);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabStats"));
    tabs_->addTab(makePage(kInfoCaptions), QStringLiteral("Playlist Info"));
    tabs_->addTab(makePage(kFileCaptions), QStringLiteral("Playlist Files"));

    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("lblNote"));
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    // Close hides the window rather than destroying it, so StatsTool can show the same window
    // again.
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(note_, 1);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addLayout(bottom);
}

// Closed at exit before the figures came: the busy pointer goes with it.
StatsWindow::~StatsWindow() {
    // Restores only while showTool's override is still pending, so the cursor stack stays
    // balanced.
    if (busy_) QApplication::restoreOverrideCursor();
}

QWidget* StatsWindow::makePage(const QStringList& captions) {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    for (const QString& caption : captions) {
        auto* value = new QLabel(page);
        QString name = caption;
        // Only the letters stay in the object name: "Av. track length:" becomes
        // "lblAvtracklength".
        name.removeIf([](QChar c) { return !c.isLetter(); });
        value->setObjectName(QStringLiteral("lbl") + name);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        values_.insert(caption, value);
        // Every caption except "Opens with:" becomes a plain caption and label row.
        if (caption != QLatin1String("Opens with:")) {
            form->addRow(caption, value);
            continue;
        }
        // The program's icon beside its name.
        auto* row = new QHBoxLayout;
        // Only this caption creates icon_, which showTool and refresh use, so "Opens with:" must
        // stay in one of the pages.
        icon_ = new QLabel(page);
        icon_->setObjectName(QStringLiteral("imgOpensWith"));
        icon_->setFixedSize(20, 20);
        row->addWidget(icon_);
        row->addWidget(value, 1);
        form->addRow(caption, row);
    }
    return page;
}

void StatsWindow::showTexts(const PlaylistStatsTexts& t) {
    const QStringList texts{t.playlistFileName, t.sizeOnDisk,       t.opensWith,  t.relativeFolder,
                            t.fileCount,        t.foldersPointedTo, t.totalSize,  t.filesMissing,
                            t.playingTime,      t.averageLength,    t.averageSize};
    const QStringList captions = kInfoCaptions + kFileCaptions;
    // Texts pair with the captions by position; values_.value gives null for a caption not in the
    // map.
    for (qsizetype i = 0; i < captions.size(); ++i) values_.value(captions.at(i))->setText(texts.at(i));
    note_->setText(t.note);
}

void StatsWindow::showTool() {
    // Calling again while busy pushes no second override cursor, because refresh restores only
    // once.
    if (!busy_) QApplication::setOverrideCursor(Qt::WaitCursor);
    busy_ = true;
    showTexts(RefreshingPlaylistStatsTexts());
    icon_->clear();
    QDialog::show();
    // The 100 ms delay lets the event loop show the placeholders before refresh runs.
    QTimer::singleShot(100, this, &StatsWindow::refresh);
}

void StatsWindow::refresh() {
    // A refresh after busy_ was cleared does nothing, so two timers from repeated showTool calls
    // compute only once.
    if (!busy_) return;
    const PlaylistStats stats = ComputePlaylistStats(*list_.model(), list_.existenceCache());
    const QString program = shell_.associatedProgram(associationFile_);
    showTexts(FormatPlaylistStats(stats, list_.CurrentPlaylistPath, program));
    const QIcon icon = ProgramIcon(shell_, program);
    if (icon.isNull())
        icon_->clear();
    else
        icon_->setPixmap(icon.pixmap(16, 16));
    // Cleared before the restore so the destructor does not restore a second time.
    busy_ = false;
    QApplication::restoreOverrideCursor();
    emit refreshed();
}
