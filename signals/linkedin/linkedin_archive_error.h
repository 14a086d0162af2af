// Why a LinkedIn export was refused. The messages are the words the LinkedIn page shows.
#pragma once

#include <string>

#include "people/base/errors.h"

namespace plimsy {

class LinkedInArchiveError : public Error {
public:
    enum class Kind {
        notAnArchive,   // the file cannot be read as a zip archive
        noConnections,  // no connections file, or no connection in it
        damaged,        // a wanted file ends inside an open quote: the archive was cut short
        tooLarge,       // an entry streams past the size no LinkedIn export reaches
        tooManyRows,    // a file holds more than any LinkedIn export does
        stopped,        // the read was stopped (the application is quitting)
    };

    static LinkedInArchiveError notAnArchive();
    static LinkedInArchiveError noConnections();
    // `fileName` is the entry's own name, without its folders.
    static LinkedInArchiveError damaged(const std::string& fileName);
    static LinkedInArchiveError tooLarge();
    static LinkedInArchiveError tooManyRows();
    static LinkedInArchiveError stopped();

    Kind kind() const { return kind_; }
    bool operator==(const LinkedInArchiveError& other) const { return kind_ == other.kind_; }

private:
    LinkedInArchiveError(Kind kind, const std::string& message) : Error(message), kind_(kind) {}
    Kind kind_;
};

}  // namespace plimsy
