#pragma once

#include <QElapsedTimer>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

class DiscBrowser;
class BrowserListModel;
class QLabel;
class QLineEdit;
class QTreeView;
class SkinButton;

// The browser's one window ("Spawn"): borderless, exactly the size of its skin and cut to
// its shape, dragged by the skin or the title. It shows the browser's pages in the visible
// list and passes the search box, double-clicks and the two picture buttons to the browser.
class DiscBrowserWindow : public QWidget {
    Q_OBJECT
public:
    explicit DiscBrowserWindow(DiscBrowser& browser, QWidget* parent = nullptr);
    ~DiscBrowserWindow() override;

    QTreeView* list() const { return list_; }
    QLineEdit* searchBox() const { return search_; }
    QLabel* titleLabel() const { return title_; }
    SkinButton* closeButton() const { return close_; }
    SkinButton* aboutButton() const { return about_; }
    BrowserListModel* listModel() const { return model_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPage();
    void showRow(int row);
    void setBusy(bool busy);
    void previewSelected();
    // Lets the window paint while the scan runs (user input waits).
    void repaintDuringScan(bool now);

    DiscBrowser& browser_;
    QPixmap skin_;
    BrowserListModel* model_;
    QLabel* title_;
    QTreeView* list_;
    QLineEdit* search_;
    SkinButton* about_;
    SkinButton* close_;
    bool dragging_ = false;
    QPoint dragOffset_;
    int busyDepth_ = 0;
    QElapsedTimer sinceRepaint_;
};
