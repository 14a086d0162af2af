/*
 * Turns reconnect subjects, prompts, sides and the outreach book into JSON and back, and works out
 * from a book which memberships make candidates and when each falls due. Subjects travel as one
 * prefixed text, and the JSON reader and topicCandidates both parse it through fromKey. The
 * from_json functions finish a whole value before assigning it, so a JsonError leaves the caller's
 * object as it was. topicCandidates reads the book's members, tries and topics but not its holds:
 * hold times reach it through a callback.
 */
#include "people/sync/standin_reconnect_model.h"

#include <algorithm>
#include <charconv>

#include "people/sync/sync_coding.h"

namespace plimsy {

using namespace synccoding;

// The text after the prefix is kept as it stands, so key() gives the same key back: "li:x" becomes
// a linkedIn subject with the text "x", and its key is "li:x" again.
std::optional<ReconnectSubject> ReconnectSubject::fromKey(std::string_view key) {
    if (key.starts_with(personPrefix)) {
        std::string_view rest = key.substr(personPrefix.size());
        if (rest.empty()) return std::nullopt;
        return person(std::string(rest));
    }
    if (key.starts_with(linkedInPrefix)) {
        std::string_view rest = key.substr(linkedInPrefix.size());
        if (rest.empty()) return std::nullopt;
        return linkedIn(std::string(rest));
    }
    return std::nullopt;
}

std::string ReconnectSubject::key() const {
    return std::string(kind_ == Kind::person ? personPrefix : linkedInPrefix) + text_;
}

std::optional<std::string> ReconnectSubject::personID() const {
    return kind_ == Kind::person ? std::optional<std::string>(text_) : std::nullopt;
}

std::optional<std::string> ReconnectSubject::profileURL() const {
    return kind_ == Kind::linkedIn ? std::optional<std::string>(text_) : std::nullopt;
}

std::string_view rawValue(ReconnectPrompt::Kind kind) {
    switch (kind) {
        case ReconnectPrompt::Kind::cycle:
            return "c";
        case ReconnectPrompt::Kind::reason:
            return "r";
        case ReconnectPrompt::Kind::topic:
            return "t";
    }
    return "c";
}

std::string_view rawValue(ReconnectSide side) {
    switch (side) {
        case ReconnectSide::all:
            return "all";
        case ReconnectSide::personal:
            return "personal";
        case ReconnectSide::business:
            return "business";
    }
    return "all";
}

std::optional<ReconnectSide> reconnectSideFromRawValue(std::string_view raw) {
    // Matching goes through rawValue, so reading and writing share one spelling of each side. A
    // new side must be added to this list as well, or its text would be written but refused on
    // reading.
    for (ReconnectSide side : {ReconnectSide::all, ReconnectSide::personal, ReconnectSide::business})
        if (rawValue(side) == raw) return side;
    return std::nullopt;
}

std::optional<Date> OutreachBook::heldUntil(std::string_view subjectKey, Date now) const {
    auto it = holds.find(std::string(subjectKey));
    // Finding a record does not mean the subject is held, since a hold may have no end. That is
    // tested before the end is dereferenced. A hold that ends exactly at now is already over.
    if (it == holds.end() || !it->second.until || !(*it->second.until > now)) return std::nullopt;
    return it->second.until;
}

namespace {

// "yyyy-MM-dd" as a calendar day; nothing unless it holds three numbers of a real date.
std::optional<CivilDate> dayOfKey(const std::string& key) {
    std::vector<long long> numbers;
    std::size_t start = 0;
    while (start <= key.size()) {
        std::size_t end = key.find('-', start);
        if (end == std::string::npos) end = key.size();
        std::string_view piece(key.data() + start, end - start);
        long long value = 0;
        if (!piece.empty()) {
            auto [ptr, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
            // Pieces that are empty, not wholly digits or too large for 64 bits are passed over,
            // not refused: "2024-x-03-05" still yields 2024, 3 and 5. Zero padding is not required
            // either.
            if (error == std::errc() && ptr == piece.data() + piece.size()) numbers.push_back(value);
        }
        start = end + 1;
    }
    if (numbers.size() != 3) return std::nullopt;
    // The range test comes before the casts to int below, which could cut a huge number down to a
    // plausible month or day.
    if (numbers[1] < 1 || numbers[1] > 12 || numbers[2] < 1 || numbers[2] > 31) return std::nullopt;
    CivilDate day{numbers[0], static_cast<int>(numbers[1]), static_cast<int>(numbers[2])};
    // Going to a day count and back exposes days that the month lacks: 2023-02-30 comes back as
    // 2023-03-02, differs from the input and is refused.
    if (civilFromDays(daysFromCivil(day)) != day) return std::nullopt;
    return day;
}

}  // namespace

namespace ReconnectEverywhere {

std::vector<ReconnectCandidate> topicCandidates(
    const OutreachBook& book, Date, const Calendar& calendar,
    const std::function<bool(const ReconnectSubject&)>& include,
    const std::function<std::optional<Date>(const ReconnectSubject&)>& heldUntil) {
    std::vector<const OutreachMember*> open;
    for (const auto& [id, member] : book.members)
        if (member.on && !member.done) open.push_back(&member);
    // The map's own order will not do, because its keys join subject and topic with "|", which
    // sorts after the letters: "p:ab|t" comes before "p:a|t" in the map, while by subject "p:a"
    // comes first. The pointers stay valid because the book is not changed here.
    std::sort(open.begin(), open.end(), [](const OutreachMember* a, const OutreachMember* b) {
        return std::tie(a->subject, a->topic) < std::tie(b->subject, b->topic);
    });
    std::vector<ReconnectCandidate> out;
    for (const OutreachMember* member : open) {
        auto subject = ReconnectSubject::fromKey(member->subject);
        // Reading a book from JSON does not check the form of a member's subject, so a membership
        // whose key has no known prefix gets this far and is dropped here, before include is
        // asked.
        if (!subject || !include(*subject)) continue;
        std::optional<std::string> lastTry;
        // Tries are matched by their subject and topic fields, not by their map key, and deleted
        // ones do not count. Days are compared as text, which follows the calendar as long as they
        // are written as "yyyy-MM-dd": "2024-03-05" is greater than "2024-02-27".
        for (const auto& [id, attempt] : book.tries)
            if (!attempt.deleted && attempt.subject == member->subject && attempt.topic == member->topic &&
                (!lastTry || attempt.day > *lastTry))
                lastTry = attempt.day;
        // This start value stands when there is no kept try, and also when the latest try's day
        // cannot be read as a date.
        Date at = member->addedAt;
        if (lastTry) {
            if (auto day = dayOfKey(*lastTry)) {
                auto topic = book.topics.find(member->topic);
                std::int64_t gap = topic == book.topics.end() ? 7 : topic->second.gapDays;
                // The gap is added in calendar days and only then turned into a time, so a day of
                // 23 or 25 hours does not shift the result. A last try on 2024-02-27 with a gap of
                // 7 gives the start of 2024-03-05.
                at = calendar.startOfDay(civilFromDays(daysFromCivil(*day) + gap));
            }
        }
        // A hold can only postpone. With a due day of 5 March, a hold until noon on 9 March gives
        // that noon, not the start of the day, and a hold until 1 March changes nothing.
        if (auto held = heldUntil(*subject); held && *held > at) at = *held;
        out.push_back({*subject, ReconnectPrompt::topic(member->topic), at, ReconnectSide::business, false});
    }
    return out;
}

}  // namespace ReconnectEverywhere

void to_json(Json& json, const ReconnectSubject& subject) {
    json = subject.key();
}

void from_json(const Json& json, ReconnectSubject& subject) {
    auto parsed = ReconnectSubject::fromKey(asString(json));
    if (!parsed) throw JsonError("not a Reconnect subject");
    subject = *parsed;
}

void to_json(Json& json, const ReconnectPrompt& prompt) {
    json = Json{{"k", std::string(rawValue(prompt.kind))}, {"v", prompt.value}};
}

void from_json(const Json& json, ReconnectPrompt& prompt) {
    const std::string& kind = requiredField(json, "k", asString);
    ReconnectPrompt out;
    if (kind == "c") {
        out.kind = ReconnectPrompt::Kind::cycle;
    } else if (kind == "r") {
        out.kind = ReconnectPrompt::Kind::reason;
    } else if (kind == "t") {
        out.kind = ReconnectPrompt::Kind::topic;
    } else {
        // A fresh prompt starts out as a cycle, so without this branch an unknown kind would pass
        // for one.
        throw JsonError("json: unknown prompt kind");
    }
    out.value = requiredField(json, "v", asString);
    prompt = std::move(out);
}

void to_json(Json& json, ReconnectSide side) {
    json = std::string(rawValue(side));
}

void from_json(const Json& json, ReconnectSide& side) {
    auto value = reconnectSideFromRawValue(asString(json));
    if (!value) throw JsonError("json: unknown side");
    side = *value;
}

namespace {

Json topicJson(const OutreachTopic& t) {
    return Json{{"k", t.key},
                {"n", t.name},
                {"g", t.gapDays},
                {"c", json::wireDate(t.createdAt)},
                {"at", json::wireDate(t.at)}};
}

OutreachTopic topicFrom(const Json& j) {
    // The values fill the struct by position, so their order must follow the field declarations,
    // here and in memberFrom, tryFrom and holdFrom. Swapping two fields of the same type, such as
    // key and name, would still compile.
    return {requiredField(j, "k", asString), requiredField(j, "n", asString), requiredField(j, "g", asInt64),
            requiredField(j, "c", asWireDate), requiredField(j, "at", asWireDate)};
}

Json memberJson(const OutreachMember& m) {
    return Json{{"s", m.subject}, {"t", m.topic}, {"a", json::wireDate(m.addedAt)},
                {"o", m.on},      {"d", m.done},  {"at", json::wireDate(m.at)}};
}

OutreachMember memberFrom(const Json& j) {
    return {requiredField(j, "s", asString),   requiredField(j, "t", asString),
            requiredField(j, "a", asWireDate), requiredField(j, "o", asBool),
            requiredField(j, "d", asBool),     requiredField(j, "at", asWireDate)};
}

Json tryJson(const OutreachTry& t) {
    return Json{{"id", t.id},    {"s", t.subject},  {"t", t.topic},
                {"dy", t.day},   {"src", t.source}, {"at", json::wireDate(t.at)},
                {"x", t.deleted}};
}

OutreachTry tryFrom(const Json& j) {
    return {requiredField(j, "id", asString),  requiredField(j, "s", asString),
            requiredField(j, "t", asString),   requiredField(j, "dy", asString),
            requiredField(j, "src", asString), requiredField(j, "at", asWireDate),
            requiredField(j, "x", asBool)};
}

Json holdJson(const OutreachHold& h) {
    Json out{{"at", json::wireDate(h.at)}};
    // A hold without an end leaves the field out instead of writing null, and holdFrom reads it as
    // optional to match.
    if (h.until) out["until"] = json::wireDate(*h.until);
    return out;
}

OutreachHold holdFrom(const Json& j) {
    return {optionalField(j, "until", asWireDate), requiredField(j, "at", asWireDate)};
}

template <class T, class Write>
Json mapJson(const std::map<std::string, T>& values, Write write) {
    // Starting from an object makes an empty map come out as {}; a default Json would be null.
    Json out = Json::object();
    for (const auto& [key, value] : values) out[key] = write(value);
    return out;
}

}  // namespace

void to_json(Json& json, const OutreachBook& book) {
    json = Json{{"tp", mapJson(book.topics, topicJson)},
                {"mb", mapJson(book.members, memberJson)},
                {"tr", mapJson(book.tries, tryJson)},
                {"no", mapJson(book.sawNo, [](Date d) { return json::wireDate(d); })},
                {"hd", mapJson(book.holds, holdJson)}};
}

void from_json(const Json& json, OutreachBook& book) {
    // All five sections are required, even when empty. Nothing here compares a map key with the
    // fields of the record under it.
    OutreachBook out;
    out.topics = requiredField(json, "tp", [](const Json& j) { return asStringMap(j, topicFrom); });
    out.members = requiredField(json, "mb", [](const Json& j) { return asStringMap(j, memberFrom); });
    out.tries = requiredField(json, "tr", [](const Json& j) { return asStringMap(j, tryFrom); });
    out.sawNo = requiredField(json, "no", [](const Json& j) { return asStringMap(j, asWireDate); });
    out.holds = requiredField(json, "hd", [](const Json& j) { return asStringMap(j, holdFrom); });
    book = std::move(out);
}

}  // namespace plimsy
