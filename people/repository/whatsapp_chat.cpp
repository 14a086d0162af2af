/*
 * Checks pasted invite links, orders saved chats and codes them as JSON. The JSON form carries the
 * link as plain text and does not run the link check.
 */
#include "people/repository/whatsapp_chat.h"

#include <algorithm>

#include "people/base/unicode.h"
#include "people/sync/record_form.h"

namespace plimsy {

std::optional<Url> WhatsAppChat::inviteLink(std::string_view pasted) {
    auto url = Url::parse(unicode::trimWhitespace(pasted));
    if (!url || !url->scheme() || !url->host()) return std::nullopt;
    if (unicode::lowercased(*url->scheme()) != "https") return std::nullopt;
    if (unicode::lowercased(*url->host()) != inviteHost) return std::nullopt;
    // A bare "/" has size 1 and is turned down, while "/a" has size 2 and passes; what follows the
    // slash is not examined.
    if (url->path().size() < 2) return std::nullopt;
    return url;
}

std::vector<WhatsAppChat> WhatsAppChat::ordered(std::vector<WhatsAppChat> chats) {
    std::sort(chats.begin(), chats.end(), [](const WhatsAppChat& a, const WhatsAppChat& b) {
        if (a.starred != b.starred) return a.starred;
        // Names that compare equal fall through to the id, which keeps the order repeatable
        // although std::sort is not stable.
        if (const int byName = unicode::localizedStandardCompare(a.name, b.name); byName != 0)
            return byName < 0;
        return unicode::compareNfc(a.id, b.id) < 0;
    });
    return chats;
}

namespace {
using namespace recordform;
const Form<WhatsAppChat> whatsAppChatForm{
    {"id", &WhatsAppChat::id, text},
    {"link", &WhatsAppChat::link, text},
    {"name", &WhatsAppChat::name, text},
    {"starred", &WhatsAppChat::starred, flag},
    {"createdAt", &WhatsAppChat::createdAt, wireDate},
};
}  // namespace

PLIMSY_RECORD_JSON(WhatsAppChat, whatsAppChatForm)

}  // namespace plimsy
