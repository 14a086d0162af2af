/*
 * Gives the views their texts, either by looking a name up in one fixed table or by passing a
 * person's or group's name to a function that builds the sentence. The table is filled once from
 * several words namespaces and is only read after that. The object itself holds no state, so its
 * methods can be called in any order.
 */
#include "app/composeviews/compose_words.h"

#include <map>
#include <string>

#include "signals/compose/compose_copy.h"
#include "signals/grid/mac_tags_copy.h"
#include "signals/shell/mac_copy.h"
#include "signals/shell/mac_shell_copy.h"

namespace plimsy {

namespace {

// The keys are what the views pass to word(), so renaming one here without changing its callers
// leaves them with an empty text. Keys are case-sensitive and need not match the constant behind
// them: "crewsEmpty" and "crewsNone" take their texts from the crewsEmpty of two different
// namespaces.
const std::map<QString, std::string>& words() {
    // Built on the first call and kept until the program ends, which is why a reference can be
    // handed out. Were a key listed twice, the map would keep the first entry and drop the second
    // without a word.
    static const std::map<QString, std::string> table{
        {"title", MacComposeCopy::title},
        {"steps", MacComposeCopy::steps},
        {"search", MacComposeCopy::search},
        {"nothingFound", MacComposeCopy::nothingFound},
        {"add", MacComposeCopy::add},
        {"added", MacComposeCopy::added},
        {"addHelp", MacComposeCopy::addHelp},
        {"justSymbol", MacComposeCopy::justSymbol},
        {"togetherSymbol", MacComposeCopy::togetherSymbol},
        {"noNumberHere", MacComposeCopy::noNumberHere},
        {"composeStep", MacComposeCopy::composeStep},
        {"placeholder", MacComposeCopy::placeholder},
        {"nothingYet", MacComposeCopy::nothingYet},
        {"split", MacComposeCopy::split},
        {"removeRow", MacComposeCopy::removeRow},
        {"byMessages", MacComposeCopy::byMessages},
        {"byWhatsApp", MacComposeCopy::byWhatsApp},
        {"appMenuHelp", MacComposeCopy::appMenuHelp},
        {"see", MacComposeCopy::see},
        {"sendOrder", MacComposeCopy::sendOrder},
        {"opensInMessages", MacComposeCopy::opensInMessages},
        {"needsWords", MacComposeCopy::needsWords},
        // The desktop's key for the Command-Return of the words.
        {"shortcut", "Ctrl+\u23ce"},
        {"sheetLine", MacComposeCopy::sheetLine},
        {"skip", MacComposeCopy::skip},
        {"stop", MacComposeCopy::stop},
        {"pause", MacComposeCopy::pause},
        {"resume", MacComposeCopy::resume},
        {"didItSend", MacComposeCopy::didItSend},
        {"answerSent", MacComposeCopy::answerSent},
        {"answerNotSent", MacComposeCopy::answerNotSent},
        {"done", MacComposeCopy::done},
        {"keepDraft", MacComposeCopy::keepDraft},
        {"threadWho", MacCopy::threadWho},
        {"starred", MacCopy::starred},
        {"notStarred", MacCopy::notStarred},
        {"threadsPinsChanged", MacCopy::threadsPinsChanged},
        {"toComposer", MacShellCopy::toComposer},
        {"toComposerHelp", MacShellCopy::toComposerHelp},
        {"groupMessage", MacShellCopy::groupMessage},
        {"groupMessageHelp", MacShellCopy::groupMessageHelp},
        {"noOneToOpen", MacShellCopy::noOneToOpen},
        {"crewsTitle", MacShellCopy::crewsTitle()},
        {"messagesGroupChats", MacShellCopy::messagesGroupChats},
        {"crewsEmpty", MacShellCopy::crewsEmpty},
        {"crewsFind", MacShellCopy::crewsFind},
        {"crewOnPhone", MacShellCopy::crewOnPhone},
        {"plimsyCrews", std::string(MacTagsCopy::plimsyCrews)},
        {"crewsNone", std::string(MacTagsCopy::crewsEmpty)},
        {"crewsReadOnly", std::string(MacTagsCopy::crewsReadOnly)},
        {"crewsNeedUpdate", std::string(MacTagsCopy::crewsNeedUpdate)},
    };
    return table;
}

}  // namespace

QString ComposeWords::word(const QString& name) const {
    // Looked up with find() because the table is const and must not grow: an unknown name gives a
    // null QString, not an error.
    const auto found = words().find(name);
    return found == words().end() ? QString() : QString::fromStdString(found->second);
}

// The name goes to the words as UTF-8 and the sentence comes back the same way, so accents and
// emoji survive. It is used as given; the same holds for the three methods below.
QString ComposeWords::showMembers(const QString& name) const {
    return QString::fromStdString(MacComposeCopy::showMembers(name.toStdString()));
}

QString ComposeWords::hideMembers(const QString& name) const {
    return QString::fromStdString(MacComposeCopy::hideMembers(name.toStdString()));
}

QString ComposeWords::addJust(const QString& name) const {
    return QString::fromStdString(MacComposeCopy::addJust(name.toStdString()));
}

QString ComposeWords::addTogether(const QString& name) const {
    return QString::fromStdString(MacComposeCopy::addTogether(name.toStdString()));
}

// The flag is the present state and the label is what a press would do: title "T" gives "Unpin T"
// when pinned and "Pin T" when not.
QString ComposeWords::pin(const QString& title, bool pinned) const {
    return (pinned ? QStringLiteral("Unpin ") : QStringLiteral("Pin ")) + title;
}

}  // namespace plimsy
