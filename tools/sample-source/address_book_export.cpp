/*
 * Turns the sample world into an in-memory address book without drawing any random numbers itself.
 * The public function walks the user, the people and the businesses, skips the unsaved ones and
 * hands each saved one to a helper that fills a card. That helper takes its phone labels from a
 * fixed switch.
 */
#include "tools/sample-source/address_book_export.h"

namespace plimsy::sample_source {

namespace {

const char* exportedPhoneLabel(PhoneKind kind) {
    switch (kind) {
        case PhoneKind::mobile:
            return "_$!<Mobile>!$_";
        case PhoneKind::iPhone:
            return "iPhone";
        case PhoneKind::home:
            return "_$!<Home>!$_";
        case PhoneKind::work:
            return "_$!<Work>!$_";
        case PhoneKind::main:
            return "_$!<Main>!$_";
        case PhoneKind::fax:
            return "_$!<WorkFAX>!$_";
    }
    return "";
}

ContactRecord exportedCard(const Person& person, std::size_t index) {
    ContactRecord record;
    record.identifier = "sample-card-" + std::to_string(index);
    const bool nameless = person.namelessCard || person.business;
    record.givenName = nameless ? "" : person.first;
    record.familyName = nameless ? "" : person.last;
    record.nickname = person.nickname;
    record.organization = person.company;
    record.jobTitle = person.business ? "" : person.jobTitle;
    std::vector<std::string> labels;
    for (const Phone& phone : person.phones) {
        record.phones.push_back(phone.number.written(phone.cardStyle));
        // Pushed in step with the number above, so label i belongs to phone i.
        labels.emplace_back(exportedPhoneLabel(phone.kind));
    }
    record.phoneLabels = std::move(labels);
    record.emails = person.emails;
    return record;
}

}  // namespace

SyntheticAddressBook addressBookExport(const World& world) {
    SyntheticAddressBook book;
    book.today = Date::sinceReferenceDate(static_cast<double>(world.options.nowAppleSeconds));
    if (world.me.saved) book.records.push_back(exportedCard(world.me, 0));
    for (const auto* group : {&world.people, &world.businesses}) {
        for (const Person& person : *group) {
            // The current size is the next free index: with the user's card stored the first saved
            // person gets sample-card-1, without it sample-card-0.
            if (person.saved) book.records.push_back(exportedCard(person, book.records.size()));
        }
    }
    return book;
}

}  // namespace plimsy::sample_source
