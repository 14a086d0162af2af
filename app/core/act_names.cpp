#include "app/core/act_names.h"

#include <algorithm>
#include <array>

namespace plimsy::act_names {

namespace {

constexpr std::array<std::string_view, 81> names{
    // The Composer and crews.
    "compose.addPeople",
    "compose.app",
    "compose.confirm",
    "compose.done",
    "compose.keepDraft",
    "compose.own",
    "compose.recipients",
    "compose.removeMember",
    "compose.removeRow",
    "compose.skip",
    "compose.split",
    "compose.stop",
    "compose.together",
    "crews.add",
    "crews.compose",
    "crews.message",
    // What is handed to another application: a link of each scheme the desktop opens, a folder.
    "handoff.call",
    "handoff.compose",
    "handoff.facetime",
    "handoff.folder",
    "handoff.linkedIn",
    "handoff.mail",
    "handoff.message",
    "handoff.profile",
    "handoff.url",
    // A person's labels.
    "labels.bulkCity",
    "labels.bulkReason",
    "labels.bulkTag",
    "labels.city",
    "labels.context",
    "labels.crew",
    "labels.newCrew",
    "labels.tag",
    // The LinkedIn page and its round of answers.
    "linkedin.addToContacts",
    "linkedin.answer",
    "linkedin.applyAll",
    "linkedin.archive",
    "linkedin.confirmAll",
    "linkedin.import",
    "linkedin.places",
    "linkedin.reason",
    "linkedin.saveLine",
    "linkedin.tag",
    "linkedin.undoAuto",
    "linkedin.update",
    // Placing people in their rings.
    "placing.addType",
    "placing.dock",
    "placing.kind",
    "placing.mapPull",
    "placing.move",
    "placing.pull",
    "placing.removeType",
    "placing.ring",
    "placing.setPull",
    "placing.undo",
    "placing.write",
    // Reconnect's answers and edits.
    "reconnect.addToTopics",
    "reconnect.addTopics",
    "reconnect.addTry",
    "reconnect.answer",
    "reconnect.deleteTry",
    "reconnect.done",
    "reconnect.gap",
    "reconnect.markTried",
    "reconnect.moveTry",
    "reconnect.note",
    "reconnect.picker",
    "reconnect.remove",
    "reconnect.removeTopic",
    "reconnect.saw",
    "reconnect.snooze",
    "reconnect.undo",
    // Sending to the phone, pairing and Setup.
    "send.airDrop",
    "send.readThenSend",
    "setup.exportMetrics",
    "sync.code",
    "sync.openAtLogin",
    "sync.pair",
    "sync.pairAgain",
    "sync.readEverythingAgain",
    "sync.unpair",
};

}  // namespace

std::span<const std::string_view> all() {
    return names;
}

bool known(std::string_view act) {
    return std::find(names.begin(), names.end(), act) != names.end();
}

std::string_view handoffOf(std::string_view scheme) {
    if (scheme == "sms") return "handoff.message";
    if (scheme == "tel") return "handoff.call";
    if (scheme == "mailto") return "handoff.mail";
    if (scheme == "facetime") return "handoff.facetime";
    return {};
}

}  // namespace plimsy::act_names
