/*
 * A table maps the preferences dialogue's controls, by object name, to settings keys. ShowValue
 * and ReadValue move a key's value between a SettingsSnapshot and those controls, choosing the
 * handling by BindKind. Controls are looked up under root on every call, so a missing control, or
 * a value of the wrong type, makes that binding do nothing rather than fail. For the paired kinds,
 * a second control named by other completes the value.
 */
#include "tools/preferences/ui/controlbindings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

namespace {

template <class W>
W* Find(QWidget* root, const char* name) {
    // A null name gives null without a lookup, so bindings that have no other control never search
    // for one.
    return name ? root->findChild<W*>(QLatin1String(name)) : nullptr;
}

}  // namespace

const std::vector<ControlBinding>& ControlBindings() {
    using K = BindKind;
    // Built once and shared, with the bindings listed page by page. Each binding's path() produces
    // the "SECTION/KEY" string used by the snapshot, for example "SSE/PLSIZE".
    static const std::vector<ControlBinding> bindings{
        // General Options
        {"chkAutoUpdate", "SSE", "AUDate", K::Check},
        {"txtUpdateAddress", "SSE", "UPDURL", K::Text},
        {"chkRecentFullPath", "SSE", "RPath", K::Check},
        {"chkPurgeRecent", "SSE", "RPurge", K::Check},
        {"chkAllFormats", "Menu", "HME", K::Check},
        // Playlist View
        {"chk2Color", "TableB", "AC", K::Check},
        {"chkGridLines", "SSE", "GRID", K::Check},
        {"chkHotTrack", "SSE", "HOTTRACK", K::Check},
        {"optQuickLaunch", "Menu", "QL", K::OptionPair, "optEditMenu"},
        // GUI Elements
        {"chkMainMenu", "Menu", "Visible", K::Check},
        {"chkToolbar", "VE", "TA", K::Check},
        {"chkStatusBar", "VE", "SA", K::Check},
        {"chkTrackInfo", "SSE", "TIP", K::Check},
        {"chkColumn1", "TableB", "1TX", K::Check},
        {"chkColumn2", "TableB", "2TX", K::Check},
        {"chkColumn3", "TableB", "3TX", K::Check},
        {"chkColumn4", "TableB", "4TX", K::Check},
        {"chkColumn5", "TableB", "5TX", K::Check},
        {"chkColumn6", "TableB", "6TX", K::Check},
        {"chkColumn7", "TableB", "7TX", K::Check},
        {"chkColumn8", "TableB", "8TX", K::Check},
        {"chkColumn9", "TableB", "9TX", K::Check},
        {"chkColumn13", "TableB", "13TX", K::Check},
        {"chkColumn14", "TableB", "14TX", K::Check},
        {"chkColumn15", "TableB", "15TX", K::Check},
        {"optEmbossed", "ToolB", "3D", K::OptionPair, "optFlatLook"},
        {"optAlignTop", "ToolB", "Align", K::AlignPair, "optAlignBottom"},
        {"optFlatHidden", "ToolB", "Flat", K::OptionPair, "optRaisedHidden"},
        // Interface Options
        {"optPlaySelected", "SSE", "DBLCLKACTN", K::OptionPair, "optPlayFrom"},
        {"txtDefaultName", "SSE", "DefSName", K::Text},
        {"txtImportFolder", "SSE", "Idir", K::FolderOrAll, "chkImportLast"},
        {"optRelativeSave", "SSE", "SActi", K::OptionPair, "optAbsoluteSave"},
        {"sldShuffle", "SSE", "SHUFFLEINT", K::Slider},
        // Startup Options
        {"chkSaveOnExit", "SSE", "V", K::Check},
        {"chkDesktopStart", "SSE", "WINSTART", K::Check},
        {"chkRestorePlaylist", "SSE", "RESPLAYLIST", K::Check},
        {"cboRestoreSize", "SSE", "PLSIZE", K::RestoreList},
        // Prompting
        {"chkMinimisePrompts", "SSE", "PROMPTING", K::CheckInverted},
        {"chkPromptSort", "SSE", "PROMPTSORT", K::Check},
        {"chkPromptMissing", "SSE", "PROMPTMISS", K::Check},
        {"chkLimitItems", "SSE", "PLTCC", K::Check},
        {"txtLimitItems", "SSE", "PLTCP", K::Digits},
        {"chkLimitSize", "SSE", "PLTSC", K::Check},
        {"txtLimitSize", "SSE", "PLTSP", K::Digits},
        {"chkLimitTime", "SSE", "PLTTC", K::Check},
        {"txtLimitTime", "SSE", "PLTTP", K::Digits},
        // Tool Settings
        {"chkSaveTools", "SSE", "STS", K::Check},
        {"chkCuePreview", "Tools", "TLM", K::Check},
        {"chkCueWarn", "Tools", "TWU", K::Check},
        {"txtRelocFolder", "Tools", "PDL", K::FolderOrAll, "chkWholeComputer"},
        // Tag Editor
        {"chkReadOnly", "SSE", "MRT", K::Check},
        {"chkCopyId3", "SSE", "IAU", K::Check},
        // Encoder/Decoder Settings
        {"txtEncTemp", "Enc", "TEMP", K::Text},
        {"txtEncDest", "Enc", "DEST", K::Text},
        {"chkEncSuppress", "Enc", "ESW", K::Check},
        {"chkEncOpenFolder", "Enc", "SEF", K::Check},
        {"txtLame", "Enc", "LME", K::Text},
        {"txtAudiocv", "Enc", "ACV", K::Text},
        {"txtFlac", "Enc", "FLC", K::Text},
    };
    return bindings;
}

