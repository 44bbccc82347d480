#pragma once

#include <QFrame>
#include <array>

class ImageButton;
class QToolButton;

// The toolbar strip "Toolbar1": the width of the window, eighteen image buttons (0-17) and a
// small hide button. Releasing the right button over it asks for the "Preferences..." menu.
class WindowToolbar : public QFrame {
    Q_OBJECT
public:
    static constexpr int kButtonCount = 18;
    // The tooltips of buttons 0-17, as the toolbar shows them.
    static QString ToolTip(int number);

    explicit WindowToolbar(QWidget* parent = nullptr);
    ImageButton* button(int number) const;
    QToolButton* hideButton() const { return hide_; }
    void setEmbossed(bool embossed);

signals:
    void buttonClicked(int number);
    void hideClicked();
    void rightReleased(const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::array<ImageButton*, kButtonCount> buttons_{};
    QToolButton* hide_ = nullptr;
};
