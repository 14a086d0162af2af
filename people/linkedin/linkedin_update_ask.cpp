/*
 * Sifts an ask down to the words it knows and defines its wire form. Reading JSON does no sifting,
 * so code that needs known words must call lawful() on what it read.
 */
#include "people/linkedin/linkedin_update_ask.h"

#include <algorithm>

#include "people/sync/record_form.h"

namespace plimsy {

namespace {

template <std::size_t N>
bool holds(const std::array<std::string_view, N>& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

}  // namespace

// {"company": "replace", "phone": "add"} keeps only the first entry. When none is left, the time
// stays and the result counts as a skip.
LinkedInUpdateAsk LinkedInUpdateAsk::lawful() const {
    LinkedInUpdateAsk out{{}, askedAt};
    for (const auto& [field, choice] : choices)
        if (holds(fields, field) && holds(choiceWords, choice)) out.choices.emplace(field, choice);
    return out;
}

namespace {

using namespace recordform;

const Form<LinkedInUpdateAsk> updateAskForm{
    {"c", &LinkedInUpdateAsk::choices, textMap<text>},
    {"at", &LinkedInUpdateAsk::askedAt, wireDate},
};

}  // namespace

PLIMSY_RECORD_JSON(LinkedInUpdateAsk, updateAskForm)

}  // namespace plimsy
