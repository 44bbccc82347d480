#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "tools/preferences/settingssnapshot.h"

class PlaylistViewPage;
class Prompt;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class SettingsGroup;
class SettingsStore;
struct KrvpleSettings;

// What the preferences need from the program around them.
struct PreferencesEnvironment {
    KrvpleSettings* settings = nullptr;
    // The tools' settings groups; the dialogue edits the keys of theirs it shows (SSE/UPDURL).
    std::function<std::vector<SettingsGroup*>()> groups{};
    SettingsStore* store = nullptr;  // group keys edited here are written on Apply
    QString programDir;              // ends in "/": first-run encoder locations
    QString dataDir;                 // ends in "/": start folder of the ".dps" boxes
    // The main window follows the settings block (ApplyKRVPLESettings).
    std::function<void()> applySettings{};
    // The flush command; true when the settings were flushed and the program must end.
    std::function<bool()> flush{};
    std::function<void()> endProgram{};
};

// The preferences dialogue (frmOptions, "Application Settings"): a tree of pages on the left, one
// page at a time on the right, "&Close", "&Apply" and "&Ok" below. It works on a copy: opening
// puts the settings into the controls (SettingsToDialog), Apply and Ok read them back into the
// settings block and the tools' groups (DialogToSettings) and let the main window apply them.
class PreferencesDialog : public QDialog {
    Q_OBJECT
public:
    PreferencesDialog(PreferencesEnvironment environment, Prompt& prompt, QWidget* parent = nullptr);

    // Opening: the controls from the settings, every node expanded, "General Options" shown.
    void openDialog();
    void SettingsToDialog(const SettingsSnapshot& values);
    void DialogToSettings();
    // The values the controls hold now, as DialogToSettings would store them.
    SettingsSnapshot DialogValues() const;

    // Shows the page of the node with this key ("General", "PLV", "ENC", ...).
    void selectNode(const QString& key);
    QString currentPageCaption() const;
    PlaylistViewPage* playlistViewPage() const { return playlistView_; }
    QTreeWidget* tree() const { return tree_; }

private:
    void buildTree();
    void addPage(QTreeWidgetItem* parent, const char* text, const char* key, const char* caption,
                 QWidget* page);
    void wireRules();
    void wireBrowsing();
    void restoreDefaults();
    void flushSettings();
    void browseFolder(const char* textName, const QString& title, const char* allCheck);
    void browseEncoder(const char* textName, const char* initialName);

    PreferencesEnvironment env_;
    Prompt& prompt_;
    QTreeWidget* tree_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    PlaylistViewPage* playlistView_ = nullptr;
};
