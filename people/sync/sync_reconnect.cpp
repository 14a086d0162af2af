#include "people/sync/sync_reconnect.h"

#include <algorithm>
#include <array>

#include "people/base/crypto.h"
#include "people/sync/sync_coding.h"

namespace plimsy {

using namespace synccoding;

// --- Rows, facts, cycles --------------------------------------------------------------------

SyncReconnectRow::SyncReconnectRow(const ReconnectCandidate& candidate)
    : subject(candidate.subject),
      prompt(candidate.prompt),
      at(candidate.at),
      side(candidate.side),
      out(candidate.isOut ? std::optional<bool>(true) : std::nullopt) {}

ReconnectCandidate SyncReconnectRow::candidate() const {
    return {subject, prompt, at, side, out == true};
}

SyncReconnectCycle::SyncReconnectCycle(const ReconnectCycle& cycle)
    : id(cycle.id), name(cycle.name), weeks(cycle.lostTouchWeeks) {}

ReconnectCycle SyncReconnectCycle::cycle() const {
    ReconnectCycle out;
    out.id = id;
    out.name = name;
    out.nameIsAuto = false;
    out.rings = ReconnectBuild2::defaultRings();
    out.pulls = ReconnectBuild2::defaultPulls();
    out.count = 3;
    out.period = ReconnectPeriod::day;
    ReconnectWhen when;
    when.id = newUuidString();
    when.kind = ReconnectWhen::Kind::time;
    when.minute = 18 * 60;
    when.on = true;
    out.when = {when};
    out.lostTouchWeeks = weeks;
    out.enabled = true;
    return out;
}

// --- The phone's snapshot -------------------------------------------------------------------

SyncReconnectFromPhone::SyncReconnectFromPhone(
    Date syncedAt, bool running, std::vector<SyncReconnectRow> rows, std::vector<SyncReconnectCycle> cycles,
    std::map<std::string, SyncReconnectFacts> facts, std::vector<std::string> off, std::optional<Date> next,
    OutreachBook book, std::vector<std::string> done,
    std::optional<std::map<std::string, std::vector<std::string>>> keys)
    : syncedAt(syncedAt),
      running(running),
      rows(std::move(rows)),
      cycles(std::move(cycles)),
      facts(std::move(facts)),
      off(std::move(off)),
      next(next),
      book(std::move(book)),
      done(std::move(done)),
      keys(std::move(keys)) {
    std::sort(this->off.begin(), this->off.end());
    std::sort(this->done.begin(), this->done.end());
}

std::set<std::string> SyncReconnectFromPhone::namedPeople() const {
    std::set<std::string> people;
    for (const SyncReconnectRow& row : rows)
        if (auto id = row.subject.personID()) people.insert(*id);
    for (const auto& [id, fact] : facts) people.insert(id);
    people.insert(off.begin(), off.end());
    for (const auto& [id, member] : book.members) {
        std::string_view key = member.subject;
        if (key.starts_with(ReconnectSubject::personPrefix) &&
            key.size() > ReconnectSubject::personPrefix.size())
            people.insert(std::string(key.substr(ReconnectSubject::personPrefix.size())));
    }
    return people;
}

SyncReconnectFromPhone SyncReconnectFromPhone::keyed(
    const std::map<std::string, std::vector<std::string>>& keys, const std::set<std::string>& also) const {
    std::set<std::string> everyone = namedPeople();
    everyone.insert(also.begin(), also.end());
    std::map<std::string, std::vector<std::string>> result;
    for (const std::string& id : everyone) {
        auto it = keys.find(id);
        if (it == keys.end() || it->second.empty()) continue;
        std::vector<std::string> list = it->second;
        std::sort(list.begin(), list.end());
        result.emplace(id, std::move(list));
    }
    SyncReconnectFromPhone copy = *this;
    copy.keys = std::move(result);
    return copy;
}

namespace {

// The subjects answered on the Mac by anything but a removal.
std::set<std::string> actedKeys(const std::vector<SyncReconnectAct>& acts) {
    std::set<std::string> out;
    for (const SyncReconnectAct& act : acts)
        if (act.kind != SyncReconnectAct::Kind::remove) out.insert(act.subject.key());
    return out;
}

std::string rowRemovalKey(const ReconnectSubject& subject, const ReconnectPrompt& prompt) {
    return subject.key() + "|" + std::string(rawValue(prompt.kind)) + "|" + prompt.value;
}

std::string topicRemovalKey(const ReconnectSubject& subject, const std::string& topic) {
    return subject.key() + "|" + topic;
}

}  // namespace

std::vector<ReconnectCandidate> SyncReconnectFromPhone::rowsMinus(
    const std::vector<SyncReconnectAct>& acts) const {
    std::set<std::string> acted = actedKeys(acts);
    std::set<std::string> removed;
    for (const SyncReconnectAct& act : acts)
        if (act.kind == SyncReconnectAct::Kind::remove && act.prompt)
            removed.insert(rowRemovalKey(act.subject, *act.prompt));
    std::vector<ReconnectCandidate> out;
    for (const SyncReconnectRow& row : rows) {
        if (acted.contains(row.subject.key())) continue;
        if (removed.contains(rowRemovalKey(row.subject, row.prompt))) continue;
        out.push_back(row.candidate());
    }
    return out;
}

std::vector<ReconnectCandidate> SyncReconnectFromPhone::macCandidates(
    const std::vector<SyncReconnectAct>& acts, const OutreachBook& givenBook, Date now,
    const Calendar& calendar, const std::function<bool(const ReconnectSubject&)>& include) const {
    std::set<std::string> acted = actedKeys(acts);
    std::set<std::string> topicRemoved;
    for (const SyncReconnectAct& act : acts)
        if (act.kind == SyncReconnectAct::Kind::remove && act.prompt &&
            act.prompt->kind == ReconnectPrompt::Kind::topic)
            topicRemoved.insert(topicRemovalKey(act.subject, act.prompt->value));
    std::set<std::string> kept(off.begin(), off.end());

    std::vector<ReconnectCandidate> out;
    if (running) {
        for (ReconnectCandidate& candidate : rowsMinus(acts))
            if (candidate.prompt.kind != ReconnectPrompt::Kind::topic) out.push_back(std::move(candidate));
    }

    auto admit = [&](const ReconnectSubject& subject) {
        if (acted.contains(subject.key())) return false;
        if (auto id = subject.personID(); id && kept.contains(*id)) return false;
        return include(subject);
    };
    auto heldUntil = [&](const ReconnectSubject& subject) -> std::optional<Date> {
        if (subject.profileURL()) return givenBook.heldUntil(subject.key(), now);
        auto fact = facts.find(*subject.personID());
        return fact == facts.end() ? std::nullopt : fact->second.snoozedUntil;
    };
    for (ReconnectCandidate& candidate :
         ReconnectEverywhere::topicCandidates(givenBook, now, calendar, admit, heldUntil)) {
        if (topicRemoved.contains(topicRemovalKey(candidate.subject, candidate.prompt.value))) continue;
        out.push_back(std::move(candidate));
    }
    return out;
}

// --- Acts -----------------------------------------------------------------------------------

std::string_view rawValue(SyncReconnectAct::Kind kind) {
    switch (kind) {
        case SyncReconnectAct::Kind::messageDone:
            return "md";
        case SyncReconnectAct::Kind::callAnswered:
            return "ca";
        case SyncReconnectAct::Kind::callNoAnswer:
            return "cn";
        case SyncReconnectAct::Kind::linkedInSent:
            return "ls";
        case SyncReconnectAct::Kind::snooze:
            return "sz";
        case SyncReconnectAct::Kind::remove:
            return "rm";
    }
    return "md";
}

std::optional<SyncReconnectAct::Kind> syncReconnectActKindFromRawValue(std::string_view raw) {
    for (SyncReconnectAct::Kind kind : allSyncReconnectActKinds)
        if (rawValue(kind) == raw) return kind;
    return std::nullopt;
}

SyncReconnectAct::Effect SyncReconnectAct::effect() const {
    using E = Effect::Kind;
    if (subject.kind() == ReconnectSubject::Kind::linkedIn) {
        if (kind == Kind::remove && prompt && prompt->kind == ReconnectPrompt::Kind::topic)
            return Effect::removing(E::removeTopic, prompt->value);
        return Effect::nothing();
    }
    switch (kind) {
        case Kind::messageDone:
            return Effect::of(ReconnectOutcome::write);
        case Kind::callAnswered:
            return Effect::of(ReconnectOutcome::callYes);
        case Kind::callNoAnswer:
            return Effect::of(ReconnectOutcome::callNo);
        case Kind::linkedInSent:
            return Effect::of(ReconnectOutcome::write);
        case Kind::snooze:
            return Effect::snoozeFor(days && *days >= 2 ? *days : 1);
        case Kind::remove:
            if (!prompt) return Effect::nothing();
            switch (prompt->kind) {
                case ReconnectPrompt::Kind::cycle:
                    return Effect::removing(E::removeCycle, prompt->value);
                case ReconnectPrompt::Kind::reason:
                    return Effect::removing(E::clearReason, prompt->value);
                case ReconnectPrompt::Kind::topic:
                    return Effect::removing(E::removeTopic, prompt->value);
            }
    }
    return Effect::nothing();
}

bool SyncReconnectAct::phoneWins(std::optional<Date> phoneActedAt) const {
    return phoneActedAt && *phoneActedAt > at;
}

SyncReconnectFromMac::SyncReconnectFromMac(std::vector<SyncReconnectAct> givenActs, OutreachBook givenBook)
    : acts(std::move(givenActs)), book(std::move(givenBook)) {
    std::stable_sort(acts.begin(), acts.end(), [](const SyncReconnectAct& a, const SyncReconnectAct& b) {
        if (a.at != b.at) return a.at < b.at;
        return a.id < b.id;
    });
}

// --- JSON -----------------------------------------------------------------------------------

void to_json(Json& json, const SyncReconnectRow& row) {
    json = Json{{"s", row.subject}, {"p", row.prompt}, {"at", json::wireDate(row.at)}};
    putOptional(json, "sd", row.side);
    putOptional(json, "o", row.out);
}

void from_json(const Json& json, SyncReconnectRow& row) {
    SyncReconnectRow out;
    out.subject = requiredField(json, "s", as<ReconnectSubject>);
    out.prompt = requiredField(json, "p", as<ReconnectPrompt>);
    out.at = requiredField(json, "at", asWireDate);
    out.side = optionalField(json, "sd", as<ReconnectSide>);
    out.out = optionalField(json, "o", asBool);
    row = std::move(out);
}

void to_json(Json& json, const SyncReconnectFacts& facts) {
    json = Json::object();
    putOptionalDate(json, "la", facts.lastActed);
    putOptional(json, "na", facts.noAnswer);
    putOptionalDate(json, "su", facts.snoozedUntil);
}

void from_json(const Json& json, SyncReconnectFacts& facts) {
    SyncReconnectFacts out;
    out.lastActed = optionalField(json, "la", asWireDate);
    out.noAnswer = optionalField(json, "na", asBool);
    out.snoozedUntil = optionalField(json, "su", asWireDate);
    facts = out;
}

void to_json(Json& json, const SyncReconnectCycle& cycle) {
    json = Json{{"id", cycle.id}, {"n", cycle.name}, {"w", cycle.weeks}};
}

void from_json(const Json& json, SyncReconnectCycle& cycle) {
    SyncReconnectCycle out;
    out.id = requiredField(json, "id", asString);
    out.name = requiredField(json, "n", asString);
    out.weeks = requiredField(json, "w", asInt64);
    cycle = std::move(out);
}

void to_json(Json& json, const SyncReconnectFromPhone& snapshot) {
    Json facts = Json::object();
    for (const auto& [id, fact] : snapshot.facts) facts[id] = fact;
    json = Json{{"at", json::wireDate(snapshot.syncedAt)},
                {"on", snapshot.running},
                {"r", array(snapshot.rows)},
                {"cy", array(snapshot.cycles)},
                {"f", std::move(facts)},
                {"off", array(snapshot.off)},
                {"b", snapshot.book},
                {"dn", array(snapshot.done)}};
    putOptionalDate(json, "nx", snapshot.next);
    if (snapshot.keys) {
        Json keys = Json::object();
        for (const auto& [id, list] : *snapshot.keys) keys[id] = array(list);
        json["k"] = std::move(keys);
    }
}

void from_json(const Json& json, SyncReconnectFromPhone& snapshot) {
    SyncReconnectFromPhone out;
    out.syncedAt = requiredField(json, "at", asWireDate);
    out.running = optionalField(json, "on", asBool).value_or(false);
    out.rows = optionalField(json, "r", [](const Json& j) {
                   return asArray(j, as<SyncReconnectRow>);
               }).value_or(std::vector<SyncReconnectRow>{});
    out.cycles = optionalField(json, "cy", [](const Json& j) {
                     return asArray(j, as<SyncReconnectCycle>);
                 }).value_or(std::vector<SyncReconnectCycle>{});
    out.facts = optionalField(json, "f", [](const Json& j) {
                    return asStringMap(j, as<SyncReconnectFacts>);
                }).value_or(std::map<std::string, SyncReconnectFacts>{});
    out.off = optionalField(json, "off", asTexts).value_or(std::vector<std::string>{});
    out.next = optionalField(json, "nx", asWireDate);
    out.book = optionalField(json, "b", as<OutreachBook>).value_or(OutreachBook{});
    out.done = optionalField(json, "dn", asTexts).value_or(std::vector<std::string>{});
    out.keys = optionalField(json, "k", [](const Json& j) { return asStringMap(j, asTexts); });
    snapshot = std::move(out);
}

void to_json(Json& json, const SyncReconnectAct& act) {
    json = Json{{"id", act.id},
                {"s", act.subject},
                {"k", std::string(rawValue(act.kind))},
                {"at", json::wireDate(act.at)}};
    putOptional(json, "p", act.prompt);
    putOptional(json, "d", act.days);
}

void from_json(const Json& json, SyncReconnectAct& act) {
    SyncReconnectAct out;
    out.id = requiredField(json, "id", asString);
    out.subject = requiredField(json, "s", as<ReconnectSubject>);
    auto kind = syncReconnectActKindFromRawValue(requiredField(json, "k", asString));
    if (!kind) throw JsonError("json: unknown act kind");
    out.kind = *kind;
    out.prompt = optionalField(json, "p", as<ReconnectPrompt>);
    out.days = optionalField(json, "d", asInt64);
    out.at = requiredField(json, "at", asWireDate);
    act = std::move(out);
}

void to_json(Json& json, const SyncReconnectFromMac& fromMac) {
    json = Json{{"a", array(fromMac.acts)}, {"b", fromMac.book}};
}

void from_json(const Json& json, SyncReconnectFromMac& fromMac) {
    SyncReconnectFromMac out;
    out.acts = optionalField(json, "a", [](const Json& j) {
                   return asArray(j, as<SyncReconnectAct>);
               }).value_or(std::vector<SyncReconnectAct>{});
    out.book = optionalField(json, "b", as<OutreachBook>).value_or(OutreachBook{});
    fromMac = std::move(out);
}

}  // namespace plimsy
