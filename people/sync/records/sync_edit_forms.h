// The JSON forms edits share: a reason or context edit is one text's change and travels in one
// short-key form, and the Mac queues every kind of edit with its sequence number the same way.
// Include from .cpp files only.
#pragma once

#include "people/sync/record_form.h"
#include "people/sync/sync_device.h"

namespace plimsy {

// "i" id, "k" keys, "b" before, "a" after (both left out when absent), "at" time, "d" device.
template <class Edit>
recordform::Form<Edit> textEditForm() {
    using namespace recordform;
    return {
        {"i", &Edit::id, text},           {"k", &Edit::keys, list<text>},
        {"b", &Edit::before, text},       {"a", &Edit::after, text},
        {"at", &Edit::actedAt, wireDate}, {"d", &Edit::device, enumeration<allSyncDevices>},
    };
}

// "seq", the Mac's number for the edit, and "edit", the edit in its own form.
template <class Queued>
recordform::Form<Queued> queuedEditForm() {
    using namespace recordform;
    return {
        {"seq", &Queued::seq, integer},
        {"edit", &Queued::edit, coded<decltype(Queued::edit)>},
    };
}

}  // namespace plimsy
