#pragma once

#include <QString>
#include <array>

// How the rename engine turns a file name into a new one. One record lives with the
// renaming tool for the whole run of the program; the .rps files store it.
constexpr int kRenameRuleSlots = 21;
// The tool lets the user build at most this many rules (the last slot stays free).
constexpr int kRenameMaxRules = 20;
// Rule texts are stored in 100-byte fields with at least one pad byte in front.
constexpr int kRenameRuleTextMax = 99;
constexpr int kRenameDirectStringMax = 255;

struct RenameSettings {
    bool Capitalise = true;
    bool LowerExtension = true;
    bool AddNumbers = false;
    bool NumbersAtStart = true;
    // A slot is in use when either text is non-empty; slots are used from 0 upwards.
    // Both texts set: replace; WithText empty: remove; FindText empty: add.
    std::array<QString, kRenameRuleSlots> FindText;
    std::array<QString, kRenameRuleSlots> WithText;
    std::array<bool, kRenameRuleSlots> RuleActive{};
    bool Truncate = false;
    int TruncateLength = 32;
    bool LowerFilename = false;
    bool TagRename = false;
    bool RemoveNumbers = false;
    QString VersionStamp;
    bool DirectRename = false;
    QString DirectString = QStringLiteral("track%TRACKPL");

    RenameSettings();
};

// Puts back "Default Formatting": the rule "_" to " " in slot 0, capitals, lower-case
// extension, nothing else.
void SetDefaultRenameSettings(RenameSettings& settings);

// The kind of the rule in a slot, by its texts.
enum class RenameRuleKind { Unused, Replace, Remove, Add };
RenameRuleKind RuleKind(const QString& findText, const QString& withText);
