/*
 * Flattens one person's row from the orbit page model into the strings, lists and flags a person
 * card draws, and sends the card's edits back to that page. The page, the row id and the group
 * actions are the inputs: a change to one of them, or a signal connected here, runs refresh, which
 * rebuilds the card from the page's placing. The edit methods write no card field themselves. They
 * go through the page's actOnPlacing or its labels, and new values reach the card with a later
 * refresh.
 */
#include "app/card/person_card_model.h"
#include "app/core/qt_name.h"

#include <QTextBoundaryFinder>
#include <QTimeZone>
#include <QVariantMap>

#include <algorithm>

#include "app/compose/group_actions.h"
#include "app/model/mac_model.h"
#include "app/orbit/layer_color.h"
#include "app/orbit/orbit_act_keys.h"
#include "app/orbit/orbit_page_model.h"
#include "people/model/context_line.h"
#include "signals/cards/mac_people_copy.h"
#include "signals/cards/mac_person_card.h"
#include "signals/cards/person_handoff.h"
#include "signals/compose/compose_index.h"
#include "signals/orbit-map/mac_orbit_map_copy.h"
#include "signals/placing/mac_card_edit.h"
#include "signals/shell/mac_shell_copy.h"

namespace plimsy {

namespace {

// A fixed word for the maps, apart from the title the user reads. With no default in the switch,
// compiler warnings can point out a kind added to the enum; the empty string answers a value
// outside the cases.
QString kindName(MacHandoff kind) {
    switch (kind) {
        case MacHandoff::call:
            return QStringLiteral("call");
        case MacHandoff::message:
            return QStringLiteral("message");
        case MacHandoff::email:
            return QStringLiteral("email");
        case MacHandoff::faceTime:
            return QStringLiteral("faceTime");
    }
    return {};
}

// No URL becomes the empty string, so the url entry of a map is a string in both cases.
QString link(const std::optional<Url>& url) {
    return url ? QtText::of(url->absoluteString()) : QString();
}

// One entry of a number's or address's menu.
QVariantMap menuItem(MacHandoff kind, const std::optional<Url>& url) {
    return QVariantMap{{"title", QtText::of(MacOrbitMapCopy::handoff(kind))}, {"url", link(url)}};
}

// An unset pull compares unequal to both values and so falls through to muted, like any other
// pull.
QString pullTone(std::optional<Pull> pull) {
    if (pull == Pull::leanIn) return QStringLiteral("lean");
    if (pull == Pull::letDrift) return QStringLiteral("drift");
    return QStringLiteral("muted");
}

}  // namespace

PersonCardModel::PersonCardModel(QObject* parent) : QObject(parent) {}

MacOrbitModel* PersonCardModel::pageObject() const {
    return page_.data();
}

void PersonCardModel::setPage(MacOrbitModel* page) {
    if (page == page_) return;
    // Cuts every connection from the old page to this card; left in place, the old page's signals
    // would go on running refresh for a page no longer shown.
    if (page_) disconnect(page_, nullptr, this, nullptr);
    page_ = page;
    if (page_) {
        connect(page_, &MacOrbitModel::placingChanged, this, &PersonCardModel::refresh);
        connect(page_, &MacOrbitModel::loaded, this, &PersonCardModel::refresh);
    }
    Q_EMIT pageChanged();
    refresh();
}

void PersonCardModel::setRowId(const QString& id) {
    if (id == rowId_) return;
    rowId_ = id;
    // Sent before refresh, so a directly connected handler still reads the previous person's
    // values; those of the new row are ready at changed.
    Q_EMIT rowIdChanged();
    refresh();
}

QString PersonCardModel::aheadRowId() const {
    // The emptiness test has to come first, as front() on an empty list is undefined.
    if (!page_ || page_->rows().empty()) return {};
    return QtText::of(page_->rows().front().id);
}

GroupActions* PersonCardModel::groupActions() const {
    return actions_.data();
}

void PersonCardModel::setGroupActions(GroupActions* actions) {
    if (actions == actions_) return;
    if (actions_) disconnect(actions_, nullptr, this, nullptr);
    actions_ = actions;
    // Group chat titles come from the Composer index behind these actions, so a change there has
    // to redraw the card.
    if (actions_) connect(actions_, &GroupActions::changed, this, &PersonCardModel::refresh);
    Q_EMIT groupActionsChanged();
    refresh();
}

// Counts characters as a reader sees them, not QChars. An e with a combining accent followed by an
// a is three QChars, but the finder stops at 2 and 3, giving 2. An empty line gives 0.
int PersonCardModel::visibleLength(const QString& line) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line);
    int count = 0;
    while (finder.toNextBoundary() != -1) ++count;
    return count;
}

