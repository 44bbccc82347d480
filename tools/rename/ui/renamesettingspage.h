#pragma once

#include <QWidget>

class PanelStack;
class Prompt;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class RenameRun;

// The renaming tool's settings page: five collapsible panels (presets and error
// prevention, the automatic functions, the text rules, the direct format, the test box).
// Every control writes its field of the settings record as soon as it changes.
class RenameSettingsPage : public QWidget {
    Q_OBJECT
public:
    RenameSettingsPage(RenameRun& run, Prompt& prompt, QWidget* parent = nullptr);

    // Puts every field of the settings record into the controls.
    void showSettings();
    // Chooses a preset by its index in the list ("User defined Configuration" is 0).
    void applyPreset(int index);
    void addRule();
    void removeRule();
    void runTest();
    void loadSettingsFile();
    void saveSettingsFile();

    PanelStack* panels() const { return panels_; }

    static QStringList presetNames();
    static QString sampleName() { return QStringLiteral("SAmPle File_naMe.MP3"); }

private:
    QWidget* buildPresetsPanel();
    QWidget* buildAutomaticPanel();
    QWidget* buildRulesPanel();
    QWidget* buildDirectPanel();
    QWidget* buildTestPanel();
    // A control the presets cover was changed by the user: the choice is no preset now.
    void userChanged();
    void showRules();
    void copyRuleTicks();
    void updateEnabledControls();

    RenameRun& run_;
    Prompt& prompt_;
    bool loading_ = false;
    PanelStack* panels_ = nullptr;
    QComboBox* preset_ = nullptr;
    QCheckBox* delay_ = nullptr;
    QCheckBox* allowOnce_ = nullptr;
    QCheckBox* warning_ = nullptr;
    QCheckBox* extension_ = nullptr;
    QCheckBox* lowFilename_ = nullptr;
    QCheckBox* capitalise_ = nullptr;
    QCheckBox* increment_ = nullptr;
    QComboBox* incPos_ = nullptr;
    QCheckBox* renId3_ = nullptr;
    QCheckBox* remNumbers_ = nullptr;
    QCheckBox* truncate_ = nullptr;
    QComboBox* truncateValue_ = nullptr;
    QLineEdit* toReplace_ = nullptr;
    QLineEdit* replaceTo_ = nullptr;
    QListWidget* ruleList_ = nullptr;
    QCheckBox* directRename_ = nullptr;
    QLineEdit* directString_ = nullptr;
    QLineEdit* test1_ = nullptr;
    QLineEdit* test2_ = nullptr;
};
