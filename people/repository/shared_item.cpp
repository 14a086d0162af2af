/*
 * Maps payload kinds to their fixed names and back, and shared items to and from JSON through one
 * field table.
 */
#include "people/repository/shared_item.h"

#include "people/sync/record_form.h"

namespace plimsy {

std::string_view rawValue(PayloadKind kind) {
    switch (kind) {
        case PayloadKind::photo:
            return "photo";
        case PayloadKind::link:
            return "link";
        case PayloadKind::text:
            return "text";
        case PayloadKind::message:
            return "message";
        case PayloadKind::video:
            return "video";
    }
    // Reached only by a value outside the enumerators, since each of those returns above.
    return "photo";
}

// Whole names are compared with case kept, so "link" gives a kind and "Link" gives nothing. A new
// kind must be in allPayloadKinds as well as in rawValue to be found here.
std::optional<PayloadKind> payloadKindFromRaw(std::string_view raw) {
    for (PayloadKind kind : allPayloadKinds)
        if (rawValue(kind) == raw) return kind;
    return std::nullopt;
}

namespace {

using namespace recordform;

const Form<SharedItemSummary> itemForm{
    {"kind", &SharedItemSummary::kind, enumeration<allPayloadKinds>},
    {"title", &SharedItemSummary::title, text},
    {"subtitle", &SharedItemSummary::subtitle, text},
    {"thumbnail", &SharedItemSummary::thumbnail, base64},
    {"date", &SharedItemSummary::date, wireDate},
    {"link", &SharedItemSummary::link, text},
    {"duration", &SharedItemSummary::duration, real},
};

}  // namespace

void to_json(Json& json, PayloadKind kind) {
    enumeration<allPayloadKinds>.write(json, kind);
}

void from_json(const Json& json, PayloadKind& kind) {
    kind = enumeration<allPayloadKinds>.read(json);
}

void to_json(Json& json, const SharedItemSummary& item) {
    itemForm.write(json, item);
}

void from_json(const Json& json, SharedItemSummary& item) {
    // Assigning a whole new item keeps optional values the target held before from surviving the
    // read.
    item = itemForm.read(json);
}

}  // namespace plimsy
