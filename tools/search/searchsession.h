#pragma once

#include <QList>
#include <QObject>
#include <QPersistentModelIndex>
#include <QString>
#include <QStringList>

#include "tools/search/searchmatcher.h"

class MainList;

// The search tool's state over the main list: the text and options, the matches of the last
// search and the place among them, the original selection and the history.
//
// The window is modeless, so the rows can be moved, sorted, edited or removed while it is
// open. Matches and the original selection are therefore held as persistent indexes: a moved
// row is followed and a removed row dropped. Any change of the rows also makes a search due,
// so the next step, select-all or preview searches the list as it now is.
class SearchSession : public QObject {
    Q_OBJECT
public:
    explicit SearchSession(MainList& list, QObject* parent = nullptr);

    // The window opens: the current selection becomes the original selection, then reset.
    void open();
    // A changed text, an opened choice list or a toggled option: a search is due and the
    // caption returns to "Search Playlist...".
    void setText(const QString& text);
    void setOptions(const SearchOptions& options);
    void reset();
    const QString& text() const { return text_; }
    const SearchOptions& options() const { return options_; }

    // Searches now (busy pointer through the list); returns the number of matches.
    int search();
    // Runs the search when one is due.
    void searchIfDue();
    bool searchDue() const { return due_; }

    // The three selection commands; each runs a due search first. Down and Up wrap around.
    void stepDown();
    void stepUp();
    void selectAll();
    // Clears the list's selection and selects the original rows that still exist; a search is due.
    void reselectOriginal();

    // The matches still present, as 0-based rows in match order.
    QList<int> matchRows() const;
    int matchCount() const { return int(matches_.size()); }
    // 0 before the first step, else 1..matchCount().
    int position() const { return position_; }
    // Step, preview and select-all are available.
    bool commandsEnabled() const { return commandsEnabled_; }
    const QString& caption() const { return caption_; }
    // Texts that found something, oldest first; kept for the program's run.
    const QStringList& history() const { return history_; }

signals:
    // The caption or the enabling changed.
    void stateChanged();

private:
    void markDue();
    void step(int delta);
    void selectRow(const QPersistentModelIndex& index);
    void setCaption(const QString& caption);

    MainList& list_;
    QString text_;
    SearchOptions options_;
    QList<QPersistentModelIndex> matches_;
    QList<QPersistentModelIndex> original_;
    QStringList history_;
    int position_ = 0;
    bool due_ = true;
    bool commandsEnabled_ = false;
    QString caption_;
};
