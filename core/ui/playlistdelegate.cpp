#include "core/ui/playlistdelegate.h"

#include <QHash>

#include "core/playlist/playlistcolumns.h"
#include "core/playlist/playlistmodel.h"
#include "widgets/krvicons.h"

namespace {

QIcon GhostedIcon(int state) {
    static QHash<int, QIcon> cache;
    auto it = cache.find(state);
    if (it != cache.end()) return *it;
    const QIcon icon(KrvIcons::StateIcon(state).pixmap(16, QIcon::Disabled));
    cache.insert(state, icon);
    return icon;
}

}  // namespace

void PlaylistDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const bool ghosted = index.data(PlaylistModel::GhostedRole).toBool();
    if (index.column() == ColFilename) {
        const int state = index.data(PlaylistModel::StateRole).toInt();
        option->icon = ghosted ? GhostedIcon(state) : KrvIcons::StateIcon(state);
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->decorationSize = QSize(16, 16);
    }
    if (ghosted) {
        // Half way between the text and the background, whatever the theme's disabled colour.
        const QColor text = option->palette.color(QPalette::Text);
        const QColor base = option->palette.color(QPalette::Base);
        const QColor dim((text.red() + base.red()) / 2, (text.green() + base.green()) / 2,
                         (text.blue() + base.blue()) / 2);
        option->palette.setColor(QPalette::Text, dim);
        option->palette.setColor(QPalette::WindowText, dim);
    }
}
