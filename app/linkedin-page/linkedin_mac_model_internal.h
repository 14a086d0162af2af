// What the LinkedIn page model's files share and the page's views do not see: the store and the
// engine behind the model, and how work runs on the pool and comes back to the window's thread.
#pragma once

#include <QPointer>

#include <filesystem>
#include <functional>
#include <memory>
#include <utility>

#include "app/core/main_thread_relay.h"
#include "app/linkedin-page/linkedin_mac_model.h"
#include "signals/linkedin/linkedin_mac_store.h"

namespace plimsy {

// The store and the engine over it, shared with the work still running on the pool.
struct LinkedInMacModel::Backend {
    explicit Backend(const std::filesystem::path& stateDir)
        : folder(stateDir),
          store(std::make_shared<LinkedInMacStore>(stateDir)),
          engine(*store, [] { return true; }) {}
    std::filesystem::path folder;
    std::shared_ptr<LinkedInMacStore> store;
    LinkedInMacEngine engine;
};

template <typename T>
void LinkedInMacModel::onPool(std::function<T()> work, std::function<void(LinkedInMacModel&, T)> done) {
    QPointer<LinkedInMacModel> self(this);
    // `done` goes to the relay whole (see BackgroundQueue::run).
    pool_.start([relay = relay_, work = std::move(work), done = std::move(done), self]() mutable {
        auto result = std::make_shared<T>(work());
        relay->post([done = std::move(done), result, self] {
            if (self) done(*self, std::move(*result));
        });
    });
}

template <typename T>
void LinkedInMacModel::actOnPool(ActDoor::Ticket ticket, std::function<T()> work,
                                 std::function<void(LinkedInMacModel&, T)> done) {
    QPointer<LinkedInMacModel> self(this);
    pool_.start([relay = relay_, work = std::move(work), done = std::move(done), self,
                 ticket = std::move(ticket)]() mutable {
        auto result = std::make_shared<T>(work());
        relay->post([done = std::move(done), result, self, ticket = std::move(ticket)]() mutable {
            if (self) done(*self, std::move(*result));
            ticket.end();
        });
    });
}

// Large values are freed on the pool, so that dropping 30,000 rows costs the GUI thread nothing.
template <typename T>
void LinkedInMacModel::releaseOnPool(std::shared_ptr<const T> first, std::shared_ptr<const T> second) {
    pool_.start([first = std::move(first), second = std::move(second)]() mutable {
        first.reset();
        second.reset();
    });
}

}  // namespace plimsy