void ShowValue(QWidget* root, const ControlBinding& b, const SettingsSnapshot& values) {
    const auto it = values.constFind(b.path());
    // A key the snapshot lacks leaves the controls as they are.
    if (it == values.constEnd()) return;
    const SettingsValue& value = *it;
    // At most one of these three pointers is non-null. Each case uses only the type it expects, so
    // a value of any other type leaves the control unchanged.
    const bool* flag = std::get_if<bool>(&value);
    const int* number = std::get_if<int>(&value);
    const QString* text = std::get_if<QString>(&value);
    switch (b.kind) {
        case BindKind::Check:
        case BindKind::CheckInverted:
            if (auto* box = Find<QCheckBox>(root, b.control); box && flag)
                box->setChecked(b.kind == BindKind::Check ? *flag : !*flag);
            break;
        case BindKind::OptionPair:
        case BindKind::AlignPair: {
            auto* yes = Find<QRadioButton>(root, b.control);
            auto* no = Find<QRadioButton>(root, b.other);
            if (!yes || !no) break;
            // OptionPair uses the bool. AlignPair has an int, where 2 selects other and any other
            // number selects control: Align 1 checks "optAlignTop" and 2 checks "optAlignBottom".
            // Only one button is checked directly.
            const bool first = flag ? *flag : (number && *number != 2);
            (first ? yes : no)->setChecked(true);
            break;
        }
        case BindKind::Text:
            // Surrounding blanks are trimmed before the text is shown.
            if (auto* edit = Find<QLineEdit>(root, b.control); edit && text) edit->setText(text->trimmed());
            break;
        case BindKind::Digits:
            if (auto* edit = Find<QLineEdit>(root, b.control); edit && number)
                edit->setText(QString::number(*number));
            break;
        case BindKind::Slider:
            if (auto* slider = Find<QSlider>(root, b.control); slider && number) slider->setValue(*number);
            break;
        case BindKind::RestoreList:
            if (auto* list = Find<QComboBox>(root, b.control); list && number)
                list->setCurrentIndex(PlsizeIndex(*number));
            break;
        case BindKind::FolderOrAll: {
            auto* edit = Find<QLineEdit>(root, b.control);
            auto* all = Find<QCheckBox>(root, b.other);
            if (!edit || !all || !text) break;
            edit->setText(text->trimmed());
            // Empty text after trimming ticks the "all" box. For example, "   " shows an empty
            // folder with the box checked.
            all->setChecked(text->trimmed().isEmpty());
            break;
        }
    }
}

void ReadValue(QWidget* root, const ControlBinding& b, SettingsSnapshot& values) {
    // Each read inserts into values, replacing any value already held for the path.
    const QString path = b.path();
    switch (b.kind) {
        case BindKind::Check:
        case BindKind::CheckInverted:
            if (auto* box = Find<QCheckBox>(root, b.control))
                values.insert(path, b.kind == BindKind::Check ? box->isChecked() : !box->isChecked());
            break;
        case BindKind::OptionPair:
            // Only the first button is read; its being unchecked is taken to mean the second is
            // selected.
            if (auto* yes = Find<QRadioButton>(root, b.control)) values.insert(path, yes->isChecked());
            break;
        case BindKind::AlignPair:
            if (auto* top = Find<QRadioButton>(root, b.control))
                values.insert(path, top->isChecked() ? 1 : 2);
            break;
        case BindKind::Text:
            if (auto* edit = Find<QLineEdit>(root, b.control)) values.insert(path, edit->text().trimmed());
            break;
        case BindKind::Digits:
            // Digits only, at most six of them: always a whole number (an empty box is 0).
            if (auto* edit = Find<QLineEdit>(root, b.control)) values.insert(path, edit->text().toInt());
            break;
        case BindKind::Slider:
            if (auto* slider = Find<QSlider>(root, b.control)) values.insert(path, slider->value());
            break;
        case BindKind::RestoreList:
            if (auto* list = Find<QComboBox>(root, b.control))
                values.insert(path, PlsizeFromIndex(std::max(0, list->currentIndex())));
            break;
        case BindKind::FolderOrAll: {
            auto* edit = Find<QLineEdit>(root, b.control);
            auto* all = Find<QCheckBox>(root, b.other);
            // A checked box stores an empty string whatever the folder text holds. An unchecked
            // box stores the trimmed text, which can also be empty.
            if (edit && all) values.insert(path, all->isChecked() ? QString() : edit->text().trimmed());
            break;
        }
    }
}
