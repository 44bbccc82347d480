#pragma once

#include <QDialog>
#include <functional>

#include "tools/search/searchsession.h"

class MainList;
class QAction;
class QComboBox;
class QMenu;
class QToolBar;

// "Search Tool" (frmSearch): a small modeless window beside the main window. Its toolbar
// steps through the rows whose columns hold the text of the search box, selects them all or
// plays the selection; the options menu chooses the columns and the case rule.
class SearchWindow : public QDialog {
    Q_OBJECT
public:
    // preview plays the main list's selection ("&Play Selected").
    SearchWindow(MainList& list, std::function<void()> preview, QWidget* parent = nullptr);

    // Remembers the original selection, fills the box's choices from the history and shows
    // the window without blocking the main window.
    void showTool();
    void closeTool();
    SearchSession& session() { return session_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape closes as the close box does.
    void reject() override { closeTool(); }

private:
    QAction* addTool(const QString& text, const QString& tip, const char* name);
    void makeOptionsMenu();
    void readOptions();
    void showState();
    void command(void (SearchSession::*run)());
    void fillChoices();

    SearchSession session_;
    std::function<void()> preview_;
    QComboBox* box_ = nullptr;
    QMenu* options_ = nullptr;
    QAction* onlySelected_ = nullptr;
    QAction* caseSensitive_ = nullptr;
    QList<QAction*> columns_;
    QAction* previewAction_ = nullptr;
    QAction* up_ = nullptr;
    QAction* down_ = nullptr;
    QAction* selectAll_ = nullptr;
    QToolBar* bar_ = nullptr;
};
