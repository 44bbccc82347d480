/*
 * Builds the modeless search window from a toolbar of actions, an options menu of checkable
 * entries and an editable combo box whose text feeds a SearchSession. Box edits reach the session
 * through setText. Toolbar actions put focus back in the box and then call a session step. The
 * session's stateChanged signal drives showState, which updates the title and enables or disables
 * the step actions. showTool and closeTool refill the box's choices from the session's history,
 * and showTool opens the session only when the window was hidden.
 */
#include "tools/search/ui/searchwindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The search box: opening its choices counts as a change of the search.
class HistoryBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Called just before the list drops down, so picking from the history starts from a reset
    // session; when unset, only the popup opens.
    std::function<void()> opening;
    void showPopup() override {
        if (opening) opening();
        QComboBox::showPopup();
    }
};

}  // namespace

// Qt::Tool keeps the window as a tool window of its parent; the session works on the main list,
// and preview is stored to run after any pending search.
SearchWindow::SearchWindow(MainList& list, std::function<void()> preview, QWidget* parent)
    : QDialog(parent, Qt::Tool), session_(list), preview_(std::move(preview)) {
    setObjectName(QStringLiteral("frmSearch"));
    setModal(false);
    setWindowTitle(QStringLiteral("Search Tool"));

    bar_ = new QToolBar(this);
    bar_->setObjectName(QStringLiteral("tbrSearch"));
    bar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The toolbar order is the order of these calls. The Options handler finds its button at
    // position 1, so Options must stay the second action.
    QAction* close = addTool(QStringLiteral("Close"), QStringLiteral("Close Search Tool..."), "actClose");
    QAction* options =
        addTool(QStringLiteral("Options>>"), QStringLiteral("Search Options..."), "actOptions");
    previewAction_ = addTool(QStringLiteral("Preview"), QStringLiteral("Preview Item..."), "actPreview");
    up_ = addTool(QStringLiteral("Up"), QStringLiteral("Navigate Up through found items..."), "actUp");
    down_ =
        addTool(QStringLiteral("Down"), QStringLiteral("Navigate Down through found items..."), "actDown");
    selectAll_ =
        addTool(QStringLiteral("Select All"), QStringLiteral("Select ALL found items..."), "actSelectAll");
    makeOptionsMenu();

    auto* box = new HistoryBox(this);
    // Opening the dropdown resets the session through HistoryBox::opening.
    box->opening = [this] { session_.reset(); };
    box_ = box;
    box_->setObjectName(QStringLiteral("cboSearch"));
    box_->setEditable(true);
    // With NoInsert, pressing Return never adds the typed text as a choice; choices come only from
    // fillChoices.
    box_->setInsertPolicy(QComboBox::NoInsert);
    box_->setMinimumContentsLength(24);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar_);
    layout->addWidget(box_);

    connect(close, &QAction::triggered, this, &SearchWindow::closeTool);
    // widgetForAction(actions().at(1)) is the Options button; its bottom-left corner, mapped from
    // toolbar to screen coordinates, places the menu just under it.
    connect(options, &QAction::triggered, this, [this] {
        options_->popup(
            bar_->mapToGlobal(bar_->widgetForAction(bar_->actions().at(1))->geometry().bottomLeft()));
    });
    connect(previewAction_, &QAction::triggered, this, [this] {
        box_->setFocus();
        // The session searches first if it judges one due, so the selection that preview plays
        // follows the box text.
        session_.searchIfDue();
        if (preview_) preview_();
    });
    connect(up_, &QAction::triggered, this, [this] { command(&SearchSession::stepUp); });
    connect(down_, &QAction::triggered, this, [this] { command(&SearchSession::stepDown); });
    connect(selectAll_, &QAction::triggered, this, [this] { command(&SearchSession::selectAll); });
    // Each edit of the box text reaches the session; fillChoices blocks this while it rebuilds the
    // choices.
    connect(box_, &QComboBox::editTextChanged, &session_, &SearchSession::setText);
    // Return in the box selects all found items, the same as Select All.
    connect(box_->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { command(&SearchSession::selectAll); });
    connect(&session_, &SearchSession::stateChanged, this, &SearchWindow::showState);
    // Sets the title and enabled states once, before any stateChanged arrives.
    showState();
}