// Fills every field in one pass and emits changed once at the end, so one signal covers the whole
// card. A new field must be set before that last emit.
void PersonCardModel::refresh() {
    const MacPersonRow* row = page_ ? page_->placing().row(rowId_.toStdString()) : nullptr;
    known_ = row != nullptr;
    keys_.clear();
    if (row)
        for (const std::string& key : row->keys) keys_ << QtText::of(key);
    // Without a row only known_ and keys_ are reset. The other fields keep their last values, so
    // they mean something only while known_ is true.
    if (!row) {
        Q_EMIT changed();
        return;
    }
    const MacPlacing& placing = page_->placing();
    const std::string id = row->id;
    MacPersonCard card(*row);
    const MacCityBook& book = page_->cityBook();

    // Head and facts.
    name_ = QtText::drawnName(card.name);
    firstName_ = QtText::drawnName(row->firstName);
    const std::string shownCity = book.label(card.city);
    city_ = QtText::drawnName(shownCity);
    // Emptiness is judged on the card's own city, not on the book's label for it. The line then
    // shows the "none" wording, while cityValues_ stays an empty list.
    cityLine_ = card.city.empty() ? QtText::of(MacPeopleCopy::none) : city_;
    cityValues_ = card.city.empty() ? QStringList() : QStringList{city_};
    // The company and the city each through the rule for outside words, then joined.
    MacPersonCard headCard = card;
    // The drawn forms go into a copy because subtitle() joins the fields of the card it is called
    // on; card itself stays as built from the row.
    headCard.company = DrawnName::of(card.company);
    headCard.city = DrawnName::of(shownCity);
    subtitle_ = QtText::of(headCard.subtitle());
    phoneOnly_ = row->source == MacPersonRow::Source::phoneOnly;
    // The first line sets the tint, so the order of the row's lines matters; a person with no
    // lines gets the fixed colour.
    faceTint_ = row->lines.empty() ? QColor(0xFF, 0x3E, 0xB5) : layerColor(row->lines.front().layer);
    // No recorded source leaves the help empty; a source other than iPhone gets the Mac wording.
    photoHelp_ = !row->details.photoFrom ? QString()
                 : *row->details.photoFrom == MacPhotoSource::iPhone
                     ? QtText::of(MacOrbitMapCopy::photoFromIPhone)
                     : QtText::of(MacOrbitMapCopy::photoFromMac);
    // Read once and used again for the group chats below, so all the times on the card are told
    // from the same moment and zone.
    const Date now = Date::now();
    const std::string zone = QTimeZone::systemTimeZoneId().toStdString();
    lastContact_ = QtText::of(
        MacPeopleCopy::lastWhen(card.lastDay, row->lastAt, now, zone).value_or(MacPeopleCopy::none));
    counts_ = QtText::of(MacOrbitMapCopy::counts(card.msgs90d, card.msgsTotal));
    whyLine_ = QtText::of(MacPeopleCopy::why(row->msgs90d));

    // Hand-offs.
    handoffs_.clear();
    // A kind without a URL stays in the list, with an empty url and on false; its help text is
    // chosen by that same flag.
    for (const auto& [kind, url] : MacPersonCard::handoffs(*row)) {
        handoffs_.append(
            QVariantMap{{"kind", kindName(kind)},
                        {"title", QtText::of(MacOrbitMapCopy::handoff(kind))},
                        {"url", link(url)},
                        {"on", url.has_value()},
                        {"help", QtText::of(MacOrbitMapCopy::handoffHelp(kind, url.has_value()))}});
    }

    // Type lines.
    lines_.clear();
    for (const MacLine& line : row->lines) {
        const bool placed = line.ring.has_value();
        // An unplaced line carries ring -1, a value setRing refuses. For pullCell the providers
        // layer is tested first, so such a line gives noPull even with a ring; another layer gives
        // pull once placed and pickARing before that.
        lines_.append(QVariantMap{
            {"layer", QtText::of(rawValue(line.layer))},
            {"word", QtText::of(plimsy::name(line.layer))},
            {"color", layerColor(line.layer)},
            {"ring", placed ? static_cast<int>(*line.ring) : -1},
            {"pull", QtText::of(MacPeopleCopy::pull(line.pull))},
            {"pullTone", pullTone(line.pull)},
            {"pullCell", line.layer == Layer::providers ? "noPull"
                         : placed                       ? "pull"
                                                        : "pickARing"},
            {"removeHelp", QtText::of(MacPeopleCopy::removed(line.layer, DrawnName::of(row->name)))},
            // The × in words: what pressing it does ("Remove Business"); its tip says what did.
            {"removeName", QStringLiteral("Remove ") + QtText::of(plimsy::name(line.layer))},
            {"accessible", name_ + QStringLiteral(" \u00b7 ") + QtText::of(plimsy::name(line.layer))},
            {"showsKind", line.layer == Layer::business && placed},
            {"kind", line.kind ? QtText::of(rawValue(*line.kind)) : QString()},
            {"kindLine", QtText::of(MacPeopleCopy::cardKindLine(line.kind))},
        });
    }
    missingTypes_.clear();
    // Raw values, not display words: addType reads its argument back through layerFromRaw.
    for (Layer layer : row->missingLayers()) missingTypes_.append(QtText::of(rawValue(layer)));

    // Labels.
    labelsEditable_ = !row->isUnplaced() || !placing.unplacedWhy(id);
    canEditLabels_ = placing.canEdit(id);
    tagChoices_.clear();
    // The tag entry and the hasTag question use the tag as held; only title goes through the
    // drawing rule.
    for (const std::string& tag : page_->labels()->tagChoices(id))
        tagChoices_.append(QVariantMap{
            {"tag", QtText::of(tag)}, {"title", QtText::drawnName(tag)}, {"on", placing.hasTag(id, tag)}});
    tags_.clear();
    for (const std::string& tag : card.tags) tags_.append(QtText::drawnName(tag));
    crews_.clear();
    for (const std::string& crew : card.crews) crews_.append(QtText::drawnName(crew));

    // Numbers and addresses, each with its menu.
    reach_.clear();
    for (const std::string& phone : row->details.phones) {
        QVariantList items;
        // Phones and addresses differ in their first kind and in the URL builder, so the two loops
        // stay apart. An entry with no URL is kept, with an empty url.
        for (MacHandoff kind : {MacHandoff::call, MacHandoff::message, MacHandoff::faceTime})
            items.append(menuItem(kind, Handoff::url(kind, phone)));
        reach_.append(QVariantMap{{"text", QtText::of(phone)}, {"items", items}});
    }
    for (const std::string& address : row->details.emails) {
        QVariantList items;
        for (MacHandoff kind : {MacHandoff::email, MacHandoff::message, MacHandoff::faceTime})
            items.append(menuItem(kind, Handoff::urlForEmail(kind, address)));
        reach_.append(QVariantMap{{"text", QtText::of(address)}, {"items", items}});
    }

    // Group chats: the Composer index's titles when the window has group actions.
    groups_.clear();
    // A borrowed pointer, used only within this pass. It is null when the actions, their model or
    // its index is absent, and the titles below are then made from the group alone.
    const MacComposeIndex* index = actions_ && actions_->model() && actions_->model()->composeIndex()
                                       ? actions_->model()->composeIndex().get()
                                       : nullptr;
    for (const MacPersonGroup& group : row->details.groups) {
        const std::string title = index ? index->cardTitle(group)
                                        : MacGroupChatNaming::cardTitle(group, nullptr, MacLocalNames{}, {});
        groups_.append(QVariantMap{
            {"id", QString::number(group.id)},
            {"key", QStringLiteral("chat:") + QString::number(group.id)},
            {"title", QtText::drawnName(title)},
            {"line", QtText::of(MacShellCopy::groupChatLine(group.members, group.lastAt, now, zone))},
        });
    }
    crewChoices_.clear();
    for (const MacCrewChoice& crew : placing.crewChoices()) {
        // Membership goes by id, so two crews with the same name are told apart.
        const bool member =
            std::find(row->crewIDs.begin(), row->crewIDs.end(), crew.id) != row->crewIDs.end();
        crewChoices_.append(QVariantMap{{"id", QtText::of(crew.id)},
                                        {"name", QtText::drawnName(crew.name)},
                                        {"member", member},
                                        {"smart", crew.smart}});
    }
    crewPairs_.clear();
    // Ids and names pair up by position, and the shorter list sets the end: three ids with two
    // names give pairs 0 and 1. The "crew:" prefix keeps these keys apart from the "chat:" ones,
    // even for equal ids.
    for (std::size_t i = 0; i < std::min(row->crewIDs.size(), row->crews.size()); ++i) {
        crewPairs_.append(QVariantMap{{"id", QtText::of(row->crewIDs[i])},
                                      {"key", QStringLiteral("crew:") + QtText::of(row->crewIDs[i])},
                                      {"name", QtText::drawnName(row->crews[i])}});
    }

    // Context.
    hasContext_ = row->context.has_value();
    context_ = hasContext_ ? QtText::of(*row->context) : QString();
    drawnContext_ = hasContext_ ? QtText::drawnName(*row->context) : QString();
    // Measured on the one-line drawn form in visible characters; a length of exactly longContext
    // already counts as long. hasContext_ is tested first, so an absent context is not
    // dereferenced.
    contextLong_ = hasContext_ && visibleLength(QtText::of(DrawnName::oneLine(*row->context))) >= longContext;
    contextEditable_ = placing.canEditContext(id);
    const std::optional<std::string> why = placing.contextWhy(id);
    contextWhy_ = why ? QtText::of(*why) : QString();
    contextTitle_ = QtText::of(ContextWords::label(DrawnName::of(row->firstName)));
    contextAsk_ = QtText::of(ContextWords::ask(DrawnName::of(row->firstName)));

    Q_EMIT changed();
}

