/*
 * Keeps the gate in one atomic pointer; a query loads it once, so null check and call see the same
 * gate.
 */
#include "people/base/file_write_gate.h"

#include <atomic>

namespace plimsy {

namespace {

std::atomic<FileWriteGate*> currentGate{nullptr};

}  // namespace

void setFileWriteGate(FileWriteGate* gate) {
    currentGate.store(gate);
}

int fileWriteRefusal(const std::filesystem::path& target) {
    FileWriteGate* gate = currentGate.load();
    return gate ? gate->refusal(target) : 0;
}

}  // namespace plimsy
