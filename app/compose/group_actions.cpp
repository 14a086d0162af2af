/*
 * Turns a group's key or source into a change of the Composer draft, a move to the compose page or
 * a group message. A key is parsed into a source, the source is looked up in the model's Composer
 * index, and the target found is what gets acted on; a failure at either step ends the call with
 * no effect. The notice belongs to the message action, while this class keeps whether it was
 * dismissed and how often a copy was made. Counters are raised before their signals go out, so a
 * binding that reads on the signal gets the new value.
 */
#include "app/compose/group_actions.h"

#include <QStringList>

#include "app/compose/compose_model.h"
#include "app/handoff/group_message_action.h"
#include "app/model/mac_model.h"

namespace plimsy {

GroupActions::GroupActions(MacModel* model, ComposeModel* composer, GroupMessageAction* messages,
                           QObject* parent)
    : QObject(parent), model_(model), composer_(composer), messages_(messages) {
    auto bump = [this] {
        ++revision_;
        Q_EMIT changed();
    };
    connect(model_, &MacModel::composeIndexChanged, this, bump);
    connect(composer_, &ComposeModel::sessionChanged, this, bump);
    // A null message action is allowed: the notice then stays empty and the serial stays at 0.
    if (messages_) {
        connect(messages_, &GroupMessageAction::noticeChanged, this, &GroupActions::noticeChanged);
        connect(messages_, &GroupMessageAction::finished, this, [this](GroupMessageAction::Outcome outcome) {
            if (outcome != GroupMessageAction::Outcome::copied) return;
            ++noticeSerial_;
            // A new copy cancels an earlier dismissal. Without this, a user who closed one notice
            // would not see the next.
            noticeDismissed_ = false;
            Q_EMIT noticeChanged();
        });
    }
}

std::optional<MacComposeSource> GroupActions::sourceFromKey(const QString& key) {
    const qsizetype colon = key.indexOf(QLatin1Char(':'));
    // Rejects a key with no colon (-1) and one with nothing before it (0). The split is at the
    // first colon, so "tag:a:b" gives the kind "tag" and the text "a:b".
    if (colon <= 0) return std::nullopt;
    const QString kind = key.left(colon);
    const QString rest = key.mid(colon + 1);
    if (kind == QLatin1String("crew")) return MacComposeSource::crew(rest.toStdString());
    if (kind == QLatin1String("tag")) return MacComposeSource::tag(rest.toStdString());
    if (kind == QLatin1String("chat")) {
        bool ok = false;
        const qlonglong id = rest.toLongLong(&ok);
        // "chat:12" gives chat 12, while "chat:" and "chat:x" fail the number parse and fall
        // through to no source. Crew and tag texts are taken as they are, even when empty.
        if (ok) return MacComposeSource::chat(id);
    }
    return std::nullopt;
}

// The inverse of sourceFromKey: a crew, tag or chat key made here parses back to the same kind and
// id. The two must change together.
QString GroupActions::key(const MacComposeSource& source) {
    switch (source.kind) {
        case MacComposeSource::Kind::crew:
            return QStringLiteral("crew:") + QString::fromStdString(source.text);
        case MacComposeSource::Kind::tag:
            return QStringLiteral("tag:") + QString::fromStdString(source.text);
        case MacComposeSource::Kind::chat:
            return QStringLiteral("chat:") + QString::number(source.chatID);
    }
    return {};
}

std::optional<MacComposeTarget> GroupActions::target(const MacComposeSource& source) const {
    const auto& index = model_->composeIndex();
    // No index yet and a group the index does not have both come back as no target, so callers
    // need just one check.
    return index ? index->target(source) : std::nullopt;
}

void GroupActions::compose(const MacComposeSource& source) {
    const auto found = target(source);
    if (!found) return;
    // The lambda refers to locals of this call, so it is valid only while compose is running.
    ComposeModel::instantAct({"crews.compose", key(source).toStdString()}, [&] {
        composer_->add(*found);
        model_->go(MacNav::Place{MacPage::compose, std::nullopt});
    });
}

void GroupActions::toggle(const MacComposeSource& source) {
    const auto found = target(source);
    if (!found) return;
    ComposeModel::instantAct({"crews.add", key(source).toStdString()}, [&] {
        composer_->editDraft([&found](MacComposeDraft& draft) { draft.toggle(*found); });
    });
}

bool GroupActions::isAdded(const MacComposeSource& source) const {
    for (const auto& row : composer_->draft().rows)
        if (row.kind.kind == MacComposeRow::Kind::Case::group && row.kind.source == source) return true;
    return false;
}

void GroupActions::prepare() {
    MacOrbitModel* orbit = model_->orbitModel();
    if (orbit->phase() == MacOrbitModel::Phase::loading && !orbit->loading()) orbit->reload();
    if (!model_->threadsScanned()) {
        if (model_->fda() == FullDiskAccess::State::granted) model_->scanGroupThreads();
        // Names are not read until the threads have been scanned, so a call that starts the scan
        // leaves them for a later call. Without full disk access the scan is not started either.
        return;
    }
    if (model_->localNames().byHandle.empty()) model_->loadContactNames();
}

bool GroupActions::isReady() const {
    const auto& index = model_->composeIndex();
    return index && !index->threads().empty() && !index->names().byHandle.empty();
}

bool GroupActions::openGroupMessage(const MacComposeTarget& found) {
    const auto addresses = found.addresses();
    // True means that the message action was started, not that a conversation opened; the result
    // comes later through its finished signal.
    if (addresses.empty() || !messages_) return false;
    QStringList list;
    for (const auto& address : addresses) list << QString::fromStdString(address);
    messages_->start(list);
    return true;
}

bool GroupActions::knows(const QString& key) const {
    const auto source = sourceFromKey(key);
    const auto& index = model_->composeIndex();
    return source && index && index->knows(*source);
}

bool GroupActions::canReach(const QString& key) const {
    const auto source = sourceFromKey(key);
    const auto& index = model_->composeIndex();
    return source && index && index->canReach(*source);
}

bool GroupActions::isAdded(const QString& key) const {
    const auto source = sourceFromKey(key);
    return source && isAdded(*source);
}

void GroupActions::compose(const QString& key) {
    if (const auto source = sourceFromKey(key)) compose(*source);
}

void GroupActions::toggle(const QString& key) {
    if (const auto source = sourceFromKey(key)) toggle(*source);
}

void GroupActions::message(const QString& key) {
    const auto source = sourceFromKey(key);
    if (!source) return;
    if (const auto found = target(*source)) openGroupMessage(*found);
}

QString GroupActions::notice() const {
    return messages_ && !noticeDismissed_ ? messages_->notice() : QString();
}

void GroupActions::dismissNotice() {
    // With nothing on show, the flag stays clear and no signal goes out, so repeated calls do not
    // make bindings read again.
    if (noticeDismissed_ || notice().isEmpty()) return;
    noticeDismissed_ = true;
    Q_EMIT noticeChanged();
}

}  // namespace plimsy
