/*
 * Sets the default settings record and tells a rule slot's kind by which of its two texts are
 * empty.
 */
#include "tools/rename/renamesettings.h"

RenameSettings::RenameSettings() { SetDefaultRenameSettings(*this); }

void SetDefaultRenameSettings(RenameSettings& settings) {
    settings.Capitalise = true;
    settings.LowerExtension = true;
    settings.AddNumbers = false;
    settings.NumbersAtStart = true;
    // Every slot is cleared before slot 0 gets the default rule, so no rule from a loaded file or
    // preset survives.
    for (int i = 0; i < kRenameRuleSlots; ++i) {
        settings.FindText[i].clear();
        settings.WithText[i].clear();
        settings.RuleActive[i] = false;
    }
    settings.FindText[0] = QStringLiteral("_");
    settings.WithText[0] = QStringLiteral(" ");
    settings.RuleActive[0] = true;
    settings.Truncate = false;
    settings.TruncateLength = 32;
    settings.LowerFilename = false;
    settings.TagRename = false;
    settings.RemoveNumbers = false;
    settings.DirectRename = false;
    settings.DirectString = QStringLiteral("track%TRACKPL");
}

RenameRuleKind RuleKind(const QString& findText, const QString& withText) {
    // Both empty marks a free slot; example: RuleKind("", "x") is Add and RuleKind("x", "") is
    // Remove.
    if (findText.isEmpty() && withText.isEmpty()) return RenameRuleKind::Unused;
    if (findText.isEmpty()) return RenameRuleKind::Add;
    if (withText.isEmpty()) return RenameRuleKind::Remove;
    return RenameRuleKind::Replace;
}
