/*
 * Opens the connection to the desktop's service on first need and keeps it, with its clients, for
 * as long as the Registry lives. A caller lists sources with enabled, then hands one to book or
 * calendar, which look up its uid and connect only on a miss. One mutex covers the cached state
 * and stays held while connecting, so two threads asking for the same book share one client.
 */
#include "people/evolution/evolution_registry.h"

namespace plimsy::evolution_detail {

namespace {

// Local books never report "connected": waiting for it would wait forever.
constexpr guint32 kDoNotWait = static_cast<guint32>(-1);

}  // namespace

ESourceRegistry* Registry::registry() {
    std::lock_guard lock(mutex_);
    if (!registry_) {
        ErrorSlot error;
        ESourceRegistry* made = e_source_registry_new_sync(nullptr, error.out());
        error.check(made != nullptr);
        // Stored only after the check has passed, so a failed connection leaves the slot empty and
        // the next call tries again.
        registry_.reset(made);
    }
    return registry_.get();
}

std::vector<ObjectPtr<ESource>> Registry::enabled(const char* extension) {
    // Must run without mutex_ held: registry() locks it, and a std::mutex cannot be locked twice
    // by one thread.
    GList* list = e_source_registry_list_enabled(registry(), extension);
    std::vector<ObjectPtr<ESource>> sources;
    for (GList* item = list; item; item = item->next) sources.emplace_back(static_cast<ESource*>(item->data));
    g_list_free(list);  // the references now belong to `sources`
    return sources;
}

EBookClient* Registry::book(ESource* source) {
    std::lock_guard lock(mutex_);
    std::string uid = e_source_get_uid(source);
    auto it = books_.find(uid);
    if (it != books_.end()) return it->second.get();
    ErrorSlot error;
    EClient* client = e_book_client_connect_sync(source, kDoNotWait, nullptr, error.out());
    error.check(client != nullptr);
    // The map keeps the reference; the caller gets a borrowed pointer and must not unref it.
    return books_.emplace(uid, ObjectPtr<EBookClient>(E_BOOK_CLIENT(client))).first->second.get();
}

ECalClient* Registry::calendar(ESource* source) {
    std::lock_guard lock(mutex_);
    std::string uid = e_source_get_uid(source);
    auto it = calendars_.find(uid);
    if (it != calendars_.end()) return it->second.get();
    ErrorSlot error;
    EClient* client =
        e_cal_client_connect_sync(source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, kDoNotWait, nullptr, error.out());
    error.check(client != nullptr);
    return calendars_.emplace(uid, ObjectPtr<ECalClient>(E_CAL_CLIENT(client))).first->second.get();
}

}  // namespace plimsy::evolution_detail
