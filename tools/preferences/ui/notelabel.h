#pragma once

#include <QLabel>

// A note of a few lines under a control. It wraps its words at a fixed width, so its height is
// known once and the layouts around it never ask it for a height at every width they try (a
// word-wrapped QLabel lays its text out again for each of those questions). It is never narrower
// than that width; wider, its text takes the same or fewer lines, top-aligned. The text is given
// once, when the note is made.
class NoteLabel : public QLabel {
    Q_OBJECT
public:
    // averageChars: the wrapping width in average characters of the label's font.
    explicit NoteLabel(const QString& text, int averageChars = 72, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return false; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent* event) override;

private:
    int averageChars_;
    mutable QSize size_;  // cached until the font changes
};
