/*
 * Compares the phone's LinkedIn rows with a ledger of agreed texts, in two halves that take turns.
 * The first builds a message from the differences and notes the text of each ledger-tracked item
 * in flight under its id. The second writes the reply into the store, moves the in-flight texts
 * the reply lists as taken into the ledger, and then settles the rows it touched. Both work on a
 * copy of the given ledger and return it, so the caller must keep the returned ledger for the next
 * round. Both must build their texts with the same helpers, or equal data would look changed.
 */
#include "people/sync/linkedin_phone_sync.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <unordered_map>

#include "people/linkedin/linkedin_places.h"
#include "people/linkedin/linkedin_tags.h"
#include "people/model/member_tag.h"

namespace plimsy::LinkedInPhoneSync {

namespace phone_sync_detail {

using AnswerKind = SyncLinkedInAnswer::Kind;

// These letters are stored in the ledger, and State::fromLedgerText reads them back, so the two
// must change together. The return after the switch covers a value outside the enumerators.
char matchLetter(LinkedInMatch::Kind kind) {
    switch (kind) {
        case LinkedInMatch::Kind::likely:
            return 'l';
        case LinkedInMatch::Kind::confirmed:
            return 'c';
        case LinkedInMatch::Kind::rejected:
            return 'r';
        case LinkedInMatch::Kind::none:
            return '-';
    }
    return '-';
}

// The report's ask time as the shortest decimal that reads back the same, with at least one
// digit after the point, then "|" and "x" (undone) or "a".
std::string appliedStamp(const LinkedInUpdateDone& done) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, done.askedAt.secondsSince1970);
    std::string seconds(buffer, result.ptr);
    // Whole seconds such as 12 print without a point, so the stamp becomes "12.0|a". Text that
    // already has a point or an exponent is left alone, and so are "inf" and "nan", which the n
    // catches.
    if (seconds.find_first_of(".eEn") == std::string::npos) seconds += ".0";
    return seconds + "|" + (done.undone ? "x" : "a");
}

// The one text form of a tag list for comparing, for the in-flight entry and for the ledger. A
// second form anywhere would make unchanged tags differ at each hello.
std::string tagsText(const std::vector<std::string>& tags) {
    return LinkedInTags::digest(tags);
}

// An absent reason and one that cleaning rejects both become the empty text, which setOrErase
// turns into a removed entry.
std::string cleanedReasonText(const std::optional<std::string>& reason) {
    if (!reason) return {};
    return MemberTag::clean(*reason).value_or(std::string());
}

// Keeps empty texts out of the maps, so "nothing there" has a single form: no entry. The
// comparisons in hello count on this when they read a missing entry as empty.
void setOrErase(std::map<std::string, std::string>& map, const std::string& key, const std::string& value) {
    if (value.empty())
        map.erase(key);
    else
        map[key] = value;
}

// An empty map goes back into the ledger as an absent one; hello reads both the same way.
std::optional<std::map<std::string, std::string>> absentWhenEmpty(std::map<std::string, std::string> map) {
    if (map.empty()) return std::nullopt;
    return map;
}

// Kinds that give nullopt have no store answer. The answers loop in apply dereferences the result,
// so such kinds must be skipped before the call.
std::optional<LinkedInAnswer> storeAnswer(AnswerKind kind, const std::string& personID) {
    switch (kind) {
        case AnswerKind::samePerson:
            return LinkedInAnswer::samePerson(personID);
        case AnswerKind::notThem:
            return LinkedInAnswer::notThem(personID);
        case AnswerKind::linkTo:
            return LinkedInAnswer::linkTo(personID);
        case AnswerKind::notInPhone:
            return LinkedInAnswer::notInPhone();
        case AnswerKind::archive:
            return LinkedInAnswer::archive();
        case AnswerKind::unarchive:
            return LinkedInAnswer::unarchive();
        case AnswerKind::undoAuto:
            return LinkedInAnswer::undoAuto();
        case AnswerKind::reason:
        case AnswerKind::update:
            return std::nullopt;
    }
    return std::nullopt;
}

