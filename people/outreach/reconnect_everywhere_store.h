// How a people store keeps the Mac's reconnect acts: the acts waiting for the phone, the ids the
// phone finished (remembered 30 days, so a resent act is not carried out twice), and the
// snapshot the phone sends back. The rules are pure; ReconnectEverywhereRepository is the
// interface of a store that keeps them, ReconnectEverywhereFakeState the in-memory one.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "people/base/date.h"
#include "people/outreach/outreach_book.h"
#include "people/sync/sync_reconnect.h"

namespace plimsy {

namespace ReconnectEverywhereStore {

inline constexpr double keepFinishedDays = 30.0;
inline constexpr double keepFinishedSeconds = 2'592'000.0;

// Without the entries finished 30 days or more before now (later ones are kept).
std::map<std::string, Date> pruned(const std::map<std::string, Date>& finished, Date now);
// The waiting acts with the incoming ones put in by id (finished ids ignored), by `at`, then id.
std::vector<SyncReconnectAct> taking(const std::vector<SyncReconnectAct>& acts,
                                     const std::vector<SyncReconnectAct>& waiting,
                                     const std::map<std::string, Date>& finished);
// The snapshot to send: stamped now, with the book's subject entries limited to well-formed
// subject keys and `done` the finished ids in text order; everything else as given.
SyncReconnectFromPhone push(const std::optional<SyncReconnectFromPhone>& snapshot, const OutreachBook& book,
                            const std::vector<std::string>& finished, Date now);

}  // namespace ReconnectEverywhereStore

// A store keeping the outreach book, the waiting and finished acts and the last snapshot. Each
// call may throw the store's own errors.
class ReconnectEverywhereRepository {
public:
    using BookChange = std::function<OutreachUndo(OutreachBook&)>;

    virtual ~ReconnectEverywhereRepository() = default;

    virtual OutreachBook outreachBook() = 0;
    // Runs the change on the stored book, keeps the result and returns the change's record. The
    // change must not call back into the store.
    virtual OutreachUndo changeOutreachBook(const BookChange& change) = 0;
    virtual void mergeOutreachBook(const OutreachBook& other) = 0;
    virtual std::vector<SyncReconnectAct> reconnectMacActs() = 0;
    virtual void takeReconnectMacActs(const std::vector<SyncReconnectAct>& acts) = 0;
    virtual void finishReconnectMacActs(const std::vector<std::string>& ids, Date at) = 0;
    // Forgets what is too old, then lists the ids left in text order.
    virtual std::vector<std::string> reconnectActsFinished(Date now) = 0;
    virtual void setReconnectSnapshot(const SyncReconnectFromPhone& snapshot) = 0;
    virtual std::optional<SyncReconnectFromPhone> reconnectSnapshot() = 0;
};

// The state behind an in-memory store; persists nothing. A plain value: the holder serialises.
struct ReconnectEverywhereFakeState {
    OutreachBook book;
    std::vector<SyncReconnectAct> waiting;
    std::map<std::string, Date> finished;
    std::optional<SyncReconnectFromPhone> snapshot;

    OutreachUndo changeOutreachBook(const ReconnectEverywhereRepository::BookChange& change) {
        return change(book);
    }
    void mergeOutreachBook(const OutreachBook& other) { book = book.merged(other); }
    void takeReconnectMacActs(const std::vector<SyncReconnectAct>& acts);
    void finishReconnectMacActs(const std::vector<std::string>& ids, Date at);
    std::vector<std::string> reconnectActsFinished(Date now);
};

// The in-memory store: one fake state behind one lock, every call run whole under it.
class MemoryReconnectEverywhereRepository final : public ReconnectEverywhereRepository {
public:
    OutreachBook outreachBook() override;
    OutreachUndo changeOutreachBook(const BookChange& change) override;
    void mergeOutreachBook(const OutreachBook& other) override;
    std::vector<SyncReconnectAct> reconnectMacActs() override;
    void takeReconnectMacActs(const std::vector<SyncReconnectAct>& acts) override;
    void finishReconnectMacActs(const std::vector<std::string>& ids, Date at) override;
    std::vector<std::string> reconnectActsFinished(Date now) override;
    void setReconnectSnapshot(const SyncReconnectFromPhone& snapshot) override;
    std::optional<SyncReconnectFromPhone> reconnectSnapshot() override;

private:
    std::mutex mutex_;
    ReconnectEverywhereFakeState state_;
};

}  // namespace plimsy
