// The people store's one error: a case and, for most cases, the id, reason or short message it
// concerns. Callers test the case (and the text), never the what() wording alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "people/base/errors.h"

namespace plimsy {

class OrbitError : public Error {
public:
    enum class Kind {
        unknownPerson,     // the person id
        excludedPerson,    // the person id
        badHeadStartFile,  // a reason
        badBenchFile,      // a reason
        storage,           // a message starting "tag: "
        unknownCrew,       // the crew id
        invalidCrew,       // a message
        noAccess,
        noOpenSession,
        nothingToUndo,
    };

    static OrbitError unknownPerson(std::string id) { return {Kind::unknownPerson, std::move(id)}; }
    static OrbitError excludedPerson(std::string id) { return {Kind::excludedPerson, std::move(id)}; }
    static OrbitError badHeadStartFile(std::string reason) {
        return {Kind::badHeadStartFile, std::move(reason)};
    }
    static OrbitError badBenchFile(std::string reason) { return {Kind::badBenchFile, std::move(reason)}; }
    static OrbitError storage(std::string message) { return {Kind::storage, std::move(message)}; }
    static OrbitError unknownCrew(std::string id) { return {Kind::unknownCrew, std::move(id)}; }
    static OrbitError invalidCrew(std::string message) { return {Kind::invalidCrew, std::move(message)}; }
    static OrbitError noAccess() { return {Kind::noAccess, std::nullopt}; }
    static OrbitError noOpenSession() { return {Kind::noOpenSession, std::nullopt}; }
    static OrbitError nothingToUndo() { return {Kind::nothingToUndo, std::nullopt}; }
    // A storage error of the tags feature: "tag: " followed by the message.
    static OrbitError invalidTag(std::string_view message) { return storage("tag: " + std::string(message)); }

    Kind kind() const { return kind_; }
    // The id, reason or message; nothing for the three cases without one.
    const std::optional<std::string>& text() const { return text_; }

    // Same case and, where there is one, the same text.
    bool operator==(const OrbitError& other) const { return kind_ == other.kind_ && text_ == other.text_; }

private:
    // what() is the text, or the case name for a case without one.
    OrbitError(Kind kind, std::optional<std::string> text);

    Kind kind_;
    std::optional<std::string> text_;
};

// The case's name: "unknownPerson", "noOpenSession".
std::string_view name(OrbitError::Kind kind);

}  // namespace plimsy