// These kinds name a person, so their keys must first resolve to one phone person. The others act
// on the row alone.
bool carriesPerson(AnswerKind kind) {
    return kind == AnswerKind::samePerson || kind == AnswerKind::notThem || kind == AnswerKind::linkTo;
}

// The working state of one delta application.
struct Settling {
    SyncLinkedInLedger ledger;
    // The next four maps are unwrapped copies of the ledger's optional ones. They change during
    // the call and replace the ledger's own at the end of apply, so until then the ledger's copies
    // are stale.
    std::map<std::string, std::string> reasons;
    std::map<std::string, std::string> places;
    std::map<std::string, std::string> applied;
    std::map<std::string, std::string> tags;
    std::set<std::string> notHeld;
    // Rows as the delta sent them, after their keys were resolved, by profile URL; settleStored
    // compares the store with these.
    std::unordered_map<std::string, LinkedInRow> sent;
    // Profile URLs for which the store took an answer in this call.
    std::set<std::string> answered;

    // A blank state is kept as no entry, since an absent text reads back as the same blank state.
    void recordState(const std::string& url, const State& state) {
        if (state.isBlank())
            ledger.states.erase(url);
        else
            ledger.states[url] = state.ledgerText();
    }

    // Moves the in-flight text of each taken id into its map.
    void settleTaken(const std::vector<std::string>& taken) {
        for (const std::string& id : taken) {
            const auto flying = ledger.inFlight.find(id);
            // An id with no in-flight text has nothing to settle, for example when the same id is
            // listed twice: the first pass erased it.
            if (flying == ledger.inFlight.end()) continue;
            // Splits at the last bar, so a URL that itself holds a bar stays whole: "u|v|tags"
            // gives the URL "u|v" and the suffix "tags".
            const std::size_t bar = id.rfind('|');
            if (bar == std::string::npos) continue;
            const std::string value = flying->second;
            const std::string url = id.substr(0, bar);
            const std::string suffix = id.substr(bar + 1);
            // The suffix picks the map. Any other suffix belongs to a match or archive answer,
            // whose in-flight text is the row's whole state, so it goes into the states.
            if (suffix == "places")
                setOrErase(places, url, value);
            else if (suffix == "tags")
                setOrErase(tags, url, value);
            else if (suffix == "applied")
                applied[url] = value;
            else if (suffix == "reason")
                setOrErase(reasons, url, value);
            else if (State::fromLedgerText(value).isBlank())
                ledger.states.erase(url);
            else
                ledger.states[url] = value;
            ledger.inFlight.erase(id);
        }
    }

    // Settles the rows this delta sent or answered against what the store now holds.
    void settleStored(const std::vector<LinkedInRow>& stored) {
        // Runs over the whole store but touches only rows this delta sent or answered. The rest
        // keep their ledger entries, so their unsent changes still show up as differences.
        for (const LinkedInRow& row : stored) {
            const std::string& url = row.profileURL;
            const bool wasAnswered = answered.count(url) > 0;
            const auto sentRow = sent.find(url);
            if (!wasAnswered && sentRow == sent.end()) continue;
            const State recorded = State::fromLedgerText(
                ledger.states.count(url) ? std::optional<std::string>(ledger.states.at(url)) : std::nullopt);
            // After an answer the store's state is the agreed one, so it is recorded whole.
            // Otherwise the next hello would send the answer back as if it were the phone's own
            // change.
            if (wasAnswered) {
                recordState(url, State::of(row));
                continue;
            }
            const LinkedInRow& s = sentRow->second;
            State next;
            // Match and archived flag settle separately: a part is agreed only if the store holds
            // what was sent. Say the delta sent confirmed "p1", not archived, while the store
            // keeps the row archived and the ledger has no entry. The ledger then gets "-|c|p1",
            // and the next hello sends just the archive answer.
            next.match = row.match == s.match ? row.match : recorded.match;
            next.archived = row.archived == s.archived ? row.archived : recorded.archived;
            const auto storedReason =
                row.reconnectReason ? MemberTag::clean(*row.reconnectReason) : std::nullopt;
            const auto sentReason = s.reconnectReason ? MemberTag::clean(*s.reconnectReason) : std::nullopt;
            // Compared after cleaning, so a difference that cleaning removes does not count. When
            // the two differ, the old entry stays and hello goes on reporting the phone's reason.
            if (storedReason == sentReason) setOrErase(reasons, url, storedReason.value_or(std::string()));
            const std::string storedPlaces = LinkedInPlaces::digest(row.places);
            if (storedPlaces == LinkedInPlaces::digest(s.places)) setOrErase(places, url, storedPlaces);
            const std::string storedTags = tagsText(row.tags);
            if (storedTags == tagsText(s.tags)) setOrErase(tags, url, storedTags);
            recordState(url, next);
        }
    }
};

}  // namespace phone_sync_detail

