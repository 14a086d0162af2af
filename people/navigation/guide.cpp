/*
 * Holds two wordings of a step-by-step guide and works out from a set of facts how far someone has
 * come. Guide::progress copies one table, tests each step's goal against the facts and stores the
 * ids that pass. The GuideProgress methods then derive the next step, the level lines and the
 * offers from those ids, the table order and the number placed. Progress is a snapshot: changed
 * facts show only when it is built again. Table order matters, as it decides which step comes next
 * and what number a step has within its level.
 */
#include "people/navigation/guide.h"

#include <algorithm>

#include "people/navigation/nav_words.h"

namespace plimsy {
namespace {

using Kind = GuideDoneWhen::Kind;
using L = GuideLevel;
using ID = GuideStepID;

// Builds a step that opens with a question: question and youllSee are filled and why stays empty.
// The values go in by position and several neighbours are strings, so two swapped arguments would
// still compile and show up only as misplaced text.
GuideStep pqStep(ID id, L level, std::string question, std::string title, std::vector<std::string> how,
                 std::string youllSee, std::string bestOn, std::string button, std::string again,
                 GuideDoneWhen doneWhen) {
    return GuideStep{id,
                     level,
                     std::move(question),
                     std::move(title),
                     std::nullopt,
                     std::move(how),
                     std::move(youllSee),
                     std::move(bestOn),
                     std::move(button),
                     std::move(again),
                     doneWhen};
}

// The counterpart of pqStep: why is filled, while question and youllSee stay empty. The missing
// question is what makes GuideStep::text use the title as the headline.
GuideStep r2Step(ID id, L level, std::string title, std::string why, std::vector<std::string> how,
                 std::string bestOn, std::string button, std::string again, GuideDoneWhen doneWhen) {
    return GuideStep{id,
                     level,
                     std::nullopt,
                     std::move(title),
                     std::move(why),
                     std::move(how),
                     std::nullopt,
                     std::move(bestOn),
                     std::move(button),
                     std::move(again),
                     doneWhen};
}

std::vector<GuideStep> pqTable() {
    // Only the first aim is read from Guide::placeAims. The 100 and 300 in the text and the goal
    // of 30 are written out, so a change of aims touches those as well.
    const std::string firstAim = std::to_string(Guide::placeAims[0]);
    return {
        pqStep(ID::place, L::basic, "Which of my 2,000-5,000 phone contacts are my people?",
               "Place your people in orbit",
               {"Navigate to Place people and tap the map to place Family, Friend, Business in orbit.",
                "Tap the inner edge to lean in, outside to let drift.",
                "Tap Message to reach out, +Reconnect or +Tag/Exception as needed."},
               "Your orbit, with who's close. Place " + firstAim + " now \u00b7 then 100 \u00b7 then 300.",
               "iPhone tap to place, Mac with mouse.", "Place people", "Place more", {Kind::placed, 30}),
        pqStep(ID::reconnect, L::basic, "Which people have drifted away?", "Get prompted to reconnect.",
               {"Turn on Reconnect in Setup.", "Pick reminder cadence for each type and ring.",
                "When a card comes: Message, Call, or snooze."},
               "Your people to reconnect with", "iPhone \u00b7 2 min", "Turn on Reconnect", "Reconnect today",
               {Kind::reconnectOnAndActedOn}),
        pqStep(ID::composer, L::everyday, "How to send to 8 separately without 8 copy-pastes?",
               "Send one message to many",
               {"Open Composer, tap + People.",
                "Write once and populate the recipients as a DM or Group Message.",
                "Tap Send, then send each 1x1 Messages."},
               "8 personal texts in 2 minutes", "Mac or iPhone", "Open Composer", "Open Composer",
               {Kind::sentToMany, 3}),
        pqStep(ID::trip, L::everyday, "I'm visiting a city. Which of my people should I reach out to?",
               "Going somewhere?",
               {"Play \"Who's in L.A.?\" on Rounds to incrementally locate your people.",
                "Navigate to Plans to set city & dates; filter by type, ring and location.",
                "Write one message and send as single or group Messages."},
               "Everyone you tagged living there, in one plan", "iPhone", "Plan a trip", "Plan another trip",
               {Kind::planMade}),
        pqStep(ID::tags, L::everyday, "Who skis? Who loves live music?", "Tag people by interest or location",
               {"After turning on Tags, play the tag Round: tap a tag for each person who fits.",
                "Use a tag as a filter in People or Composer or the Crew builder (Power feature)"},
               "The right people for your outreach", "iPhone \u00b7 aim for 10 tagged", "Turn on Tags",
               "Tag more", {Kind::tagsOnAndTagged, 10}),
        pqStep(ID::crew, L::power, "Who do I text similar things to?", "Make a crew for memes and photos",
               {"Turn on Crews and build your own.",
                "Take our suggestion from your group chats, or set your own.",
                "Send to the crew or a subset in one or more messages in Composer."},
               "The big group to pare down or add to.", "Either iPhone or Mac", "Make a crew",
               "Make another crew", {Kind::crewUsedInSend}),
        pqStep(ID::addPerson, L::power, "I met a new friend. How do I keep them close?",
               "Add a contact with intention",
               {"+ Person to add their name, number, context.",
                "Place them in the right type, distance, and flag to lean into.", "Tap Share my card."},
               "New friend in your orbit, with you in their phone", "iPhone \u00b7 1 min", "+ Person",
               "+ Person", {Kind::addedWithCardSent}),
        pqStep(
            ID::introduce, L::connector, "How do I introduce people without 16 taps?",
            "Introduce people including their cards",
            {"Tap introduce in Composer or choose \"introduce to\" on one person card.",
             "Pick the recipient(s) of the introduction.", "Plimsy sends both cards in one text you write."},
            "One text, two cards, fewer taps", "iPhone", "Introduce", "Introduce again", {Kind::introSent}),
        pqStep(ID::linkedIn, L::connector,
               "How do I reclaim control of my people across LinkedIn and my phone?",
               "Match your LinkedIn and phone contacts",
               {"Open LinkedIn and request your archive in LinkedIn settings.",
                "When LinkedIn delivers it, upload it to the Plimsy app (all data stays on your Mac).",
                "Use the Mac app to reconnect, request their number, place into orbit."},
               "Who's in your phone, who should be, and who you've lost touch with", "Mac", "Open LinkedIn",
               "Open LinkedIn", {Kind::linkedInImported}),
    };
}

// Has the same ids, levels and goals as pqTable in the same order, except that there is no trip
// step. The same facts can therefore finish the everyday level here and leave it open there, where
// a plan must also have been made.
std::vector<GuideStep> r2Table() {
    const std::string firstAim = std::to_string(Guide::placeAims[0]);
    return {
        r2Step(ID::place, L::basic, "Place your people",
               "See who matters most at a glance, and how close each one is.",
               {"Open People and choose Place.",
                "For each person, tap a lane (Family, Friend, Business\u2026) and a ring.",
                "Tap inside the circle to lean in, outside to let drift."},
               "Aim for " + firstAim + " \u00b7 Mac or iPhone", "Place people", "Place more",
               {Kind::placed, 30}),
        r2Step(ID::reconnect, L::basic, "Get reminders to stay in touch",
               "Plimsy nudges you about a few people a day, so nobody drifts by accident.",
               {"Choose Turn on Reconnect.", "Pick how often to hear from each ring.",
                "When a reminder comes, write, call, or snooze it."},
               "Best on your iPhone \u00b7 about 2 minutes", "Turn on Reconnect", "Reconnect today",
               {Kind::reconnectOnAndActedOn}),
        r2Step(ID::composer, L::everyday, "Send one message to many",
               "The same words, photo or video to many people, each sent one by one.",
               {"Open Composer and tap + People.", "Write once; Plimsy puts each first name in.",
                "Tap Send, then send each one in Messages."},
               "Mac or iPhone \u00b7 about 3 minutes", "Open Composer", "Open Composer",
               {Kind::sentToMany, 3}),
        r2Step(ID::tags, L::everyday, "Tag people by interest or place",
               "Skiing, Denver, book club: find the right people for a plan or a trip.",
               {"Choose Turn on Tags.", "Play the tag round: tap a tag for each person who fits.",
                "Use a tag as a filter in People or Composer."},
               "Best on your iPhone \u00b7 aim for 10 tagged", "Turn on Tags", "Tag more",
               {Kind::tagsOnAndTagged, 10}),
        r2Step(ID::crew, L::power, "Make a crew",
               "The people you text about one thing, ready for a group text or one by one.",
               {"Open Crews and choose New crew.", "Pick the people (or take a suggestion).",
                "Send to the crew from Composer."},
               "Best on your Mac", "Make a crew", "Make another crew", {Kind::crewUsedInSend}),
        r2Step(ID::addPerson, L::power, "Add someone new",
               "Meet someone, and keep them: their card, their place, your card sent.",
               {"Tap + Person.", "Place them (lane and ring).", "Tap Share my card."},
               "Best on your iPhone \u00b7 1 minute", "+ Person", "+ Person", {Kind::addedWithCardSent}),
        r2Step(ID::introduce, L::connector, "Introduce people",
               "Introduce yourself, or two people who should know each other.",
               {"Open someone and choose Introduce.", "Pick who to introduce them to.",
                "Plimsy sends both cards in one tap."},
               "Best on your iPhone", "Introduce", "Introduce again", {Kind::introSent}),
        r2Step(ID::linkedIn, L::connector, "Bring in your LinkedIn",
               "Who's in your phone, who should be, and who you've gone quiet on.",
               {"Choose Turn on LinkedIn.", "Request your archive from LinkedIn (about 24 hours).",
                "Drop the .zip on the LinkedIn tab in Plimsy for Mac."},
               "Best on your Mac", "Turn on LinkedIn", "Open LinkedIn", {Kind::linkedInImported}),
    };
}

}  // namespace

// The Mac form only puts "Level " in front. GuideProgress::homeLine asks for that form on every
// device.
std::string tabTitle(GuideLevel level, NavDevice device) {
    std::string title = letter(level) + " \u00b7 " + name(level);
    return device == NavDevice::mac ? "Level " + title : title;
}

// These strings are the keys that guideStepIDFromRawValue reads back, so changing one means that
// text produced earlier no longer finds its step. The switch has no default, which lets a compiler
// warn when a new id is not handled.
std::string rawValue(GuideStepID id) {
    switch (id) {
        case ID::place:
            return "place";
        case ID::reconnect:
            return "reconnect";
        case ID::composer:
            return "composer";
        case ID::trip:
            return "trip";
        case ID::tags:
            return "tags";
        case ID::crew:
            return "crew";
        case ID::addPerson:
            return "addPerson";
        case ID::introduce:
            return "introduce";
        case ID::linkedIn:
            return "linkedIn";
    }
    return {};
}

// Tries each id's own rawValue, so there is no second table to keep in step. A new id is found
// only once it is in allGuideStepIDs. The match is exact: "addperson" does not find addPerson.
std::optional<GuideStepID> guideStepIDFromRawValue(const std::string& raw) {
    for (auto id : allGuideStepIDs)
        if (rawValue(id) == raw) return id;
    return std::nullopt;
}

// The door depends on the id alone, so a finished step, whose button shows its "again" label,
// leads to the same door as an unfinished one.
NavDoor stepDoor(GuideStepID id) {
    switch (id) {
        case ID::place:
            return doors::PlacePeople{};
        case ID::reconnect:
            return doors::TurnOn{NavFeature::reconnect};
        case ID::composer:
            return doors::Tab{NavTab::composer};
        case ID::trip:
            return doors::PlanATrip{};
        case ID::tags:
            return doors::TurnOn{NavFeature::tags};
        case ID::crew:
            return doors::NewCrew{};
        case ID::addPerson:
            return doors::AddPerson{};
        case ID::introduce:
            return doors::Introduce{};
        case ID::linkedIn:
            return doors::TurnOnLinkedIn{};
    }
    // Reached only by a value outside the listed ids; a door must be returned, and there is no
    // empty one to give.
    return doors::PlacePeople{};
}

// Only placed, sentToMany and tagsOnAndTagged compare with count; the other kinds ignore it and
// want one event or a flag, which is why their table rows give no number. The limits are
// inclusive: a goal of 30 placed is met at 30, not at 29.
bool GuideDoneWhen::isMet(const GuideFacts& f) const {
    switch (kind) {
        case Kind::placed:
            return f.placed >= count;
        case Kind::reconnectOnAndActedOn:
            // Both halves are needed, so switching Reconnect off makes the step undone again in
            // the next progress built, however many reminders were acted on. Tags work the same
            // way below.
            return f.reconnectOn && f.remindersActedOn >= 1;
        case Kind::sentToMany:
            return f.mostPeopleInOneSend >= count;
        case Kind::tagsOnAndTagged:
            return f.tagsOn && f.tagged >= count;
        case Kind::crewUsedInSend:
            return f.crewSends >= 1;
        case Kind::addedWithCardSent:
            return f.addedWithCardSent >= 1;
        case Kind::introSent:
            return f.introsSent >= 1;
        case Kind::linkedInImported:
            return f.linkedInImported;
        case Kind::planMade:
            return f.plansMade >= 1;
    }
    return false;
}

// Gives each role as a list of lines, so a role with one text, many or none can be handled alike;
// an empty list means the step has nothing to say there.
std::vector<std::string> GuideStep::text(GuideTextRole role) const {
    auto one = [](const std::optional<std::string>& t) {
        return t ? std::vector<std::string>{*t} : std::vector<std::string>{};
    };
    switch (role) {
        case GuideTextRole::headline:
            return {question.value_or(title)};
        case GuideTextRole::verb:
            // The title is given here only when a question has taken the headline, so it never
            // appears under both roles. The pq place step has its question as headline and "Place
            // your people in orbit" as verb; the r2 one has "Place your people" as headline and no
            // verb.
            return question ? std::vector<std::string>{title} : std::vector<std::string>{};
        case GuideTextRole::why:
            return one(why);
        case GuideTextRole::how:
            return how;
        case GuideTextRole::youllSee:
            return one(youllSee);
        case GuideTextRole::bestOn:
            return {bestOn};
    }
    return {};
}

// Copies the matching steps in table order, which homeLine relies on when it numbers them.
std::vector<GuideStep> GuideProgress::stepsIn(GuideLevel level) const {
    std::vector<GuideStep> inLevel;
    for (const auto& step : steps)
        if (step.level == level) inLevel.push_back(step);
    return inLevel;
}

// Steps of other levels pass the test unseen, so only this level's steps can fail it. A level with
// no steps at all counts as done. With composer and tags done but no plan made, everyday is
// unfinished in the pq words and finished in the r2 words.
bool GuideProgress::isDone(GuideLevel level) const {
    return std::all_of(steps.begin(), steps.end(),
                       [&](const GuideStep& s) { return s.level != level || isDone(s.id); });
}

// Takes the first unfinished step in table order, not the one after the last finished: with place
// and composer done, the answer is reconnect.
std::optional<GuideStep> GuideProgress::next() const {
    for (const auto& step : steps)
        if (!isDone(step.id)) return step;
    return std::nullopt;
}

// The reference points into the step passed in, so that step must outlive it. Binding the result
// for a temporary, such as the step inside the optional that next() returns, would leave it
// dangling.
const std::string& GuideProgress::button(const GuideStep& step) const {
    return isDone(step.id) ? step.again : step.button;
}

// Gives nothing until one step of the level is done, so an untouched level shows no "0 of" line.
// With only composer done in the pq words, everyday passes 1 and 3 to NavWords.
std::optional<std::string> GuideProgress::levelLine(GuideLevel level) const {
    auto inLevel = stepsIn(level);
    auto doneCount =
        std::count_if(inLevel.begin(), inLevel.end(), [&](const GuideStep& s) { return isDone(s.id); });
    if (doneCount == 0) return std::nullopt;
    return NavWords::levelProgress(static_cast<int>(doneCount), static_cast<int>(inLevel.size()));
}

std::optional<std::string> GuideProgress::homeLine() const {
    auto step = next();
    if (!step) return std::nullopt;
    auto inLevel = stepsIn(step->level);
    // The search cannot fail, because next() took the step from the same list that stepsIn
    // filters. The 1 turns the zero-based index into a step number. It is the step's place, not a
    // tally: in the pq words, with basic done and composer open, the line says step 1 of 3 even if
    // trip and tags are done.
    auto position =
        std::find_if(inLevel.begin(), inLevel.end(), [&](const GuideStep& s) { return s.id == step->id; }) -
        inLevel.begin() + 1;
    return tabTitle(step->level, NavDevice::mac) + " \u00b7 step " + std::to_string(position) + " of " +
           std::to_string(inLevel.size());
}

std::string GuideProgress::placeRung() const {
    return NavWords::placeRung(placed);
}

// Offers the next placing aim only when the matching level is finished. If the aims were 30, 100
// and 300, 45 placed would offer 100 once everyday is done, and 150 would offer 300 once power is
// done; 29 or 300 would offer nothing.
std::optional<std::string> GuideProgress::placeMoreOffer() const {
    const auto& aims = Guide::placeAims;
    // The first test leaves the first aim to the place step itself; the second stops once the last
    // aim is reached. Both need the aims in ascending order.
    if (placed < aims[0] || placed >= aims[2]) return std::nullopt;
    const bool belowSecond = placed < aims[1];
    const GuideLevel level = belowSecond ? GuideLevel::everyday : GuideLevel::power;
    const int aim = belowSecond ? aims[1] : aims[2];
    if (!isDone(level)) return std::nullopt;
    return NavWords::placeMore(placed, aim);
}

// Nothing is offered before basic is complete. After that the earliest unfinished level wins, so
// finishing power first still offers everyday, and nothing is left to offer when all are done.
std::optional<GuideLevel> GuideProgress::levelReadyOffer() const {
    if (!isDone(GuideLevel::basic)) return std::nullopt;
    for (auto level : {GuideLevel::everyday, GuideLevel::power, GuideLevel::connector})
        if (!isDone(level)) return level;
    return std::nullopt;
}

namespace Guide {

// GuideProgress::placeMoreOffer holds the same pairing of everyday and power with the second and
// third aims, so the two must change together. Connector has no aim.
std::optional<int> aim(GuideLevel level) {
    switch (level) {
        case GuideLevel::basic:
            return placeAims[0];
        case GuideLevel::everyday:
            return placeAims[1];
        case GuideLevel::power:
            return placeAims[2];
        case GuideLevel::connector:
            return std::nullopt;
    }
    return std::nullopt;
}

// The comparison is strict, so reaching an aim exactly moves on to the one after it, and reaching
// the last gives nothing. The first larger aim is the nearest only while placeAims ascends.
std::optional<int> nextAim(int placed) {
    for (int aim : placeAims)
        if (aim > placed) return aim;
    return std::nullopt;
}

// Both tables are built on the first call, whichever words are asked for, and initialising static
// locals is thread-safe. They last until the program exits, so callers may keep the reference.
const std::vector<GuideStep>& steps(Words words) {
    static const std::vector<GuideStep> pq = pqTable();
    static const std::vector<GuideStep> r2 = r2Table();
    return words == Words::pq ? pq : r2;
}

GuideProgress progress(const GuideFacts& facts, Words words) {
    // The steps are copied and the set of done ids starts empty. placed is kept beside them
    // because the placing texts and offers need the number itself, not just whether the place step
    // is done.
    GuideProgress result{steps(words), {}, facts.placed};
    for (const auto& step : result.steps)
        if (step.doneWhen.isMet(facts)) result.done.insert(step.id);
    return result;
}

}  // namespace Guide

}  // namespace plimsy
