// Where the LinkedIn page's acts say their words: the page's toast, or the line of the person
// card an act was made on, while one is. Used on the window's thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace plimsy {

class LinkedInActWords {
public:
    // What the last act made on a person card's LinkedIn block said, for the connection (its
    // profile URL) it was made on: the card shows it there, where the page's toast is not seen.
    struct CardLine {
        std::string url;
        std::string text;
        bool operator==(const CardLine&) const = default;
    };
    // Told after each field really changed, and the toast after each saying.
    struct Notices {
        std::function<void()> toastChanged;
        std::function<void()> cardLineChanged;
    };

    explicit LinkedInActWords(Notices notices) : notices_(std::move(notices)) {}

    const std::optional<std::string>& toast() const { return toast_; }
    // Each toast given is a new saying, the same words given again too; none takes it away.
    void setToast(std::optional<std::string> value);
    // The toast's saying: it rises with each toast said; 0 while none shows.
    int toastSerial() const { return toast_ ? sayings_ : 0; }
    const std::optional<CardLine>& cardLine() const { return cardLine_; }
    void setCardLine(std::optional<CardLine> value);

    // The connection a card act is made on, while one runs; none: acts speak on the page.
    const std::optional<std::string>& actingOnCard() const { return actingOnCard_; }
    void setActingOnCard(std::optional<std::string> url) { actingOnCard_ = std::move(url); }

    // Says the words where the act was made: the card's line while acting on a card, else the
    // page's toast.
    void say(std::string words);

private:
    Notices notices_;
    std::optional<std::string> toast_;
    int sayings_ = 0;
    std::optional<CardLine> cardLine_;
    std::optional<std::string> actingOnCard_;
};

}  // namespace plimsy
