#pragma once

class MainList;

// One command, one refresh: while a scope is open, MainList::UpdateSelectionViews only notes
// that the views are due; when the outermost scope ends they are refreshed once, if anything
// asked for it. Scopes nest, so a command that calls other commands (Import Folder calling
// AddStuff per folder, a drop of several names) still refreshes once.
class RefreshScope {
public:
    explicit RefreshScope(MainList& list);
    ~RefreshScope();
    RefreshScope(const RefreshScope&) = delete;
    RefreshScope& operator=(const RefreshScope&) = delete;

private:
    MainList& list_;
};
