#include "people/sync/standin_linkedin_sync.h"

#include "people/sync/sync_coding.h"

namespace plimsy {

using namespace synccoding;

namespace {

std::vector<StandInJsonRecord> asRecords(const Json& value) {
    return asArray(value, as<StandInJsonRecord>);
}

}  // namespace

void to_json(Json& json, const LinkedInSwitchStamp& stamp) {
    json = Json{{"on", stamp.on},
                {"at", json::wireDate(stamp.at)},
                {"by", stamp.by == LinkedInSwitchStamp::By::member ? "member" : "debug"}};
}

void from_json(const Json& json, LinkedInSwitchStamp& stamp) {
    LinkedInSwitchStamp out;
    out.on = requiredField(json, "on", asBool);
    out.at = requiredField(json, "at", asWireDate);
    const std::string& by = requiredField(json, "by", asString);
    if (by == "member") {
        out.by = LinkedInSwitchStamp::By::member;
    } else if (by == "debug") {
        out.by = LinkedInSwitchStamp::By::debug;
    } else {
        throw JsonError("json: unknown switch setter");
    }
    stamp = out;
}

void to_json(Json& json, const StandInJsonRecord& record) {
    json = parseBody(record.json);
}

void from_json(const Json& json, StandInJsonRecord& record) {
    record.json = json::encode(json);
}

void to_json(Json& json, const SyncLinkedInHello& hello) {
    json = Json{{"answers", array(hello.answers)}};
    putOptional(json, "mark", hello.mark);
    putOptional(json, "rows", hello.rows);
    putList(json, "notHeld", hello.notHeld);
    putList(json, "notes", hello.notes);
    putList(json, "lines", hello.lines);
    putList(json, "places", hello.places);
    putList(json, "applied", hello.applied);
    putList(json, "tags", hello.tags);
}

void from_json(const Json& json, SyncLinkedInHello& hello) {
    SyncLinkedInHello out;
    out.answers = requiredField(json, "answers", asRecords);
    out.mark = optionalField(json, "mark", asText);
    out.rows = optionalField(json, "rows", asInt64);
    out.notHeld = optionalField(json, "notHeld", asTexts);
    out.notes = optionalField(json, "notes", asRecords);
    out.lines = optionalField(json, "lines", asRecords);
    out.places = optionalField(json, "places", asRecords);
    out.applied = optionalField(json, "applied", asRecords);
    out.tags = optionalField(json, "tags", asRecords);
    hello = std::move(out);
}

void to_json(Json& json, const SyncLinkedInDelta& delta) {
    json = Json{{"mark", delta.mark},
                {"full", delta.full},
                {"rows", array(delta.rows)},
                {"answers", array(delta.answers)},
                {"taken", array(delta.taken)}};
    putList(json, "notes", delta.notes);
    putList(json, "lines", delta.lines);
    putList(json, "places", delta.places);
    putList(json, "tags", delta.tags);
}

void from_json(const Json& json, SyncLinkedInDelta& delta) {
    SyncLinkedInDelta out;
    out.mark = requiredField(json, "mark", asText);
    out.full = requiredField(json, "full", asBool);
    out.rows = requiredField(json, "rows", asRecords);
    out.answers = requiredField(json, "answers", asRecords);
    out.taken = requiredField(json, "taken", asTexts);
    out.notes = optionalField(json, "notes", asRecords);
    out.lines = optionalField(json, "lines", asRecords);
    out.places = optionalField(json, "places", asRecords);
    out.tags = optionalField(json, "tags", asRecords);
    delta = std::move(out);
}

}  // namespace plimsy
