/*
 * Turns a RenameSettings record into the texts the rename tool shows: a one-line summary for each
 * find/with pair, and a numbered list of the enabled operations. The list follows the order
 * RenameByRules applies them: direct format, lower-case extension, tag name, rule slots, digit
 * removal, capitalising, lower case, numbering and truncation. Two steps that are always present
 * come next, then a final ">>" row for the rename itself.
 */
#include "tools/rename/renameactions.h"

QString RuleRowText(const QString& findText, const QString& withText) {
    // RuleKind picks the case from the pair. An Unused pair leaves the switch and gives an empty
    // string.
    switch (RuleKind(findText, withText)) {
        case RenameRuleKind::Replace:
            return QStringLiteral("Replace '") + findText + QStringLiteral("' with '") + withText +
                   QLatin1Char('\'');
        case RenameRuleKind::Add:
            return QStringLiteral("Add '") + withText + QLatin1Char('\'');
        case RenameRuleKind::Remove:
            return QStringLiteral("Remove '") + findText + QLatin1Char('\'');
        case RenameRuleKind::Unused:
            break;
    }
    return QString();
}

QList<RenameActionRow> RenameActionList(const RenameSettings& settings) {
    QStringList operations;
    if (settings.DirectRename)
        operations << QStringLiteral("Direct rename using: ") + settings.DirectString.trimmed();
    if (settings.LowerExtension) operations << QStringLiteral("The extension will be made lower case");
    if (settings.TagRename) operations << QStringLiteral("The filename will be created from the Tag Data");
    for (int slot = 0; slot < kRenameRuleSlots; ++slot) {
        const QString& f = settings.FindText[slot];
        const QString& w = settings.WithText[slot];
        // An inactive slot is skipped, and so is a pair whose two texts are equal, because that
        // pair changes nothing. For example, find 'a' with 'a' is not listed even when active.
        if (!settings.RuleActive[slot] || f == w) continue;
        switch (RuleKind(f, w)) {
            case RenameRuleKind::Replace:
                operations << QStringLiteral("The text: '") + f +
                                  QStringLiteral("' in the filename will be replaced with '") + w +
                                  QLatin1Char('\'');
                break;
            case RenameRuleKind::Add:
                operations << QStringLiteral("The text: '") + w +
                                  QStringLiteral("' will be added to the end of the filename");
                break;
            case RenameRuleKind::Remove:
                operations << QStringLiteral("The text: '") + f +
                                  QStringLiteral("' will be removed from the filename");
                break;
            case RenameRuleKind::Unused:
                break;
        }
    }
    if (settings.RemoveNumbers) operations << QStringLiteral("Any number characters will be removed");
    if (settings.Capitalise)
        operations << QStringLiteral("Words will be formatted to start with a capital letter");
    if (settings.LowerFilename) operations << QStringLiteral("The filename will be made lowercase");
    if (settings.AddNumbers)
        operations << (settings.NumbersAtStart
                           ? QStringLiteral("Numbers will be added to the start of each file")
                           : QStringLiteral("Numbers will be added to the end of each file"));
    if (settings.Truncate)
        operations << QStringLiteral("The filename will be truncated to ") +
                          QString::number(settings.TruncateLength) + QStringLiteral(" characters");
    // These two rows appear for every settings record, whatever else is enabled.
    operations << QStringLiteral("The new filename will be validated and rebuilt")
               << QStringLiteral("The previous filename will be logged");
    QList<RenameActionRow> rows;
    // One extra slot is reserved for the closing ">>" row.
    rows.reserve(operations.size() + 1);
    // Cmd numbers run from 1 in list order. For example, a record with only LowerExtension gives
    // row 1 for the extension, 2 for validation and 3 for logging, then ">>".
    for (int i = 0; i < operations.size(); ++i) rows.append({QString::number(i + 1), operations.at(i)});
    rows.append({QStringLiteral(">>"), QStringLiteral("The file will be RENAMED to the new filename")});
    return rows;
}
