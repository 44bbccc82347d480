#include "core/ui/playlistdelegate.h"

#include "core/playlist/playlistcolumns.h"
#include "core/playlist/playlistmodel.h"
#include "core/ui/krvicons.h"

#include <QHash>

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
        const QColor dim = option->palette.color(QPalette::Disabled, QPalette::Text);
        option->palette.setColor(QPalette::Text, dim);
        option->palette.setColor(QPalette::WindowText, dim);
    }
}
