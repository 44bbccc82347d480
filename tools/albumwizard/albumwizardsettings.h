#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "core/settings/settingsgroup.h"

class SettingsStore;

// The album/folder wizard's choices. The keyed fields live in the section "FolderWiz"; the
// others belong to one opening of the wizard.
struct AlbumWizardSettings {
    QString SourceFolder;
    QString DestFolder;    // DFR
    QString ArtworkFile;
    QString Artist = QStringLiteral("New Artist");
    QString Album = QStringLiteral("New Album");
    QString CatNumber;
    QString Label = QStringLiteral("New Label");
    int GenreIndex = 0;
    bool RenameFiles = false;  // RFS
    bool RenameFolder = true;  // RFR
    QString RenameScript;      // RFSL
    QString FolderSpec = QStringLiteral("%ARTIST - %ALBUM [%LABEL%CATNO]");  // RFSFS
    bool MoveFolder = false;       // MFD
    bool CreatePlaylist = true;    // PCCP
    bool CreateImageFile = true;   // PCCI
    bool ShowFolder = true;        // PCSF
    bool AddToPlaylist = true;     // PCAP
    bool CreateNfo = true;         // PCCN
    bool NoTagUpdate = false;      // INU
};

// Text limits of the record's fields.
constexpr int kAlbumWizardPathLimit = 512;
constexpr int kAlbumWizardValueLimit = 60;

std::vector<SettingsField> AlbumWizardSettingsFields(AlbumWizardSettings& settings);
using AlbumWizardSettingsGroup = RecordSettingsGroup<AlbumWizardSettings>;
std::unique_ptr<SettingsGroup> MakeAlbumWizardSettingsGroup();

// The record the wizard opens with. A first run, or a store that lacks any of the flag keys
// (or holds one that is not "True"/"False"), gives the first-run record; otherwise the stored
// keys are read and the fields without a key start empty.
AlbumWizardSettings LoadAlbumWizardSettings(const SettingsStore* store, bool firstRun);