namespace phoneDetail = phone_sync_detail;

// Splits at the first two bars only, so the person id may hold bars itself: "a|c|x|y" reads as
// archived and confirmed with the id "x|y". An unknown letter leaves the match at none and drops
// the id.
State State::fromLedgerText(const std::optional<std::string>& text) {
    if (!text) return {};
    const std::size_t first = text->find('|');
    if (first == std::string::npos) return {};
    const std::size_t second = text->find('|', first + 1);
    if (second == std::string::npos) return {};
    State state;
    state.archived = text->substr(0, first) == "a";
    const std::string letter = text->substr(first + 1, second - first - 1);
    std::string id = text->substr(second + 1);
    if (letter == "l")
        state.match = LinkedInMatch::likely(std::move(id));
    else if (letter == "c")
        state.match = LinkedInMatch::confirmed(std::move(id));
    else if (letter == "r")
        state.match = LinkedInMatch::rejected(std::move(id));
    return state;
}

// The reverse of fromLedgerText. With no match the text still ends in a bar, as in "a|-|", because
// the reader needs both bars.
std::string State::ledgerText() const {
    std::string out = archived ? "a" : "-";
    out += '|';
    out += phoneDetail::matchLetter(match.kind);
    out += '|';
    if (match.kind != LinkedInMatch::Kind::none) out += match.personID;
    return out;
}

bool matchUnresolved(const SyncLinkedInRow& wire, const LinkedInRow& row) {
    if (!wire.matchKind || *wire.matchKind == SyncLinkedInRow::MatchKind::rejected) return false;
    return row.match.kind == LinkedInMatch::Kind::none;
}

