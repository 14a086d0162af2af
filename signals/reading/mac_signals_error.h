// The one error type of every local reader. Its text is what a failed read shows.
#pragma once

#include <string>

#include "people/base/errors.h"

namespace plimsy {

class MacSignalsError : public Error {
public:
    enum class Kind { forbiddenRead, sqlite, contract, noSources, notPaired };

    // A statement or column outside the column policy: "forbidden read: <detail>".
    static MacSignalsError forbiddenRead(std::string detail);
    // Any other SQLite or copy failure: "sqlite: <detail>".
    static MacSignalsError sqlite(std::string detail);
    // "bundle: <detail>".
    static MacSignalsError contract(std::string detail);
    // "no Messages or call history found".
    static MacSignalsError noSources();
    // "not paired".
    static MacSignalsError notPaired();

    Kind kind() const { return kind_; }
    // The payload of the cases that carry text; empty for the others.
    const std::string& detail() const { return detail_; }
    std::string description() const { return what(); }

    // Same case, and for the cases with text, equal text.
    bool operator==(const MacSignalsError& other) const {
        return kind_ == other.kind_ && detail_ == other.detail_;
    }

private:
    MacSignalsError(Kind kind, std::string detail, const std::string& text)
        : Error(text), kind_(kind), detail_(std::move(detail)) {}

    Kind kind_;
    std::string detail_;
};

}  // namespace plimsy
