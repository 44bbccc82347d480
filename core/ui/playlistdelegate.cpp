#include "core/ui/playlistdelegate.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <cmath>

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

// A text the style would lay out on more than one line, or with tab stops.
bool HasLayoutControl(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == QChar::LineSeparator || u == QChar::ParagraphSeparator) return true;
    }
    return false;
}

// The colour group the style paints an item's text in.
QPalette::ColorGroup TextColourGroup(const QStyleOptionViewItem& option) {
    if (!(option.state & QStyle::State_Enabled)) return QPalette::Disabled;
    return (option.state & QStyle::State_Active) ? QPalette::Normal : QPalette::Inactive;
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

bool PlaylistDelegate::paintsPlainly(const QStyleOptionViewItem& option, const QStyle* style) {
    constexpr auto kPlainFeatures = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration |
                                    QStyleOptionViewItem::Alternate;
    if (option.features & ~QStyleOptionViewItem::ViewItemFeatures(kPlainFeatures)) return false;
    // Where the style sizes the text rectangle by the text, or lays the icon out above or
    // below it, the text's size matters to the layout.
    if (!option.showDecorationSelected || option.decorationPosition != QStyleOptionViewItem::Left) return false;
    if (option.direction != Qt::LeftToRight || (option.state & QStyle::State_Editing)) return false;
    if (style->inherits("QStyleSheetStyle")) return false;
    return !HasLayoutControl(option.text);
}

const PlaylistDelegate::FittedText& PlaylistDelegate::fitted(const QStyleOptionViewItem& option, int width) const {
    if (lineHeight_ < 0 || option.font != fittedFont_ || option.textElideMode != fittedMode_) {
        fittedCache_.clear();
        fittedFont_ = option.font;
        fittedMode_ = option.textElideMode;
        const QFontMetricsF metrics(option.font);
        lineHeight_ = int(std::ceil(metrics.ascent() + metrics.descent()));
    }
    FittedKey key{option.text, width};
    auto it = fittedCache_.find(key);
    if (it != fittedCache_.end()) return *it;
    if (fittedCache_.size() >= kFittedLimit) fittedCache_.clear();
    const QFontMetricsF metrics(option.font);
    FittedText made;
    made.advance = metrics.horizontalAdvance(option.text);
    QString text = option.text;
    if (made.advance > width && option.textElideMode != Qt::ElideNone) {
        text = option.fontMetrics.elidedText(option.text, option.textElideMode, width);
        made.advance = metrics.horizontalAdvance(text);
    }
    made.run.setTextFormat(Qt::PlainText);
    made.run.setText(text);
    made.run.prepare(QTransform(), option.font);
    return *fittedCache_.insert(std::move(key), std::move(made));
}

void PlaylistDelegate::drawFitted(QPainter* painter, const QStyleOptionViewItem& opt, const QRect& textRect,
                                  const FittedText& shown) const {
    const QPalette::ColorGroup group = TextColourGroup(opt);
    painter->setPen(
        opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(opt.font);
    const Qt::Alignment align = QStyle::visualAlignment(opt.direction, opt.displayAlignment);
    qreal x = textRect.left();
    if (align & Qt::AlignRight)
        x = textRect.left() + textRect.width() - shown.advance;
    else if (align & Qt::AlignHCenter)
        x = textRect.left() + (textRect.width() - shown.advance) / 2;
    // One line placed as the style places it: its whole-pixel height aligned in the
    // rectangle (the run is drawn from the line's top).
    int top = textRect.top();
    if (align & Qt::AlignBottom)
        top = textRect.top() + textRect.height() - lineHeight_;
    else if (align & Qt::AlignVCenter)
        top = textRect.top() + (textRect.height() - lineHeight_) / 2;
    painter->drawStaticText(QPointF(x, top), shown.run);
}

void PlaylistDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    if (!paintsPlainly(opt, style)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }

    // The style places the background, the icon and the focus frame as for any cell; without
    // the text in the option it has no text to measure (the rectangles do not depend on it
    // when the whole cell is shown selected).
    QStyleOptionViewItem bare = opt;
    bare.text.clear();
    bare.features &= ~QStyleOptionViewItem::HasDisplay;
    QRect iconRect;
    if (opt.features & QStyleOptionViewItem::HasDecoration)
        iconRect = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &bare, widget);
    QRect textRect;
    const FittedText* shown = nullptr;
    if (!opt.text.isEmpty()) {
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &bare, widget).adjusted(margin, 0, -margin, 0);
        shown = &fitted(opt, textRect.width());
    }

    painter->save();
    // The style clips every cell to its rectangle. A clip costs the raster engine about a
    // fifth of a cell's drawing, so it is set only where ink could cross the cell's edges: an
    // icon larger than the cell, a text that does not fit (not elided), an italic overhang.
    const bool iconOverflows = iconRect.isValid() && !opt.rect.contains(iconRect);
    const bool textOverflows = shown && (shown->advance > textRect.width() || lineHeight_ > textRect.height() ||
                                         opt.font.italic());
    if (iconOverflows || textOverflows) painter->setClipRect(opt.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &bare, painter, widget);
    if (iconRect.isValid()) {
        QIcon::Mode mode = QIcon::Normal;
        if (!(opt.state & QStyle::State_Enabled))
            mode = QIcon::Disabled;
        else if (opt.state & QStyle::State_Selected)
            mode = QIcon::Selected;
        const QIcon::State state = (opt.state & QStyle::State_Open) ? QIcon::On : QIcon::Off;
        opt.icon.paint(painter, iconRect, opt.decorationAlignment, mode, state);
    }
    if (shown) drawFitted(painter, opt, textRect, *shown);

    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(bare);
        focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &bare, widget);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        const QPalette::ColorGroup group =
            (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        focus.backgroundColor = opt.palette.color(
            group, (opt.state & QStyle::State_Selected) ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}
