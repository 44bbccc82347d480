#pragma once

#include <QFrame>
#include <QPixmap>

class ImageButton;
class QVBoxLayout;
class QLabel;
class QToolButton;

// The track-info pane "FrameTrackInfo": the picture Image1, button 22 with the caption
// "File info", three text lines, a small "x" that hides the pane and, at the right edge, the
// hot-button frame with buttons 18-21, the context-command caption over button 21 and an arrow
// that folds the frame (13 or 241 pixels wide).
class TrackInfoPane : public QFrame {
    Q_OBJECT
public:
    static constexpr int kFoldedWidth = 13;
    static constexpr int kOpenWidth = 241;

    explicit TrackInfoPane(QWidget* parent = nullptr);

    QLabel* fileLine() const { return file_; }
    QLabel* titleLine() const { return title_; }
    QLabel* artistLine() const { return artist_; }
    QLabel* contextCaption() const { return caption_; }
    QLabel* picture() const { return picture_; }
    ImageButton* button(int number) const;  // 18-22
    QWidget* hotButtonFrame() const { return hotFrame_; }
    QToolButton* foldArrow() const { return fold_; }
    QToolButton* closeButton() const { return close_; }

    void setTexts(const QString& file, const QString& title, const QString& artist);
    void setContextCaption(const QString& caption);
    // A caption whose command nobody handles is greyed, not underlined and not clickable,
    // as the bolt beside it.
    void setContextCaptionEnabled(bool enabled);
    // A null pixmap clears the picture.
    void setPicture(const QPixmap& picture, const QString& toolTip = QString());
    bool hasPicture() const { return !shown_.isNull(); }
    const QPixmap& shownPicture() const { return shown_; }
    bool hotFrameFolded() const { return folded_; }
    void setHotFrameFolded(bool folded);
    void setEmbossed(bool embossed);

signals:
    void buttonClicked(int number);  // 18-22 ("File info" counts as 22)
    void closeClicked();
    void pictureDoubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVBoxLayout* buildInfoColumn();
    QVBoxLayout* buildTextLines();
    void buildHotFrame();
    QLabel* picture_;
    QLabel* fileInfo_;
    QLabel* file_;
    QLabel* title_;
    QLabel* artist_;
    QLabel* caption_;
    QWidget* hotFrame_;
    QToolButton* fold_;
    QToolButton* close_;
    ImageButton* buttons_[5] = {};
    QPixmap shown_;
    bool folded_ = false;
};