HelloResult hello(LinkedInStoring& store, const std::optional<SyncLinkedInLedger>& given, Date now,
                  const KeysOf& keysOf) {
    using Kind = SyncLinkedInAnswer::Kind;
    SyncLinkedInLedger ledger = given.value_or(SyncLinkedInLedger(std::nullopt));
    // Items not yet taken still differ from the ledger, so the steps below find them again and put
    // them back with their current text. Old entries left here could settle a text the row no
    // longer has.
    ledger.inFlight.clear();
    const std::vector<LinkedInRow> rows = store.rows();

    // Points into the rows vector above, which must stay unchanged and alive while these are in
    // use.
    struct Changed {
        const LinkedInRow* row;
        State current;
        State recorded;
    };
    std::vector<Changed> changed;
    std::vector<std::string> ids;
    for (const LinkedInRow& row : rows) {
        const auto entry = ledger.states.find(row.profileURL);
        const State recorded = State::fromLedgerText(
            entry == ledger.states.end() ? std::nullopt : std::optional<std::string>(entry->second));
        const State current = State::of(row);
        if (current == recorded) continue;
        changed.push_back({&row, current, recorded});
        // Collected for every changed row with such a match, even if just its archived flag
        // changed. Likely matches need no keys, as they are never sent as an answer naming a
        // person.
        if (current.match.kind == LinkedInMatch::Kind::confirmed ||
            current.match.kind == LinkedInMatch::Kind::rejected)
            ids.push_back(current.match.personID);
    }
    std::map<std::string, std::vector<std::string>> keys;
    if (!ids.empty()) keys = keysOf(ids);

    const auto phoneAnswer = [now](const LinkedInRow& row, Kind kind) {
        return SyncLinkedInAnswer{row.profileURL,    kind,         std::nullopt, now,
                                  SyncDevice::phone, std::nullopt, std::nullopt};
    };
    SyncLinkedInHello out;
    for (const Changed& c : changed) {
        const std::string text = c.current.ledgerText();
        // The id is read before the answer is moved away. A row may send a match answer and an
        // archive answer; each carries the same full state text.
        const auto send = [&](SyncLinkedInAnswer answer) {
            ledger.inFlight[answer.id()] = text;
            out.answers.push_back(std::move(answer));
        };
        const LinkedInMatch& match = c.current.match;
        const bool same = c.recorded.match == match;
        if (match.kind == LinkedInMatch::Kind::confirmed || match.kind == LinkedInMatch::Kind::rejected) {
            const auto known = keys.find(match.personID);
            // A person without known keys is skipped with nothing in flight, so the match stays a
            // difference and is tried again at the next hello.
            if (!same && known != keys.end()) {
                SyncLinkedInAnswer answer = phoneAnswer(
                    *c.row, match.kind == LinkedInMatch::Kind::confirmed ? Kind::samePerson : Kind::notThem);
                answer.keys = known->second;
                send(std::move(answer));
            }
        } else if (match.kind == LinkedInMatch::Kind::none &&
                   c.recorded.match.kind != LinkedInMatch::Kind::none) {
            // Reached when a match recorded earlier is now gone. A likely match takes neither
            // branch, so here it can send no more than its archived flag.
            send(phoneAnswer(*c.row, Kind::notInPhone));
        }
        if (c.current.archived != c.recorded.archived)
            send(phoneAnswer(*c.row, c.current.archived ? Kind::archive : Kind::unarchive));
    }

    std::vector<SyncLinkedInAnswer> notes;
    for (const Changed& c : changed) {
        // A confirmed match that fell back to likely for the same person goes out as an undo note.
        // A likely match with another person does not count.
        if (c.recorded.match.kind == LinkedInMatch::Kind::confirmed &&
            c.current.match.kind == LinkedInMatch::Kind::likely &&
            c.recorded.match.personID == c.current.match.personID) {
            SyncLinkedInAnswer note = phoneAnswer(*c.row, Kind::undoAuto);
            ledger.inFlight[note.id()] = c.current.ledgerText();
            notes.push_back(std::move(note));
        }
    }
    // Goes over all rows, not just the changed ones, because a reason is not part of State and can
    // differ while the state is equal.
    for (const LinkedInRow& row : rows) {
        const auto cleaned = row.reconnectReason ? MemberTag::clean(*row.reconnectReason) : std::nullopt;
        std::optional<std::string> recorded;
        if (ledger.reasons) {
            const auto entry = ledger.reasons->find(row.profileURL);
            if (entry != ledger.reasons->end()) recorded = entry->second;
        }
        // Absent on both sides is equal. If the ledger holds "old friend" and the row has no
        // reason now, the note goes out without one, and its empty in-flight text removes the
        // entry once taken.
        if (cleaned == recorded) continue;
        SyncLinkedInAnswer note = phoneAnswer(row, Kind::reason);
        note.reason = cleaned;
        ledger.inFlight[note.id()] = cleaned.value_or(std::string());
        notes.push_back(std::move(note));
    }

    const auto recordedText = [](const std::optional<std::map<std::string, std::string>>& map,
                                 const std::string& url) -> std::optional<std::string> {
        if (!map) return std::nullopt;
        const auto entry = map->find(url);
        if (entry == map->end()) return std::nullopt;
        return entry->second;
    };
    std::vector<SyncLinkedInPlaces> places;
    std::vector<SyncLinkedInTags> tags;
    std::vector<SyncLinkedInUpdateDone> applied;
    for (const LinkedInRow& row : rows) {
        const std::string digest = LinkedInPlaces::digest(row.places);
        // The whole list of places is sent when its digest differs, not the single change. A
        // missing ledger entry compares as the empty text.
        if (digest != recordedText(ledger.places, row.profileURL).value_or(std::string())) {
            SyncLinkedInPlaces edit(row.profileURL, row.places, now, SyncDevice::phone);
            ledger.inFlight[edit.id()] = digest;
            places.push_back(std::move(edit));
        }
        const std::string joined = phoneDetail::tagsText(row.tags);
        if (joined != recordedText(ledger.tags, row.profileURL).value_or(std::string())) {
            SyncLinkedInTags edit(row.profileURL, row.tags, now, SyncDevice::phone);
            ledger.inFlight[edit.id()] = joined;
            tags.push_back(std::move(edit));
        }
        if (row.updateDone) {
            const std::string stamp = phoneDetail::appliedStamp(*row.updateDone);
            // The stamp includes the undone flag, so undoing a reported update changes "12.0|a" to
            // "12.0|x" and it is reported again.
            if (recordedText(ledger.applied, row.profileURL) != stamp) {
                SyncLinkedInUpdateDone report{row.profileURL, *row.updateDone};
                ledger.inFlight[report.id()] = stamp;
                applied.push_back(std::move(report));
            }
        }
    }
    // Saved lines have no ledger entry and no in-flight text, so each hello carries what the store
    // returns.
    std::vector<LinkedInSavedLine> lines = store.savedLineEntries();

    // Hands back the mark stored from the last applied delta. The lists below stay absent when
    // they are empty.
    out.mark = ledger.mark;
    out.rows = static_cast<std::int64_t>(rows.size());
    out.notHeld = ledger.notHeld.value_or(std::vector<std::string>{});
    if (!notes.empty()) out.notes = std::move(notes);
    if (!lines.empty()) out.lines = std::move(lines);
    if (!places.empty()) out.places = std::move(places);
    if (!applied.empty()) out.applied = std::move(applied);
    if (!tags.empty()) out.tags = std::move(tags);
    return {std::move(out), std::move(ledger)};
}