// The number is an index into allRings, while refresh hands out the ring's enum value. The two
// agree only as long as allRings lists the rings in enum order from zero.
void PersonCardModel::setRing(const QString& layer, int ring) {
    const auto picked = layerFromRaw(layer.toStdString());
    // The negative test comes before the cast to an unsigned index. With n rings, 0 to n - 1 pass;
    // -1 and n are dropped without an act.
    if (!page_ || !picked || ring < 0 || ring >= static_cast<int>(allRings.size())) return;
    const MacCardEdit edit{MacCardEdit::SetRing{*picked, allRings[static_cast<std::size_t>(ring)]}};
    // The lambda captures by reference and edit is a local, so it has to run before actOnPlacing
    // returns. The other edits built this way rely on the same.
    page_->actOnPlacing(
        OrbitActKeys::ring(rowId_.toStdString(), *picked, allRings[static_cast<std::size_t>(ring)]),
        [&](MacPlacing& placing) { edit.apply(rowId_.toStdString(), placing); });
}

// The card sends only the layer, not a target pull; the step to the next one is left to the edit
// as it is applied to the placing.
void PersonCardModel::cyclePull(const QString& layer) {
    const auto picked = layerFromRaw(layer.toStdString());
    if (!page_ || !picked) return;
    const MacCardEdit edit{MacCardEdit::CyclePull{*picked}};
    page_->actOnPlacing(OrbitActKeys::line("placing.pull", rowId_.toStdString(), *picked),
                        [&](MacPlacing& placing) { edit.apply(rowId_.toStdString(), placing); });
}

