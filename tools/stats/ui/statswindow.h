#pragma once

#include <QDialog>
#include <QMap>

#include "tools/stats/playliststats.h"

class DesktopShell;
class MainList;
class QLabel;
class QTabWidget;

// "Playlist Properties/Statistics" (frmPlaylistStats): the playlist's file name, estimated
// size and opening program, its common folder, and the counts, totals and averages over its
// rows, on two tabs. Modal; computed afresh on each activation.
class StatsWindow : public QDialog {
    Q_OBJECT
public:
    // associationFile: the file whose associated program opens playlists ("krvple_lp.m3u" in
    // the data folder).
    StatsWindow(MainList& list, DesktopShell& shell, QString associationFile, QWidget* parent = nullptr);
    ~StatsWindow() override;

    // Shows every value as "????", then computes and shows the figures 100 ms later.
    void showTool();
    // The value label beside a caption ("File count:"), for the tests.
    QLabel* value(const QString& caption) const { return values_.value(caption); }
    QLabel* note() const { return note_; }
    QLabel* programIcon() const { return icon_; }

signals:
    // The figures are shown.
    void refreshed();

private:
    QWidget* makePage(const QStringList& captions);
    void showTexts(const PlaylistStatsTexts& texts);
    void refresh();

    MainList& list_;
    DesktopShell& shell_;
    QString associationFile_;
    QTabWidget* tabs_ = nullptr;
    QMap<QString, QLabel*> values_;
    QLabel* icon_ = nullptr;
    QLabel* note_ = nullptr;
    bool busy_ = false;
};
