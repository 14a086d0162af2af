// The LinkedIn page's "Match & update" round as the window shows it: its queue of cards, the
// cards put off as not sure, the rows it is narrowed to, where it opens and whether it is shown,
// and the plans of the buttons that confirm many at once. The queue itself is built elsewhere
// (from the snapshot, on the model's pool) and handed in. Used on the window's thread only.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "signals/linkedin-page/linkedin_match_round.h"
#include "signals/linkedin-page/linkedin_round_plans.h"

namespace plimsy {

class LinkedInRound {
public:
    // Told after each field really changed.
    struct Notices {
        std::function<void()> matchUpdateChanged;
        std::function<void()> notSureChanged;
        std::function<void()> roundOnlyChanged;
        std::function<void()> openingChanged;
        std::function<void()> roundShownChanged;
        std::function<void()> confirmAllShownChanged;
        std::function<void()> confirmTickedChanged;
    };

    explicit LinkedInRound(Notices notices);

    // The whole queue, as last built.
    const std::vector<LinkedInMatchUpdateCard>& matchUpdate() const { return matchUpdate_; }
    void setMatchUpdate(std::vector<LinkedInMatchUpdateCard> value);
    // The queue's cards not answered here (`answeredHere`: the rows answered on this computer
    // whose answers no snapshot shows yet).
    std::vector<LinkedInMatchUpdateCard> unanswered(const std::set<std::string>& answeredHere) const;
    // The round's queue: neither answered here nor put off as not sure, narrowed to roundOnly().
    std::vector<LinkedInMatchUpdateCard> queue(const std::set<std::string>& answeredHere) const;

    const std::set<std::string>& notSure() const { return notSure_; }
    void markNotSure(const std::string& url);
    const std::optional<std::set<std::string>>& roundOnly() const { return roundOnly_; }
    const LinkedInRoundOpening& opening() const { return opening_; }
    void setOpening(LinkedInRoundOpening value);
    bool roundShown() const { return roundShown_; }
    void setRoundShown(bool value);

    // Opens the round at the top of the whole queue.
    void openFromTop();
    // Opens the round at one row, linking or not, over the whole queue.
    void open(const std::string& first, bool linking);
    // Opens the round over these rows alone, from its top.
    void openOnly(std::set<std::string> urls);
    // The round closed: the cards put off come back, and it is no longer narrowed.
    void dismissed();

    bool confirmAllShown() const { return confirmAllShown_; }
    void setConfirmAllShown(bool value);
    const std::optional<LinkedInConfirmTicked>& confirmTicked() const { return confirmTicked_; }
    void setConfirmTicked(std::optional<LinkedInConfirmTicked> value);

private:
    Notices notices_;
    std::vector<LinkedInMatchUpdateCard> matchUpdate_;
    std::set<std::string> notSure_;
    std::optional<std::set<std::string>> roundOnly_;
    LinkedInRoundOpening opening_;
    bool roundShown_ = false;
    bool confirmAllShown_ = false;
    std::optional<LinkedInConfirmTicked> confirmTicked_;
};

}  // namespace plimsy
