/*
 * Counts open scopes on the list; the last one to close runs a pending refresh once, clearing the
 * flag first.
 */
#include "core/playlist/refreshscope.h"

#include "core/playlist/mainlist.h"

RefreshScope::RefreshScope(MainList& list) : list_(list) { ++list_.refreshHold_; }

RefreshScope::~RefreshScope() {
    if (--list_.refreshHold_ > 0 || !list_.refreshPending_) return;
    list_.refreshPending_ = false;
    list_.RefreshNow();
}
