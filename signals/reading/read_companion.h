// A second reader that rides along a read of the local databases: it is shown each copy the read
// makes and each row of the read's one pass over the messages, and takes its own figures from
// them, so that one set of copies and one walk of the message table serve both. It runs its own
// statements on the copies it is shown, through their column policy. A read shows it only the
// sources it copies, and the walk only when it reads the messages in full; the companion works
// out for itself whether that covered everything it needs.
#pragma once

#include <cstddef>

#include "signals/reading/message_pass.h"
#include "signals/reading/read_only_database.h"

namespace plimsy {

class ReadCompanion {
public:
    virtual ~ReadCompanion() = default;

    // None of these throws: a companion that cannot take something notes that it missed it. A
    // database is valid only during the call (the Messages copy until messagesEnd() returns),
    // and every call comes on the reading thread.

    // The call-history copy, right after it was made.
    virtual void calls(const ReadOnlyDatabase& db) = 0;
    // The Messages copy, just before the read walks its message table in full with
    // MessagePass::statement; each row of that walk follows, as MessagePass::read gives it, then
    // messagesEnd() once the walk reached its end; the companion may run statements of its own on the copy
    // until then. A walk that fails never reaches messagesEnd().
    virtual void messagesBegin(const ReadOnlyDatabase& db) = 0;
    virtual void messageRow(const MessagePass::Message& message) = 0;
    virtual void messagesEnd() = 0;
    // Address book `index` of the read's sources: its copy, or nothing when it could not be copied.
    virtual void addressBook(std::size_t index, const ReadOnlyDatabase* db) = 0;
};

}  // namespace plimsy