// The order of steps matters: rows, answers, notes, lines and places go into the store first, then
// taken items settle, then the store is read back, and tag edits come last.
ApplyResult apply(const SyncLinkedInDelta& delta, LinkedInStoring& store,
                  const std::optional<SyncLinkedInLedger>& given, const ResolveAll& resolveAll) {
    using Kind = SyncLinkedInAnswer::Kind;
    phoneDetail::Settling work;
    work.ledger = given.value_or(SyncLinkedInLedger(std::nullopt));
    work.reasons = work.ledger.reasons.value_or(std::map<std::string, std::string>{});
    work.places = work.ledger.places.value_or(std::map<std::string, std::string>{});
    work.applied = work.ledger.applied.value_or(std::map<std::string, std::string>{});
    work.tags = work.ledger.tags.value_or(std::map<std::string, std::string>{});
    if (work.ledger.notHeld) work.notHeld.insert(work.ledger.notHeld->begin(), work.ledger.notHeld->end());
    Landed landed;

    std::vector<LinkedInRow> sentRows;
    sentRows.reserve(delta.rows.size());
    work.sent.reserve(delta.rows.size());
    for (const SyncLinkedInRow& wire : delta.rows) {
        LinkedInRow row = wire.rowResolvingAll(resolveAll);
        // Each sent row updates this set, so a row whose person is found later leaves it again.
        // The next hello reports what remains.
        if (matchUnresolved(wire, row))
            work.notHeld.insert(row.profileURL);
        else
            work.notHeld.erase(row.profileURL);
        // The copy kept here must be made before the row is moved into the list. If a URL comes
        // twice, the later row wins.
        work.sent.insert_or_assign(row.profileURL, row);
        sentRows.push_back(std::move(row));
    }
    if (work.notHeld.empty())
        work.ledger.notHeld.reset();
    else
        work.ledger.notHeld = std::vector<std::string>(work.notHeld.begin(), work.notHeld.end());
    if (!sentRows.empty()) {
        store.upsert(sentRows);
        landed.rows = static_cast<std::int64_t>(sentRows.size());
    }

    for (const SyncLinkedInAnswer& answer : delta.answers) {
        if (answer.isNote()) continue;
        std::string personID;
        if (phoneDetail::carriesPerson(answer.kind)) {
            if (!answer.keys) {
                ++landed.unmatched;
                continue;
            }
            const std::vector<std::string> ids = resolveAll(*answer.keys);
            // Neither zero nor several people will do: keys that resolve to two ids count as
            // unmatched, and the store is not touched.
            if (ids.size() != 1) {
                ++landed.unmatched;
                continue;
            }
            personID = ids.front();
        }
        store.answer(*phoneDetail::storeAnswer(answer.kind, personID), answer.profileURL);
        // Marked after the store call, so settleStored records the state that the answer produced.
        work.answered.insert(answer.profileURL);
        ++landed.answers;
    }

    for (const SyncLinkedInAnswer& note : delta.notes.value_or(std::vector<SyncLinkedInAnswer>{})) {
        if (note.kind == Kind::undoAuto) {
            store.answer(LinkedInAnswer::undoAuto(), note.profileURL);
            work.answered.insert(note.profileURL);
            ++landed.answers;
        } else if (note.kind == Kind::reason) {
            try {
                store.setReconnectReason(note.reason, {note.profileURL});
            } catch (const LinkedInStoreUnsupported&) {
                // A store that cannot hold reasons leaves the ledger and the counts as they were,
                // and the remaining notes still run.
                continue;
            }
            // Recorded at once as agreed, so the next hello does not send the Mac's own reason
            // back.
            phoneDetail::setOrErase(work.reasons, note.profileURL,
                                    phoneDetail::cleanedReasonText(note.reason));
            ++landed.answers;
        } else if (note.kind == Kind::update) {
            LinkedInUpdateAsk ask;
            // A note without an update still writes an ask that holds just its time. It counts as
            // an answer but not under updates, which needs at least one choice.
            ask.askedAt = note.actedAt;
            if (note.update) ask = note.update->lawful();
            try {
                store.setUpdateAsk(ask, note.profileURL);
            } catch (const LinkedInStoreUnsupported&) {
                continue;
            }
            ++landed.answers;
            if (note.update && !ask.choices.empty()) ++landed.updates;
        }
    }

    if (delta.lines) store.mergeSavedLines(*delta.lines);

    for (const SyncLinkedInPlaces& edit : delta.places.value_or(std::vector<SyncLinkedInPlaces>{})) {
        try {
            store.setPlaces(edit.places, edit.profileURL);
        } catch (const LinkedInStoreUnsupported&) {
            continue;
        }
        phoneDetail::setOrErase(work.places, edit.profileURL, LinkedInPlaces::digest(edit.places));
        ++landed.places;
    }

    // Must come before settleStored, which falls back on the recorded state where the store
    // differs from the sent row; that state has to include what was just taken.
    work.settleTaken(delta.taken);
    // The store is read again only if a row or answer could have changed a state.
    if (!work.sent.empty() || !work.answered.empty()) work.settleStored(store.rows());

    // Comes after both settling steps, so an edit's digest has the last word. If the delta also
    // takes the phone's own tags for that row, the ledger ends with the edit's tags, as the store
    // does.
    for (const SyncLinkedInTags& edit : delta.tags.value_or(std::vector<SyncLinkedInTags>{})) {
        try {
            store.setTags(edit.tags, edit.profileURL);
        } catch (const LinkedInStoreUnsupported&) {
            continue;
        }
        phoneDetail::setOrErase(work.tags, edit.profileURL, phoneDetail::tagsText(edit.tags));
        ++landed.tags;
    }

    SyncLinkedInLedger& out = work.ledger;
    // The mark moves forward at the end, so an exception from the store earlier on returns no
    // ledger with the new mark.
    out.mark = delta.mark;
    out.reasons = phoneDetail::absentWhenEmpty(std::move(work.reasons));
    out.places = phoneDetail::absentWhenEmpty(std::move(work.places));
    out.applied = phoneDetail::absentWhenEmpty(std::move(work.applied));
    out.tags = phoneDetail::absentWhenEmpty(std::move(work.tags));
    return {std::move(out), landed};
}

ApplyResult applyResolvingOne(const SyncLinkedInDelta& delta, LinkedInStoring& store,
                              const std::optional<SyncLinkedInLedger>& ledger, const ResolveOne& resolve) {
    // Wraps the single result in a list of zero or one id, so apply counts a failed lookup as
    // unmatched. The reference to resolve is used during this call.
    return apply(delta, store, ledger, [&resolve](const std::vector<std::string>& keys) {
        std::vector<std::string> ids;
        if (auto id = resolve(keys)) ids.push_back(std::move(*id));
        return ids;
    });
}

}  // namespace plimsy::LinkedInPhoneSync
