// The one error type of every local reader. Its text is what a failed read shows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "people/base/errors.h"

namespace plimsy {

class MacSignalsError : public Error {
public:
    enum class Kind { forbiddenRead, sqlite, contract, noSources, notPaired, noSpace, damaged, busy };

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
    // The folder the copies go into has no room for them (its disk is full, or the user's quota
    // used up); `bytesNeeded` is the size of the copy: "no space: <folder> needs <n> bytes".
    static MacSignalsError noSpace(const std::filesystem::path& folder, std::uint64_t bytesNeeded);

    // The database file `fileName` is not a database that can be read: not a regular file, not a
    // database, or damaged: "damaged: <file name>: <detail>".
    static MacSignalsError damaged(const std::string& fileName, const std::string& detail);

    // The database file `fileName` is being written by another program all the while its copies
    // were taken, so no copy of it came out whole: "busy: <file name>: <detail>". Its detail()
    // is the file name.
    static MacSignalsError busy(const std::string& fileName, const std::string& detail);

    // The error as a MacSignalsError of this kind, or nothing (also for other exceptions).
    static const MacSignalsError* ofKind(const std::exception& error, Kind kind);

    Kind kind() const { return kind_; }
    // The payload of the cases that carry text; empty for the others.
    const std::string& detail() const { return detail_; }
    // Of damaged and busy: the database's file name (its detail() is the file name too).
    // Of noSpace: the size of the copy that did not fit; 0 for the other cases.
    std::uint64_t bytesNeeded() const { return bytesNeeded_; }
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
    std::uint64_t bytesNeeded_ = 0;
};

}  // namespace plimsy
