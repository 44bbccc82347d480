#pragma once

// What a player tool gets from the main window, made of real parts: a real list, the
// settings block, a scripted prompt, the recording desktop shell, and for the player a
// stand-in MPRIS player on a bus of the test's own, read through the real MPRIS adapter.
// The power-off request only records.
#include <QDBusConnection>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/playlist/mainlist.h"
#include "core/settings/krvplesettings.h"
#include "core/settings/tempfiles.h"
#include "fakemprisplayer.h"
#include "fakeprompt.h"
#include "platform/dbus/mprisplayercontrol.h"
#include "privatebus.h"
#include "recordingdesktopshell.h"
#include "recordingpoweroff.h"
#include "widgets/tool.h"

class ToolFixture {
public:
    // The bus is started once per test program (by the tests that need a player); the
    // player per test.
    bool startBus() {
        if (!busDir_.isValid() || !bus_.start(busDir_.path())) return false;
        bus_.becomeSessionAndSystemBus();
        client_ = bus_.connect(QStringLiteral("client"));
        return client_.isConnected();
    }
    void stopBus() { bus_.stop(); }

    // A fresh data folder, list, prompt and, when the bus runs, player for one test.
    bool startTest() {
        data_ = std::make_unique<QTemporaryDir>();
        list = std::make_unique<MainList>();
        prompt = FakePrompt();
        shell = RecordingDesktopShell();
        power = RecordingPowerOff();
        settings = KrvpleSettings();
        saved = 0;
        ended = 0;
        if (!data_->isValid()) return false;
        if (!bus_.isRunning()) return true;
        player = std::make_unique<FakeMprisPlayer>(bus_.address());
        control = std::make_unique<MprisPlayerControl>(client_);
        return player->start();
    }
    void endTest() {
        list.reset();
        player.reset();
        control.reset();
        data_.reset();
    }

    QString dataDir() const { return data_->path() + QStringLiteral("/"); }

    ToolContext context() {
        ToolContext c{*list, Services{&prompt, &shell, nullptr, nullptr}, settings, tempFiles};
        c.dataDir = dataDir();
        c.positionForm = [](QWidget*) {};
        c.player = [this]() -> PlayerControl& { return *control; };
        c.powerOff = [this]() -> PowerOffControl& { return power; };
        c.saveSession = [this] { ++saved; };
        c.endProgram = [this] { ++ended; };
        return c;
    }

    // Appends rows for paths (files that need not exist) and selects the given rows (0-based).
    void addRows(const QStringList& paths, const QList<int>& selected = {}) {
        for (const QString& path : paths) list->AddFile(path, 0, 0);
        select(selected);
    }
    void select(const QList<int>& rows) {
        list->selectionModel()->clearSelection();
        for (int row : rows)
            list->selectionModel()->select(list->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        list->UpdateSelectionViews();
    }
    QStringList rowPaths() const {
        QStringList paths;
        for (int r = 1; r <= list->count(); ++r) paths << list->FullPath(r);
        return paths;
    }

    std::unique_ptr<MainList> list;
    FakePrompt prompt;
    RecordingDesktopShell shell;
    RecordingPowerOff power;
    KrvpleSettings settings;
    TempFiles tempFiles;
    std::unique_ptr<FakeMprisPlayer> player;
    std::unique_ptr<MprisPlayerControl> control;
    int saved = 0;
    int ended = 0;

private:
    QTemporaryDir busDir_;
    PrivateBus bus_;
    QDBusConnection client_{QString()};
    std::unique_ptr<QTemporaryDir> data_;
};
