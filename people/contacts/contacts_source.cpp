/*
 * Supplies the defaults for sources that do not override these two reads.
 */
#include "people/contacts/contacts_source.h"

namespace plimsy {

std::vector<ReachHandle> ContactsSource::reachHandles(const std::string& id) {
    auto found = records({id});
    // An unknown contact yields no record, so this check must come before front().
    if (found.empty()) return {};
    const ContactRecord& record = found.front();
    std::vector<ReachHandle> handles;
    // Phones go in before e-mails, each without a label.
    for (const auto& phone : record.phones)
        handles.push_back({ReachHandle::Kind::phone, std::nullopt, phone});
    for (const auto& email : record.emails)
        handles.push_back({ReachHandle::Kind::email, std::nullopt, email});
    return handles;
}

std::map<std::string, std::vector<PostalPlace>> ContactsSource::postalPlaces(
    const std::vector<std::string>&) {
    return {};
}

}  // namespace plimsy
