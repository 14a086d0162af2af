/*
 * Answers what the Composer needs to know about one message: its name and addresses, how many of
 * its people have no address here, and which actions it offers. Each answer is worked out at the
 * call from the row's own fields, chiefly the people, the app and the expanded flag, so a changed
 * field shows at once and there is nothing to refresh.
 */
#include "signals/compose/compose_row.h"

#include <algorithm>
#include <set>

#include "people/base/unicode.h"
#include "signals/compose/compose_copy.h"

namespace plimsy {

std::string_view rawValue(MacComposeApp app) {
    return app == MacComposeApp::messages ? "messages" : "whatsApp";
}

// total reads the member people after the parameter has been moved into it, so people must stay
// declared before total.
MacComposeRow::MacComposeRow(std::int64_t id_, Kind kind_, std::string title_,
                             std::vector<MacComposePerson> people_, std::int64_t total_, MacComposeApp app_)
    : id(id_),
      kind(std::move(kind_)),
      title(std::move(title_)),
      people(std::move(people_)),
      total(std::max(total_, static_cast<std::int64_t>(people.size()))),
      app(app_) {}

std::optional<MacComposeSource> MacComposeRow::source() const {
    if (kind.kind != Kind::Case::group) return std::nullopt;
    return kind.source;
}

std::string MacComposeRow::name() const {
    if (!title.empty()) return title;
    std::string out;
    for (std::size_t i = 0; i < people.size(); ++i) {
        if (i > 0) out += ", ";
        out += people[i].name;
    }
    return out;
}

std::vector<std::string> MacComposeRow::addresses() const {
    std::vector<std::string> out;
    std::set<std::string> taken;
    for (const auto& person : people)
        if (person.address && taken.insert(*person.address).second) out.push_back(*person.address);
    return out;
}

// With a total of 5 and 3 people listed, 2 of them with an address, the answer is 3: one listed
// person and two unlisted. It cannot go negative while total is at least the number of people.
std::int64_t MacComposeRow::notOnThisMac() const {
    auto reachable = std::count_if(people.begin(), people.end(),
                                   [](const auto& person) { return person.address.has_value(); });
    return total - static_cast<std::int64_t>(reachable);
}

bool MacComposeRow::opensInMessages() const {
    return app == MacComposeApp::messages && !addresses().empty();
}

bool MacComposeRow::canSplit() const {
    return people.size() >= 2 && app == MacComposeApp::messages;
}

// Offered only until the row is expanded, when showsSplit() takes over. A group of one person can
// be expanded but has no split to show.
bool MacComposeRow::canSee() const {
    return !expanded && app == MacComposeApp::messages &&
           (kind.kind == Kind::Case::group || people.size() >= 2);
}

bool MacComposeRow::showsSplit() const {
    return expanded && people.size() >= 2 && app == MacComposeApp::messages;
}

std::vector<std::string> MacComposeRow::memberNames() const {
    std::vector<std::string> names;
    for (const auto& person : people) {
        const std::string trimmed = unicode::trimWhitespace(person.name);
        std::size_t start = trimmed.find_first_not_of(' ');
        if (start == std::string::npos) {
            // A blank name still adds an entry, so the names stay in step with people by position.
            names.emplace_back();
            continue;
        }
        std::size_t end = trimmed.find(' ', start);
        names.push_back(trimmed.substr(start, end == std::string::npos ? std::string::npos : end - start));
    }
    return names;
}

bool MacComposeRow::canChooseApp() const {
    // A group with just one person may choose too; a "together" row may not, even if one person is
    // left in it.
    return people.size() == 1 && kind.kind != Kind::Case::together;
}

std::string MacComposeRow::line(const std::string& locale) const {
    return MacComposeCopy::rowLine(*this, locale);
}

}  // namespace plimsy
