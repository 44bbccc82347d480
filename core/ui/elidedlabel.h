#pragma once

#include <QLabel>

// A one-line label that, given less room than its text needs, shows the text cut short with
// "..." instead of drawing past its edge (over the next panel of the status bar). text()
// stays the whole text. Its width wish is at least preferredWidth.
class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLabel(int preferredWidth, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int preferredWidth_;
};
