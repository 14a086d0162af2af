// The interface through which the shared LinkedIn logic reads and changes one device's
// LinkedIn data, and a complete store that keeps everything in memory. Three operations are
// required; the setters of a store that cannot keep some kind of decision throw
// LinkedInStoreUnsupported, and its saved lines read as none.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "people/base/date.h"
#include "people/base/errors.h"
#include "people/linkedin/linkedin_answer.h"
#include "people/linkedin/linkedin_row.h"
#include "people/linkedin/linkedin_saved_lines.h"

namespace plimsy {

// A store does not keep this kind of item; a sync takes it as "skip and go on".
class LinkedInStoreUnsupported : public Error {
public:
    LinkedInStoreUnsupported() : Error("linkedin store unsupported") {}
    bool operator==(const LinkedInStoreUnsupported&) const { return true; }
};

class LinkedInStoring {
public:
    virtual ~LinkedInStoring() = default;

    virtual std::vector<LinkedInRow> rows() = 0;
    // Freshly imported rows, merged with what the member decided before.
    virtual void upsert(const std::vector<LinkedInRow>& rows) = 0;
    virtual void answer(const LinkedInAnswer& answer, const std::string& profileURL) = 0;

    virtual void setReconnectReason(const std::optional<std::string>& reason,
                                    const std::vector<std::string>& profileURLs);
    // The lines the member sees.
    virtual std::vector<LinkedInSavedLine> savedLines();
    virtual void saveLine(const std::string& text, std::int64_t slot);
    // Every line with its time, deleted ones included, for the other device to merge.
    virtual std::vector<LinkedInSavedLine> savedLineEntries();
    virtual void mergeSavedLines(const std::vector<LinkedInSavedLine>& lines);
    virtual void setUpdateAsk(const std::optional<LinkedInUpdateAsk>& ask, const std::string& profileURL);
    virtual void setPlaces(const std::vector<LinkedInPlace>& places, const std::string& profileURL);
    virtual void setUpdateDone(const std::optional<LinkedInUpdateDone>& done, const std::string& profileURL);
    virtual void setTags(const std::vector<std::string>& tags, const std::string& profileURL);
    virtual void setMatchMove(const std::optional<LinkedInMatchMoveReceipt>& receipt,
                              const std::string& profileURL);

    // Adds a tag to each listed row, writing only rows whose list changes; a blank tag does
    // nothing, not even a read.
    void addTag(const std::string& tag, const std::vector<std::string>& profileURLs);
    // Removes a tag from one row, writing only when its list changes.
    void removeTag(const std::string& tag, const std::string& profileURL);
};

// Everything in memory behind one lock; the rows stay as the stores' rules leave them
// (matchAuto only on a confirmed match, cleaned tags and places, lawful update asks).
class InMemoryLinkedInStore final : public LinkedInStoring {
public:
    // Rows are kept as given, a later row for an address replacing an earlier one.
    InMemoryLinkedInStore(const std::vector<LinkedInRow>& rows, std::function<Date()> clock);

    std::vector<LinkedInRow> rows() override;  // by profile address
    void upsert(const std::vector<LinkedInRow>& rows) override;
    void answer(const LinkedInAnswer& answer, const std::string& profileURL) override;
    void setReconnectReason(const std::optional<std::string>& reason,
                            const std::vector<std::string>& profileURLs) override;
    std::vector<LinkedInSavedLine> savedLines() override;
    // Throws LinkedInSavedLineError with the line's problem and changes nothing.
    void saveLine(const std::string& text, std::int64_t slot) override;
    std::vector<LinkedInSavedLine> savedLineEntries() override;
    void mergeSavedLines(const std::vector<LinkedInSavedLine>& lines) override;
    void setUpdateAsk(const std::optional<LinkedInUpdateAsk>& ask, const std::string& profileURL) override;
    void setPlaces(const std::vector<LinkedInPlace>& places, const std::string& profileURL) override;
    void setUpdateDone(const std::optional<LinkedInUpdateDone>& done, const std::string& profileURL) override;
    void setTags(const std::vector<std::string>& tags, const std::string& profileURL) override;
    void setMatchMove(const std::optional<LinkedInMatchMoveReceipt>& receipt,
                      const std::string& profileURL) override;

private:
    // Runs `change` on the row under the address, when there is one.
    void changeRow(const std::string& profileURL, const std::function<void(LinkedInRow&)>& change);

    std::mutex mutex_;
    std::map<std::string, LinkedInRow> byURL_;
    std::set<std::string> answered_;  // addresses the member answered about
    std::vector<LinkedInSavedLine> lines_;
    std::function<Date()> clock_;
};

}  // namespace plimsy