// The key names the act, the person and the layer, so removing one type is a different act from
// removing another.
void PersonCardModel::removeLine(const QString& layer) {
    const auto picked = layerFromRaw(layer.toStdString());
    if (!page_ || !picked) return;
    const MacCardEdit edit{MacCardEdit::Remove{*picked}};
    page_->actOnPlacing(OrbitActKeys::line("placing.removeType", rowId_.toStdString(), *picked),
                        [&](MacPlacing& placing) { edit.apply(rowId_.toStdString(), placing); });
}

void PersonCardModel::addType(const QString& layer) {
    const auto picked = layerFromRaw(layer.toStdString());
    if (!page_ || !picked) return;
    const MacCardEdit edit{MacCardEdit::AddType{*picked}};
    page_->actOnPlacing(OrbitActKeys::line("placing.addType", rowId_.toStdString(), *picked),
                        [&](MacPlacing& placing) { edit.apply(rowId_.toStdString(), placing); });
}

void PersonCardModel::tapKind(const QString& kind) {
    const auto tapped = businessKindFromRaw(kind.toStdString());
    if (!page_ || !tapped) return;
    // The current kind is read afresh from the placing, not from the maps last drawn, since
    // kindTap decides from both the tapped and the current kind. With no row or no business line,
    // the current kind is passed as unset.
    const MacPersonRow* row = page_->placing().row(rowId_.toStdString());
    const std::optional<MacLine> business = row ? row->line(Layer::business) : std::nullopt;
    const MacCardEdit edit = MacCardEdit::kindTap(*tapped, business ? business->kind : std::nullopt);
    page_->actOnPlacing({"placing.kind", rowId_.toStdString()},
                        [&](MacPlacing& placing) { edit.apply(rowId_.toStdString(), placing); });
}

void PersonCardModel::toggleTag(const QString& tag) {
    // Tag edits go through the page's labels, which also supply the choices refresh lists, and not
    // through actOnPlacing here.
    if (page_) page_->labels()->toggleTag(rowId_, tag);
}

void PersonCardModel::addTag(const QString& typed) {
    if (page_) page_->labels()->addTag(rowId_, typed);
}

// The draft is handed over as typed, an empty one included; what it becomes is up to setContext.
void PersonCardModel::saveContext(const QString& draft) {
    if (!page_) return;
    page_->actOnPlacing({"labels.context", rowId_.toStdString()}, [&](MacPlacing& placing) {
        placing.setContext(rowId_.toStdString(), draft.toStdString());
    });
}

}  // namespace plimsy
