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

}  // namespace plimsy
