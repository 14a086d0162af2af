// Why a LinkedIn export was refused. The messages are the words the LinkedIn page shows.
#pragma once

#include <string>

#include "people/base/errors.h"

namespace plimsy {

class LinkedInArchiveError : public Error {
public:
    enum class Kind {
        notAnArchive,        // the file cannot be read as a zip archive
        noConnections,       // no connections file, or no connection in it
        damaged,             // a wanted file ends inside an open quote: the archive was cut short
        tooLarge,            // an entry streams past the size no LinkedIn export reaches
        tooManyConnections,  // more connections than any LinkedIn member can have
    };

    static LinkedInArchiveError notAnArchive();
    static LinkedInArchiveError noConnections();
    // `fileName` is the entry's own name, without its folders.
    static LinkedInArchiveError damaged(const std::string& fileName);
    static LinkedInArchiveError tooLarge();
    static LinkedInArchiveError tooManyConnections();

    Kind kind() const { return kind_; }
    bool operator==(const LinkedInArchiveError& other) const { return kind_ == other.kind_; }

private:
    LinkedInArchiveError(Kind kind, const std::string& message) : Error(message), kind_(kind) {}
    Kind kind_;
};

}  // namespace plimsy
