#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QScrollBar;
class QToolButton;

// A vertical stack of collapsible panels in a scrolling area, shared by the tool windows
// that hold more settings than fit on screen (renaming tool, tag editor, encoder tool).
// Each panel is a header bar over a body; clicking the header, or the body where no
// control sits, opens or collapses it. Opening a panel scrolls it to the top of the area.
//
// The scroll bar counts in twips (15 to a pixel), the unit its steps were laid out in:
// large step 2500, small step 250, and one wheel notch moves a quarter of the large step.
class PanelStack : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCollapsedHeight = 26;
    static constexpr int kGap = 2;
    static constexpr int kTwipsPerPixel = 15;
    static constexpr int kLargeStep = 2500;
    static constexpr int kSmallStep = 250;
    static constexpr int kWheelStep = kLargeStep / 4;

    explicit PanelStack(QWidget* parent = nullptr);

    // Adds a panel under the others. body is reparented and given the open height less
    // the header. Returns the panel's index.
    int addPanel(const QString& header, QWidget* body, int openHeight, bool open = false);

    int panelCount() const { return int(panels_.size()); }
    bool isPanelOpen(int index) const;
    void setPanelOpen(int index, bool open);
    // A hidden panel takes no room in the stack (the encoder tool shows only the panel of
    // its current encoder).
    bool isPanelShown(int index) const;
    void setPanelShown(int index, bool shown);
    // Collapsing a panel scrolls the stack back to its top (off unless asked for).
    void setCollapseScrollsToTop(bool on) { collapseScrollsToTop_ = on; }
    void togglePanel(int index);
    // Current height in pixels: kCollapsedHeight, or the open height (0 when hidden).
    int panelHeight(int index) const;
    // Top of the panel in the stack, in pixels from the top of the first panel.
    int panelTop(int index) const;
    // Top of the panel as seen in the area now (scrolling moves it up).
    int panelVisibleTop(int index) const;
    QToolButton* panelHeader(int index) const;
    QWidget* panelBody(int index) const;
    // Height of the whole stack with the panels as they are.
    int stackHeight() const;

    QScrollBar* scrollBar() const { return scrollBar_; }
    // How far the stack is scrolled, in pixels.
    int scrollOffset() const;

signals:
    void panelToggled(int index, bool open);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Panel {
        QWidget* frame = nullptr;
        QToolButton* header = nullptr;
        QWidget* body = nullptr;
        int openHeight = kCollapsedHeight;
        bool open = false;
        bool shown = true;
    };
    void relayout();
    void scrollTo(int twips);

    QWidget* viewport_ = nullptr;
    QWidget* content_ = nullptr;
    QScrollBar* scrollBar_ = nullptr;
    QList<Panel> panels_;
    bool collapseScrollsToTop_ = false;
};
