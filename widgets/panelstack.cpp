/*
 * Lays out collapsible panels in a clipped viewport with its own vertical scroll bar. Each panel's
 * frame, header button and body sit inside content_, which relayout sizes to the whole stack and
 * moves up by the scroll offset. relayout runs after every change of size, panel state or scroll
 * value. panelHeight and panelTop work in pixels while the scroll bar counts in twips, so
 * positions are multiplied by kTwipsPerPixel going in and divided coming out. Clicks on a frame's
 * background reach eventFilter and toggle the panel like a header click.
 */
#include "widgets/panelstack.h"

#include <QFrame>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

PanelStack::PanelStack(QWidget* parent) : QWidget(parent) {
    // viewport_ clips the content; scrolling places content_ at a negative y inside it.
    viewport_ = new QWidget(this);
    content_ = new QWidget(viewport_);
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setPageStep(kLargeStep);
    scrollBar_->setSingleStep(kSmallStep);
    scrollBar_->setRange(0, 0);
    scrollBar_->hide();
    // Every change of the scroll value positions the content again.
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this] { relayout(); });
}

int PanelStack::addPanel(const QString& header, QWidget* body, int openHeight, bool open) {
    Panel panel;
    auto* frame = new QFrame(content_);
    frame->setFrameShape(QFrame::StyledPanel);
    panel.frame = frame;
    panel.header = new QToolButton(frame);
    panel.header->setText(header);
    panel.header->setToolButtonStyle(Qt::ToolButtonTextOnly);
    panel.header->setStyleSheet(QStringLiteral("QToolButton { text-align: left; font-weight: bold; }"));
    panel.body = body;
    body->setParent(frame);
    // An open height below the header's is raised to it, so the body height, openHeight -
    // kCollapsedHeight, is never negative.
    panel.openHeight = qMax(openHeight, kCollapsedHeight);
    panel.open = open;
    frame->installEventFilter(this);
    // The index is the list position before append; no shown method removes panels, so the index
    // captured by the header's lambda stays valid.
    const int index = int(panels_.size());
    connect(panel.header, &QToolButton::clicked, this, [this, index] { togglePanel(index); });
    panels_.append(panel);
    frame->show();
    relayout();
    return index;
}

bool PanelStack::isPanelOpen(int index) const { return panels_.at(index).open; }

void PanelStack::setPanelOpen(int index, bool open) {
    if (index < 0 || index >= panels_.size() || panels_.at(index).open == open) return;
    panels_[index].open = open;
    // Laying out first updates the scroll range, so the scroll below is clamped against the new
    // stack height. Example: a third panel with two collapsed panels above it has a top of 2 × (26
    // + 2) = 56 px, so the bar goes to 840 twips, or to the maximum if that is less.
    relayout();
    if (open)
        scrollTo(panelTop(index) * kTwipsPerPixel);
    else if (collapseScrollsToTop_)
        scrollTo(0);
    emit panelToggled(index, open);
}

bool PanelStack::isPanelShown(int index) const { return panels_.at(index).shown; }

void PanelStack::setPanelShown(int index, bool shown) {
    if (index < 0 || index >= panels_.size() || panels_.at(index).shown == shown) return;
    panels_[index].shown = shown;
    relayout();
}

void PanelStack::togglePanel(int index) {
    if (index < 0 || index >= panels_.size()) return;
    setPanelOpen(index, !panels_.at(index).open);
}

int PanelStack::panelHeight(int index) const {
    const Panel& panel = panels_.at(index);
    if (!panel.shown) return 0;
    return panel.open ? panel.openHeight : kCollapsedHeight;
}

int PanelStack::panelTop(int index) const {
    int top = 0;
    for (int i = 0; i < index; ++i)
        if (panels_.at(i).shown) top += panelHeight(i) + kGap;
    return top;
}

int PanelStack::panelVisibleTop(int index) const { return panelTop(index) - scrollOffset(); }

QToolButton* PanelStack::panelHeader(int index) const { return panels_.at(index).header; }
QWidget* PanelStack::panelBody(int index) const { return panels_.at(index).body; }

int PanelStack::stackHeight() const {
    // The bottom of the last shown panel is the stack height; no gap is counted after it.
    for (int i = int(panels_.size()) - 1; i >= 0; --i)
        if (panels_.at(i).shown) return panelTop(i) + panelHeight(i);
    return 0;
}

// Integer division: 840 twips give 56 px, and any value below 15 twips gives 0.
int PanelStack::scrollOffset() const { return scrollBar_->value() / kTwipsPerPixel; }

void PanelStack::scrollTo(int twips) { scrollBar_->setValue(qBound(0, twips, scrollBar_->maximum())); }

void PanelStack::relayout() {
    const int total = stackHeight();
    // The bar appears only when the stack is taller than the widget, and then it narrows the
    // viewport.
    const bool needsBar = total > height();
    const int barWidth = needsBar ? scrollBar_->sizeHint().width() : 0;
    const int width = qMax(0, this->width() - barWidth);
    viewport_->setGeometry(0, 0, width, height());
    scrollBar_->setVisible(needsBar);
    if (needsBar) scrollBar_->setGeometry(width, 0, barWidth, height());
    {
        // Changing the range may move the value, which lays out again; the new range is
        // all that matters here.
        const QSignalBlocker block(scrollBar_);
        // Example: a 500 px stack in a 300 px widget gives a range of 0 to 3000 twips.
        scrollBar_->setRange(0, needsBar ? (total - height()) * kTwipsPerPixel : 0);
    }
    // The offset is read after the range is set, so a value clamped by a shrinking range still
    // places the content correctly.
    content_->setGeometry(0, -scrollOffset(), width, total);
    int top = 0;
    for (const Panel& panel : std::as_const(panels_)) {
        panel.frame->setVisible(panel.shown);
        if (!panel.shown) continue;
        // Uses the same rule as panelHeight.
        const int h = panel.open ? panel.openHeight : kCollapsedHeight;
        panel.frame->setGeometry(0, top, width, h);
        panel.header->setGeometry(0, 0, width, kCollapsedHeight);
        // The body keeps its open size even when collapsed; it is hidden instead, and the frame's
        // height clips it.
        panel.body->setGeometry(0, kCollapsedHeight, width, panel.openHeight - kCollapsedHeight);
        panel.body->setVisible(panel.open);
        top += h + kGap;
    }
}

void PanelStack::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void PanelStack::wheelEvent(QWheelEvent* event) {
    // One notch is 120 units; a smaller touchpad delta divides to 0 and the event is passed on.
    const int notches = event->angleDelta().y() / 120;
    if (notches == 0 || !scrollBar_->isVisible()) {
        event->ignore();
        return;
    }
    // A positive delta (wheel up) scrolls toward the top. One notch moves 625 twips, about 41 px.
    scrollTo(scrollBar_->value() - notches * kWheelStep);
    event->accept();
}

bool PanelStack::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < panels_.size(); ++i) {
            if (watched != panels_.at(i).frame) continue;
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Only the panel's own background toggles it; a click on a control that
            // ignores the mouse bubbles up here and must not.
            QWidget* hit = panels_.at(i).frame->childAt(mouse->position().toPoint());
            // A null hit is the frame's own background; the body also counts, because the click
            // landed on the body's empty area rather than on one of its controls.
            if (hit == nullptr || hit == panels_.at(i).body) {
                togglePanel(i);
                return true;
            }
            return false;
        }
    }
    return QWidget::eventFilter(watched, event);
}
