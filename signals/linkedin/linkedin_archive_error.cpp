/*
 * Builds each refusal by pairing a kind with the sentence shown to the user; the constructor is
 * private, so new errors start here, and equality looks at the kind alone, not the wording.
 */
#include "signals/linkedin/linkedin_archive_error.h"

namespace plimsy {

LinkedInArchiveError LinkedInArchiveError::notAnArchive() {
    return {Kind::notAnArchive, "That isn't a LinkedIn .zip. Choose the file LinkedIn emailed you."};
}

LinkedInArchiveError LinkedInArchiveError::noConnections() {
    return {Kind::noConnections,
            "This file has no connections in it. LinkedIn's smaller archive leaves them out: ask for the "
            "larger one."};
}

// The name opens the sentence, so for "export/Messages.csv" the reader passes just "Messages.csv".
LinkedInArchiveError LinkedInArchiveError::damaged(const std::string& fileName) {
    return {Kind::damaged, fileName + " in this .zip is damaged. Download the export again."};
}

LinkedInArchiveError LinkedInArchiveError::tooLarge() {
    return {Kind::tooLarge, "This .zip holds a file too large for a LinkedIn export."};
}

// Byte totals past a file's cap end here too, not just row counts.
LinkedInArchiveError LinkedInArchiveError::tooManyRows() {
    return {Kind::tooManyRows, "This file is larger than any LinkedIn export. Nothing changed."};
}

LinkedInArchiveError LinkedInArchiveError::stopped() {
    return {Kind::stopped, "The import stopped before it was done. Nothing changed."};
}

}  // namespace plimsy
