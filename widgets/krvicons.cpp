#include "widgets/krvicons.h"

#include <QHash>
#include <QPixmapCache>

// The pictures are compiled into the static krv_widgets library; registering them here pulls
// them into every program that uses these functions.
static void RegisterPictures() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    (void)registered;
}

namespace {

struct ButtonPicture {
    const char* theme;  // freedesktop icon name
    const char* file;   // picture in the resources
};

// The image buttons, in button order.
const ButtonPicture kButtons[23] = {
    {"list-add", "add-items"},                     // 0 Add Items
    {"document-open", "open-playlist"},            // 1 Open
    {"document-new", "new-playlist"},              // 2 New
    {"document-save", "save-playlist"},            // 3 Save
    {"list-remove", "remove-items"},               // 4 Remove
    {"go-up", "move-up"},                          // 5 Move Up
    {"go-down", "move-down"},                      // 6 Move Down
    {"media-playback-start", "preview-selected"},  // 7 Preview selected
    {"media-skip-forward", "preview-playlist"},    // 8 Preview playlist
    {"edit-find", "search"},                       // 9 Search
    {"edit-find-replace", "repair"},               // 10 Repair
    {"edit-rename", "rename"},                     // 11 Rename
    {"media-record", "encode"},                    // 12 Encode/Decode
    {"x-office-document", "report"},               // 13 Report
    {"folder-new", "auto-m3u"},                    // 14 Auto M3U
    {"preferences-system", "settings"},            // 15 Settings
    {"system-software-update", "updates"},         // 16 Updates
    {"help-browser", "help"},                      // 17 Help
    {"document-properties", "tags"},               // 18 Tags
    {"preferences-other", "tools"},                // 19 Tools
    {"folder-open", "open-folder"},                // 20 Open Folder
    {"system-run", "context-command"},             // 21 Context command
    {"dialog-information", "file-info"},           // 22 File info
};

// Row states 1-6.
const char* const kStates[6] = {"state-normal", "state-missing", "state-blue",
                                "state-green",  "state-red",     "state-command"};

QString PicturePath(const char* name) {
    RegisterPictures();
    return QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name));
}

}  // namespace

namespace KrvIcons {

QIcon ButtonIcon(int number) {
    if (number < 0 || number > 22) return {};
    static QHash<int, QIcon> cache;
    auto it = cache.find(number);
    if (it != cache.end()) return *it;
    QIcon icon = QIcon::fromTheme(QString::fromLatin1(kButtons[number].theme));
    if (icon.isNull() || icon.pixmap(24).isNull()) icon = QIcon(PicturePath(kButtons[number].file));
    cache.insert(number, icon);
    return icon;
}

QIcon StateIcon(int state) {
    if (state < 1 || state > 6) return {};
    static QHash<int, QIcon> cache;
    auto it = cache.find(state);
    if (it != cache.end()) return *it;
    const QIcon icon(PicturePath(kStates[state - 1]));
    cache.insert(state, icon);
    return icon;
}

QPixmap WarningPixmap(int size) {
    const QIcon themed = QIcon::fromTheme(QStringLiteral("dialog-warning"));
    const QPixmap pm = themed.isNull() ? QPixmap() : themed.pixmap(size);
    if (!pm.isNull()) return pm;
    return QIcon(PicturePath("warning")).pixmap(size);
}

QPixmap AboutPicture() {
    // The about box repaints it ten times a second; the picture is read once.
    const QString path = PicturePath("about");
    QPixmap pm;
    if (!QPixmapCache::find(path, &pm)) {
        pm = QPixmap(path);
        QPixmapCache::insert(path, pm);
    }
    return pm;
}

QIcon AppIcon() { return QIcon(PicturePath("krvple30")); }

QIcon PaletteIcon(int button) {
    static const char* const kPalette[8] = {"palette-play",   "palette-tag",     "palette-info", "palette-report",
                                            "palette-rename", "palette-convert", "palette-cues", "palette-folderwz"};
    if (button < 0 || button > 7) return {};
    return QIcon(PicturePath(kPalette[button]));
}

}  // namespace KrvIcons
