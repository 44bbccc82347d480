// The command table's invariants: the faults a new row can bring (a misspelt or repeated name,
// a shortcut given twice, a button or palette place taken twice or left empty, a menu entry
// placed twice or under a menu not yet built).
#include <QKeySequence>
#include <QSet>
#include <QTest>

#include "core/commands/commandtable.h"

class TestCommandTable : public QObject {
    Q_OBJECT

private slots:
    void namesAreUniqueAndFoundAgain() {
        QSet<QString> names;
        for (const CommandInfo& c : Commands()) {
            const QString name = CommandName(c.id);
            QVERIFY2(name.startsWith(QLatin1Char('M')), c.name);
            QVERIFY2(!names.contains(name), c.name);
            names.insert(name);
            QCOMPARE(CommandFromName(name), std::optional<CommandId>(c.id));
        }
        QVERIFY(!CommandFromName(QStringLiteral("MEditMoveup")));
        QVERIFY(!CommandFromName(QString()));
    }

    void captionsExceptTheRecentItems() {
        for (const CommandInfo& c : Commands()) {
            const bool recent =
                (c.id >= CommandId::MFileRecent1 && c.id <= CommandId::MFileRecent20) ||
                (c.id >= CommandId::MEditImportRecent0 && c.id <= CommandId::MEditImportRecent9);
            QVERIFY2(QString::fromLatin1(c.caption).isEmpty() == recent, c.name);
        }
    }

    void noShortcutTwice() {
        QHash<QKeySequence, QString> used;
        for (const CommandInfo& c : Commands()) {
            if (!*c.shortcut) continue;
            const QKeySequence keys(QString::fromLatin1(c.shortcut), QKeySequence::PortableText);
            QVERIFY2(!keys.isEmpty() && keys.count() == 1, c.name);
            QVERIFY2(!used.contains(keys), qPrintable(used.value(keys) + QLatin1Char(' ') + c.name));
            used.insert(keys, QString::fromLatin1(c.name));
        }
    }

    // Toolbar buttons 0-17 and the hot buttons 18, 20 and 22 each run one command; 19 (the tools
    // menu) and 21 (the context command) have their own behaviour. The palette's eight buttons each
    // run one command.
    void everyButtonPlaceNamesOneCommand() {
        QMap<int, int> buttons, palette;
        for (const CommandInfo& c : Commands()) {
            if (c.button >= 0) ++buttons[c.button];
            if (c.palette >= 0) ++palette[c.palette];
        }
        for (int b = 0; b <= 22; ++b) {
            const int expected = (b == 19 || b == 21) ? 0 : 1;
            QVERIFY2(buttons.value(b) == expected, qPrintable(QString::number(b)));
            QCOMPARE(ButtonCommand(b).has_value(), expected == 1);
        }
        QCOMPARE(buttons.lastKey(), 22);
        for (int b = 0; b < 8; ++b) QVERIFY2(palette.value(b) == 1, qPrintable(QString::number(b)));
        QCOMPARE(palette.size(), 8);
        QCOMPARE(PaletteCommand(4), std::optional<CommandId>(CommandId::MEditBatchRename));
        QVERIFY(!PaletteCommand(8));
    }

    // Every command sits in exactly one menu, except the hidden "Show &Properties..." and the info
    // pane's "Relocate Files..."; every menu is placed once, after its parent.
    void menuLayoutPlacesEachEntryOnce() {
        QMap<int, int> placedCommands;
        QSet<int> builtMenus;
        for (const MenuItem& item : MenuLayout()) {
            if (item.parent != MenuId::None)
                QVERIFY2(builtMenus.contains(int(item.parent)), Menu(item.parent).name);
            switch (item.kind) {
                case MenuItemKind::Command:
                    QVERIFY(item.target >= 0 && item.target < kCommandCount);
                    ++placedCommands[item.target];
                    break;
                case MenuItemKind::Submenu:
                    QVERIFY(item.target >= 0 && item.target < kMenuCount);
                    QVERIFY2(!builtMenus.contains(item.target), Menu(MenuId(item.target)).name);
                    builtMenus.insert(item.target);
                    break;
                case MenuItemKind::Separator:
                    QVERIFY(item.parent != MenuId::None);
                    break;
            }
        }
        QCOMPARE(builtMenus.size(), kMenuCount);
        for (const CommandInfo& c : Commands()) {
            const bool inNoMenu = c.id == CommandId::MEditShowProps || c.id == CommandId::MRelocateAuto;
            QVERIFY2(placedCommands.value(int(c.id)) == (inNoMenu ? 0 : 1), c.name);
        }
    }
};

QTEST_GUILESS_MAIN(TestCommandTable)
#include "tst_commandtable.moc"
