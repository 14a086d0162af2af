// Where the LinkedIn page's acts say their words.
#include "app/linkedin-page/linkedin_act_words.h"

#include "app/linkedin-page/linkedin_field.h"

namespace plimsy {

void LinkedInActWords::setToast(std::optional<std::string> value) {
    if (!value && !toast_) return;
    // Clearing keeps the count: two toasts, a clear and a third toast give serials 1, 2, 0, 3.
    if (value) ++sayings_;
    toast_ = std::move(value);
    notices_.toastChanged();
}

void LinkedInActWords::setCardLine(std::optional<CardLine> value) {
    storeField(cardLine_, std::move(value), notices_.cardLineChanged);
}

void LinkedInActWords::say(std::string words) {
    // The line takes its own copy of the URL, so it stays tied to that connection after the act
    // ends.
    if (actingOnCard_)
        setCardLine(CardLine{*actingOnCard_, std::move(words)});
    else
        setToast(std::move(words));
}

}  // namespace plimsy
