#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QString>
#include <QStyledItemDelegate>

class QStyle;

// Draws the row's state icon (normal, missing, blue, green, red marker, command) in the
// first column and missing ("ghosted") rows dimmed, from the model's StateRole and GhostedRole.
//
// A cell of one line of plain text is painted here rather than by the style's item control:
// the style still draws the cell's background, selection, icon rectangle and focus frame,
// but the text is elided with the font's metrics and drawn as one run, instead of being laid
// out with QTextLayout four or five times a cell. Anything else (a check box, wrapped or
// multi-line text or text with tabs, right-to-left text, a style sheet) goes to
// QStyledItemDelegate.
class PlaylistDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    // What a text shows in a given width (itself or its elided form) ready to draw, and its
    // advance.
    struct FittedText {
        QStaticText run;
        qreal advance = 0;
    };
    static bool paintsPlainly(const QStyleOptionViewItem& option, const QStyle* style);
    const FittedText& fitted(const QStyleOptionViewItem& option, int width) const;
    void drawFitted(QPainter* painter, const QStyleOptionViewItem& opt, const QRect& textRect,
                    const FittedText& shown) const;

    // The visible cells repaint the same texts in the same widths over and over (a click, a
    // selection, a scroll by one row): their fitted and shaped forms are kept, for one font
    // and elide mode, up to kFittedLimit entries.
    static constexpr int kFittedLimit = 4096;
    struct FittedKey {
        QString text;
        int width = 0;
        bool operator==(const FittedKey& other) const { return width == other.width && text == other.text; }
    };
    friend size_t qHash(const FittedKey& key, size_t seed) { return qHashMulti(seed, key.text, key.width); }
    mutable QHash<FittedKey, FittedText> fittedCache_;
    mutable QFont fittedFont_;
    mutable int lineHeight_ = -1;  // of fittedFont_, in whole pixels; -1 before the first text
    mutable Qt::TextElideMode fittedMode_ = Qt::ElideRight;
};
