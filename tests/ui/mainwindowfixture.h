// The main window over a real list of audio fixtures, shared by the window tests.
#pragma once

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <memory>

#include "core/commands/commandtable.h"
#include "core/playlist/mainlist.h"
#include "core/settings/krvplesettings.h"
#include "core/ui/aboutbox.h"
#include "core/ui/mainwindow.h"
#include "core/ui/playlistview.h"
#include "core/ui/trackinfopane.h"
#include "core/ui/windowtoolbar.h"
#include "core/util/stringprocessing.h"
#include "fakeprompt.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "platform/appdirs.h"
#include "recordingdesktopshell.h"
#include "testenv.h"
#include "widgets/imagebutton.h"
#include "widgets/statuswindow.h"

// Holds everything one window test needs. setUp builds the objects in dependency order: the audio
// component, then the media service that takes it, then the list that uses the service, then the
// window over the list. tearDown frees them in the opposite order, so the window goes before the
// list and services it was built over. Each test therefore starts from default settings and the
// same five rows.
struct MainWindowFixture {
    // Serves only as the parent folder of missingPath; nothing in the fixture creates a file
    // there, so that row stays unreadable on disk.
    QTemporaryDir temp_;
    // Owned here so that tearDown controls the order of destruction; media_ is built from
    // *component_ and must not outlive it.
    std::unique_ptr<AudioComponent> component_;
    std::unique_ptr<MediaInfoService> media_;
    std::unique_ptr<MainList> list_;
    std::unique_ptr<MainWindow> window_;
    // Tests change fields here after setUp and expect the window's later actions and refreshes to
    // follow the new values.
    KrvpleSettings settings_;
    // Both are handed to the window by address in Services, so they record the window's shell
    // calls and answer its prompts for as long as the fixture lives.
    RecordingDesktopShell shell_;
    FakePrompt prompt_;

    QString missingPath() const { return temp_.filePath(QStringLiteral("gone/song.mp3")); }

    // Rows: 0 cbr_none.mp3 (no tags), 1 cbr_v2.mp3 (tags), 2 stereo.wav, 3 missing song.mp3,
    // 4 cbr_both.mp3.
    void fillStandardRows() {
        // Clearing first lets tests call this again on the same window and still get exactly the
        // five rows with the indices listed above.
        list_->model()->clear();
        list_->AddFile(TestEnv::fixture(QStringLiteral("cbr_none.mp3")), 0, 0);
        list_->AddFile(TestEnv::fixture(QStringLiteral("cbr_v2.mp3")), 0, 0);
        list_->AddFile(TestEnv::fixture(QStringLiteral("stereo.wav")), 0, 0);
        list_->AddFile(missingPath(), 0, 0);
        list_->AddFile(TestEnv::fixture(QStringLiteral("cbr_both.mp3")), 0, 0);
    }

    // Selects whole rows, every column from 0 to PlaylistColumnCount - 1, and replaces any earlier
    // selection. With no current row given, the last listed row becomes current; for example
    // select({0, 2}) makes row 2 current. An empty list clears the current index, so the list has
    // no focused row.
    void select(const QList<int>& rows, int current = -1) {
        QItemSelectionModel* sm = list_->selectionModel();
        QItemSelection selection;
        for (int r : rows)
            selection.select(list_->model()->index(r, 0), list_->model()->index(r, PlaylistColumnCount - 1));
        sm->select(selection, QItemSelectionModel::ClearAndSelect);
        if (current < 0 && !rows.isEmpty()) current = rows.last();
        // NoUpdate moves the focus without touching the selection built just above.
        if (current >= 0)
            sm->setCurrentIndex(list_->model()->index(current, 0), QItemSelectionModel::NoUpdate);
        else
            sm->clearCurrentIndex();
        // The selection model is changed directly, so the status panels and menu enabling are
        // refreshed by hand before a test reads them.
        list_->UpdateSelectionViews();
    }

    void wireEverything() {
        // With every command wired, only the selection and the settings decide whether a menu
        // entry is enabled.
        for (const CommandInfo& c : Commands()) window_->setWired(c.id, true);
    }

    bool enabled(CommandId id) const { return window_->action(id)->isEnabled(); }

    // Creates the target's folder and removes an old target first, because QFile::copy does not
    // overwrite an existing file. Returns an empty string when the copy fails.
    static QString copyFixture(const QString& name, const QString& target) {
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(target);
        return QFile::copy(TestEnv::fixture(name), target) ? target : QString();
    }

    void setUp() {
        // Settings go back to a fresh object and then the program defaults, so no change made by
        // an earlier test carries over.
        settings_ = KrvpleSettings();
        ApplyDefaults(settings_, AppDirs::ProgramDir());
        component_ = std::make_unique<AudioComponent>();
        media_ = std::make_unique<MediaInfoService>(*component_);
        list_ = std::make_unique<MainList>();
        list_->setMediaInfoService(media_.get());
        window_ = std::make_unique<MainWindow>(*list_, settings_,
                                               Services{&prompt_, &shell_, media_.get(), nullptr});
        window_->ApplyKRVPLESettings();
        fillStandardRows();
        // Clears what the shell recorded during construction, so each test counts only the calls
        // it causes itself.
        shell_.opened.clear();
        shell_.explored.clear();
    }

    void tearDown() {
        window_.reset();
        list_.reset();
        media_.reset();
        component_.reset();
    }
};