// Adds a text-only action to the toolbar, with an object name for lookup and a tooltip.
QAction* SearchWindow::addTool(const QString& text, const QString& tip, const char* name) {
    QAction* action = bar_->addAction(text);
    action->setObjectName(QLatin1String(name));
    action->setToolTip(tip);
    return action;
}

// Every checkable entry starts checked as a default SearchOptions has it, and each toggle calls
// readOptions. The Search In submenu gets one entry per SearchColumns element, in that order.
void SearchWindow::makeOptionsMenu() {
    options_ = new QMenu(QStringLiteral("Options>>"), this);
    options_->setObjectName(QStringLiteral("mnuOptions"));
    const auto tick = [this](QMenu* menu, const QString& text, const QString& name, bool on) {
        QAction* action = menu->addAction(text);
        action->setObjectName(name);
        action->setCheckable(true);
        action->setChecked(on);
        connect(action, &QAction::toggled, this, &SearchWindow::readOptions);
        return action;
    };
    const SearchOptions defaults;
    onlySelected_ = tick(options_, QStringLiteral("Search Only Selected..."),
                         QStringLiteral("mnuOnlySelected"), defaults.onlySelected);
    caseSensitive_ = tick(options_, QStringLiteral("Case Sensitive..."), QStringLiteral("mnuCaseSensitive"),
                          defaults.caseSensitive);
    QMenu* searchIn = options_->addMenu(QStringLiteral("Search In.."));
    searchIn->setObjectName(QStringLiteral("mnuSearchIn"));
    for (std::size_t i = 0; i < SearchColumns.size(); ++i) {
        const QString caption = QString::fromLatin1(SearchColumns[i].caption);
        // The object name is the caption without spaces, so a caption "File Name" would give
        // "mnuInFileName".
        columns_.append(tick(searchIn, caption,
                             QStringLiteral("mnuIn") + QString(caption).remove(QLatin1Char(' ')),
                             defaults.columns[i]));
    }
    options_->addSeparator();
    QAction* reselect = options_->addAction(QStringLiteral("Reselect Original Items..."));
    reselect->setObjectName(QStringLiteral("mnuReselect"));
    // Reselect is a plain action: it is not checkable and does not go through readOptions.
    connect(reselect, &QAction::triggered, this, [this] { session_.reselectOriginal(); });
}

// Rebuilds every option from the check marks, not just the toggled one, so the session always
// receives a complete set.
void SearchWindow::readOptions() {
    SearchOptions options;
    options.onlySelected = onlySelected_->isChecked();
    options.caseSensitive = caseSensitive_->isChecked();
    // columns_ was filled in SearchColumns order, so index i maps straight onto
    // options.columns[i].
    for (qsizetype i = 0; i < columns_.size(); ++i)
        options.columns[std::size_t(i)] = columns_.at(i)->isChecked();
    session_.setOptions(options);
}

void SearchWindow::showState() {
    setWindowTitle(session_.caption());
    // One flag governs Preview, Up, Down and Select All; Close and Options stay enabled.
    const bool on = session_.commandsEnabled();
    previewAction_->setEnabled(on);
    up_->setEnabled(on);
    down_->setEnabled(on);
    selectAll_->setEnabled(on);
}

// run is a pointer to a SearchSession member taking no arguments; focus returns to the box first
// so typing continues after a toolbar click.
void SearchWindow::command(void (SearchSession::*run)()) {
    box_->setFocus();
    (session_.*run)();
}

void SearchWindow::fillChoices() {
    const QString text = box_->currentText();
    // Blocks the box's signals so clear() and setEditText send no interim text changes to the
    // session.
    const QSignalBlocker quiet(box_);
    box_->clear();
    box_->addItems(session_.history());
    // Puts back the text the user had, which clear() emptied.
    box_->setEditText(text);
}

void SearchWindow::showTool() {
    // Only a hidden window refills its choices and opens the session; raising an already visible
    // window does neither.
    if (!isVisible()) {
        fillChoices();
        session_.open();
    }
    show();
    raise();
    activateWindow();
    box_->setFocus();
}

void SearchWindow::closeTool() {
    // Refills before hiding so the next opening shows the current history.
    fillChoices();
    hide();
}

// The title-bar close box refills the choices as closeTool does; accept lets the close proceed.
void SearchWindow::closeEvent(QCloseEvent* event) {
    fillChoices();
    QDialog::closeEvent(event);
    event->accept();
}
