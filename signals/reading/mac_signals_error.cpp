#include "signals/reading/mac_signals_error.h"

#include <utility>

namespace plimsy {

MacSignalsError MacSignalsError::forbiddenRead(std::string detail) {
    std::string text = "forbidden read: " + detail;
    return MacSignalsError(Kind::forbiddenRead, std::move(detail), text);
}

MacSignalsError MacSignalsError::sqlite(std::string detail) {
    std::string text = "sqlite: " + detail;
    return MacSignalsError(Kind::sqlite, std::move(detail), text);
}

MacSignalsError MacSignalsError::contract(std::string detail) {
    std::string text = "bundle: " + detail;
    return MacSignalsError(Kind::contract, std::move(detail), text);
}

MacSignalsError MacSignalsError::noSources() {
    return MacSignalsError(Kind::noSources, {}, "no Messages or call history found");
}

MacSignalsError MacSignalsError::notPaired() {
    return MacSignalsError(Kind::notPaired, {}, "not paired");
}

MacSignalsError MacSignalsError::noSpace(const std::filesystem::path& folder, std::uint64_t bytesNeeded) {
    MacSignalsError error(
        Kind::noSpace, folder.string(),
        "no space: " + folder.string() + " needs " + std::to_string(bytesNeeded) + " bytes");
    error.bytesNeeded_ = bytesNeeded;
    return error;
}

MacSignalsError MacSignalsError::damaged(const std::string& fileName, const std::string& detail) {
    return MacSignalsError(Kind::damaged, fileName, "damaged: " + fileName + ": " + detail);
}

MacSignalsError MacSignalsError::busy(const std::string& fileName, const std::string& detail) {
    return MacSignalsError(Kind::busy, fileName, "busy: " + fileName + ": " + detail);
}

const MacSignalsError* MacSignalsError::ofKind(const std::exception& error, Kind kind) {
    auto signals = dynamic_cast<const MacSignalsError*>(&error);
    return signals && signals->kind() == kind ? signals : nullptr;
}

}  // namespace plimsy
