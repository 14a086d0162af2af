/*
 * Forwards work to the courier through a shared address, whose target `detach` clears under the
 * same lock that queuing holds.
 */
#include "app/core/main_thread_relay.h"

namespace plimsy {

MainThreadRelay::MainThreadRelay(QObject* target)
    : address_(std::make_shared<window_courier::Address>(target)) {
    window_courier::start();
}

void MainThreadRelay::post(std::function<void()> work) const {
    window_courier::send(address_, std::move(work));
}

void MainThreadRelay::detach() {
    std::lock_guard guard(address_->lock);
    address_->target = nullptr;
}

}  // namespace plimsy
