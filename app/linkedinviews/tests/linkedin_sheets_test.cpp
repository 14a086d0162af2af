// The LinkedIn review sheets over the real page model and engine, in an offscreen window: the
// tiny sample export imported into a scratch state folder, the sample's phone people as the
// orbit's rows, and a door that records what would leave the Mac. Each state worth seeing is
// also written as a picture.
#include <gtest/gtest.h>

#include <QAccessible>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

#include "app/linkedinviews/linkedin_link_view.h"
#include "app/linkedinviews/linkedin_person_view.h"
#include "app/linkedinviews/linkedin_placer_view.h"
#include "app/linkedinviews/linkedin_reach_out_view.h"
#include "app/linkedinviews/linkedin_reason_view.h"
#include "app/linkedinviews/linkedin_round_view.h"
#include "app/linkedinviews/linkedin_sheets_view.h"
#include "app/orbit/orbit_page_model.h"
#include "app/tests/app_test_support.h"
#include "people/base/atomic_file.h"
#include "signals/linkedin-page/linkedin_reach_words.h"
#include "signals/linkedin-page/linkedin_row_words.h"
#include "signals/linkedin/linkedin_mac_store.h"
#include "tools/sample-source/linkedin_export.h"
#include "tools/testsupport/quick_host.h"
#include "tools/testsupport/test_support.h"
#include "tools/testsupport/window_thread_watch.h"

namespace plimsy::testing {
namespace linkedin_sheets_test {

namespace fs = std::filesystem;
using Kind = SyncLinkedInAnswer::Kind;

// Records what the page hands to other applications; Chrome with two profiles.
class FakeDoor : public LinkedInOutbound {
public:
    std::vector<std::string> copied, opened;
    std::vector<std::pair<std::string, std::optional<std::string>>> inChrome;
    std::optional<ChromeInstall> chrome;

    void copy(const std::string& text) override { copied.push_back(text); }
    bool open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    bool openInChrome(const std::string& url, const std::optional<std::string>& profile) override {
        inChrome.emplace_back(url, profile);
        return true;
    }
    std::optional<ChromeInstall> findChrome() override { return chrome; }
    bool openInContacts(const fs::path&) override { return true; }
};

// The sample's phone people as orbit rows; the first half placed among friends.
std::vector<MacPersonRow> orbitRows(const SampleLinkedInExport& sample) {
    std::vector<MacPersonRow> rows;
    for (std::size_t index = 0; index < sample.phonePeople.size(); ++index) {
        const auto& person = sample.phonePeople[index];
        MacPersonRow::Made made;
        made.id = person.id;
        made.keys = person.keys;
        made.name = person.name;
        made.company = person.company;
        if (index % 2 == 0) made.lines = {MacLine(Layer::business, Ring::third)};
        MacPersonRow row(made);
        row.details.emails = person.emails;
        row.details.phones = person.phones;
        row.onIPhone = true;
        rows.push_back(std::move(row));
    }
    // Namesakes at another company of a few connections the phone does not hold, so the round
    // has likely matches to ask about.
    int namesakes = 0;
    for (const auto& connection : sample.connections) {
        if (connection.phonePerson >= 0 || namesakes == 6) continue;
        char key[17];
        std::snprintf(key, sizeof key, "%016x", 0xabc000 + namesakes++);
        MacPersonRow::Made made;
        made.id = key;
        made.keys = {key};
        made.name = connection.firstName + " " + connection.lastName;
        made.company = "Elsewhere Co";
        MacPersonRow row(made);
        row.onIPhone = true;
        rows.push_back(std::move(row));
    }
    return rows;
}

// The imported tiny export with the orbit's people known to the page model. Made once: the
// import is the slow part; each test works on its own page model over a copy of the state.
struct World {
    ScratchDir dir;
    fs::path file = dir / "downloads" / "Basic_LinkedInDataExport.zip";
    SampleLinkedInExport sample =
        writeLinkedInExport(file, SampleSourceOptions::tiny(), SampleLinkedInOptions::tiny());
    std::vector<MacPersonRow> rows = orbitRows(sample);
};

World& sharedWorld() {
    static World world;
    return world;
}

class Page {
public:
    ScratchDir dir;
    std::shared_ptr<FakeDoor> door = std::make_shared<FakeDoor>();
    std::shared_ptr<AppSettings> settings = memorySettings();
    bool paired = true;
    std::unique_ptr<MacOrbitModel> orbit;
    std::unique_ptr<LinkedInMacModel> model;
    std::unique_ptr<LinkedInSheetsView> sheets;

    explicit Page(double scale = 1.0) {
        World& world = sharedWorld();
        const fs::path userData = dir / "chrome";
        writeFileAtomically(
            userData / "Local State",
            R"({"profile":{"info_cache":{"Default":{"name":"Personal"},"Profile 1":{"name":"Work"}}}})");
        door->chrome = ChromeInstall{"google-chrome.desktop", userData};
        orbit = std::make_unique<MacOrbitModel>([rows = world.rows] {
            MacOrbitLoad load;
            load.people = rows;
            return load;
        });
        orbit->reload();
        EXPECT_TRUE(waitUntil([&] { return orbit->ready(); }));
        model = std::make_unique<LinkedInMacModel>(LinkedInMacModel::Environment{
            dir / "state", dir / "work", settings, door, {}, dir / "cache" / "AddToContacts"});
        model->orbitModel = [this] { return orbit.get(); };
        model->isPaired = [this] { return paired; };
        settle();
        model->importArchive(world.file);
        EXPECT_TRUE(waitUntil([&] { return !model->step().has_value(); }));
        model->refreshPeople();
        settle();
        model->rebuildMatchUpdate();
        settle();
        sheets = std::make_unique<LinkedInSheetsView>(model.get());

        host_ = std::make_unique<QuickHost>(QuickScene{
            .modules = {QStringLiteral("PlimsyLinkedInViews")},
            .body = QStringLiteral("  Rectangle { anchors.fill: parent; color: Color.bg }\n"
                                   "  LinkedInReviewSheets { objectName: \"sheetsHost\"; anchors.fill: "
                                   "parent; sheets: host.sheets }"),
            .properties = {{QStringLiteral("sheets"), QVariant::fromValue<QObject*>(sheets.get())}},
            .size = {1100, 860},
            .scale = scale,
            .visibleOnly = true});
    }
    ~Page() {
        host_.reset();
        sheets.reset();
        if (model) model->waitForWork();
    }

    void settle() {
        for (int i = 0; i < 4; ++i) {
            model->waitForWork();
            QCoreApplication::processEvents();
        }
    }
    // Waits for the window's next drawn frame (after the model's work has settled).
    void waitForFrame() { host_->settle(); }
    QQuickWindow& window() { return host_->window(); }
    QQuickItem* find(const QString& id) const { return host_->find(id); }
    bool shows(const QString& id) const {
        auto* item = find(id);
        return item && item->width() > 0 && item->height() > 0;
    }
    void click(const QString& id) { host_->click(id); }
    void key(int key, Qt::KeyboardModifiers modifiers = {}) { host_->key(key, modifiers); }
    void shoot(const QString& name) { host_->shoot(name); }
    // Takes the sheets out of the window, as the window does with a page kept while another
    // shows, or puts them back.
    void placeSheets(bool inWindow) {
        if (!sheetsHost_) {
            sheetsHost_ = host_->find(QStringLiteral("sheetsHost"));
            if (sheetsHost_) hostParent_ = sheetsHost_->parentItem();
        }
        ASSERT_TRUE(sheetsHost_ && hostParent_);
        sheetsHost_->setParentItem(inWindow ? hostParent_.data() : nullptr);
    }

    // The listed row of a connection in the given phone state.
    std::optional<LinkedInListRow> rowIn(LinkedInInPhone state) const {
        for (const auto& row : model->snapshot().rows)
            if (row.inPhoneState() == state) return row;
        return std::nullopt;
    }
    std::vector<SyncLinkedInAnswer> queued() {
        settle();
        std::vector<SyncLinkedInAnswer> answers;
        for (auto& [id, answer] : model->macStore().queuedAnswers(0)) answers.push_back(answer);
        return answers;
    }

private:
    std::unique_ptr<QuickHost> host_;
    QPointer<QQuickItem> sheetsHost_;
    QPointer<QQuickItem> hostParent_;
};

// The fields a sheet could touch, to see that closing one changes only its own.
struct Fields {
    bool legend, round, reason, confirmAll;
    std::optional<std::string> reachOut, person, linking, card, toast;
    bool confirmTicked;
    LinkedInListFilter filter;
    LinkedInSelection selection;
    LinkedInReasonTarget reasonTarget;
    std::optional<std::string> placing;
    bool operator==(const Fields&) const = default;

    static Fields of(const LinkedInMacModel& model) {
        return {model.legendShown(),
                model.roundShown(),
                model.reasonShown(),
                model.confirmAllShown(),
                model.reachOut() ? std::optional<std::string>(model.reachOut()->row.id()) : std::nullopt,
                model.personSheet() ? std::optional<std::string>(model.personSheet()->id()) : std::nullopt,
                model.linking() ? std::optional<std::string>(model.linking()->id()) : std::nullopt,
                model.card(),
                model.toast(),
                model.confirmTicked().has_value(),
                model.filter(),
                model.selection(),
                model.reasonTarget(),
                model.linkedInPlacing()};
    }
};

// Match cards, each a row of its own: the queue's, then, as the tiny export waits on few likely
// matches, other rows asked as if they were (those tied to a phone card first).
std::vector<LinkedInMatchUpdateCard> matchCards(const LinkedInMacModel& model, std::size_t count) {
    std::vector<LinkedInMatchUpdateCard> cards;
    std::set<std::string> taken;
    for (const auto& card : model.matchUpdate())
        if (card.kind == LinkedInMatchUpdateCard::Kind::match && cards.size() < count &&
            taken.insert(card.id()).second)
            cards.push_back(card);
    for (bool tied : {true, false})
        for (const auto& row : model.snapshot().rows) {
            if (cards.size() == count) break;
            if (tied == row.record.matchKeys.empty() || !taken.insert(row.id()).second) continue;
            cards.push_back({row, LinkedInMatchUpdateCard::Kind::match,
                             LinkedInMacUpdate::fields(row.row(), "Elsewhere Inc")});
        }
    return cards;
}

std::string arrow(std::string_view glyph) {
    return std::string(glyph);
}

TEST(LinkedInSheets, FiveCardsByKeyboardLeaveExactlyTheirAnswers) {
    Page page;
    auto cards = matchCards(*page.model, 5);
    ASSERT_EQ(cards.size(), 5u);
    page.model->setMatchUpdate(cards);
    ASSERT_TRUE(page.queued().empty());
    page.model->openMatchUpdateRound();
    LinkedInRoundView* round = page.sheets->roundView();
    ASSERT_TRUE(round);
    page.waitForFrame();
    EXPECT_TRUE(page.shows("mac.linkedin.round"));
    EXPECT_EQ(round->progress(), "1 of 5");
    // Keys come faster than the page model's reloads: nothing is let land in between.
    const auto key = [&](const std::string& characters, bool shift = false, bool typing = false) {
        return round->handleKey(QString::fromStdString(characters), shift, false, false, false, typing);
    };
    const auto allFields = [](const LinkedInMatchUpdateCard& card) {
        std::set<std::string> all;
        for (const auto& field : card.fields) all.insert(field.id());
        return all;
    };

    // Y: same person with every offered change.
    EXPECT_TRUE(key("y"));
    EXPECT_EQ(round->progress(), "2 of 5");
    // Shift+Up: same person, the update skipped.
    EXPECT_TRUE(key(arrow(LinkedInRoundArrows::up), true));
    EXPECT_EQ(round->progress(), "3 of 5");
    // N: not them; the panel opens on the rejected row and the round's keys stand aside.
    EXPECT_TRUE(key("n"));
    ASSERT_TRUE(round->saidNo());
    EXPECT_EQ(round->saidNo()->id(), cards[2].id());
    EXPECT_EQ(round->progress(), "3 of 4");
    round->openSearch();
    EXPECT_TRUE(round->linking());
    EXPECT_FALSE(key("y", false, true));  // typed into the search field
    EXPECT_FALSE(key("y"));               // the panel is open
    const LinkedInPhonePerson chosen = page.model->people().back();
    round->setQuery(QString::fromStdString(chosen.name));
    ASSERT_FALSE(round->found().isEmpty());
    round->linkTo(QString::fromStdString(chosen.id));
    EXPECT_FALSE(round->saidNo());
    EXPECT_EQ(round->progress(), "4 of 5");
    // ?: skipped, nothing answered.
    EXPECT_TRUE(key("?"));
    EXPECT_EQ(round->progress(), "5 of 5");
    // R, a picked reason, then Y.
    EXPECT_TRUE(key("r"));
    EXPECT_TRUE(round->reconnectOn());
    round->chooseReason("Denver conference");
    EXPECT_TRUE(key("Y"));
    EXPECT_FALSE(round->hasCard());
    EXPECT_FALSE(key("y"));  // nothing left: every key reaches the window

    // The queue: the answers in order, with their keys and the reason.
    struct Want {
        Kind kind;
        std::string url;
        std::optional<std::vector<std::string>> keys;
    };
    std::vector<Want> want;
    want.push_back({Kind::samePerson, cards[0].id(), cards[0].row.record.matchKeys});
    if (!cards[0].fields.empty()) want.push_back({Kind::update, cards[0].id(), std::nullopt});
    want.push_back({Kind::samePerson, cards[1].id(), cards[1].row.record.matchKeys});
    if (!cards[1].fields.empty()) want.push_back({Kind::update, cards[1].id(), std::nullopt});
    want.push_back({Kind::notThem, cards[2].id(), cards[2].row.record.matchKeys});
    want.push_back({Kind::linkTo, cards[2].id(), chosen.keys});
    want.push_back({Kind::reason, cards[4].id(), std::nullopt});
    want.push_back({Kind::samePerson, cards[4].id(), cards[4].row.record.matchKeys});
    if (!cards[4].fields.empty()) want.push_back({Kind::update, cards[4].id(), std::nullopt});
    const auto answers = page.queued();
    ASSERT_EQ(answers.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(answers[i].kind, want[i].kind);
        EXPECT_EQ(answers[i].profileURL, want[i].url);
        if (want[i].kind != Kind::update && want[i].kind != Kind::reason) {
            EXPECT_EQ(answers[i].keys, want[i].keys);
        }
    }
    for (const auto& answer : answers) {
        if (answer.kind == Kind::reason) {
            EXPECT_EQ(answer.reason, "Denver conference");
        }
        if (answer.kind != Kind::update) continue;
        ASSERT_TRUE(answer.update);
        // The first card sent every change; the second recorded the skip.
        if (answer.profileURL == cards[0].id()) {
            EXPECT_EQ(answer.update->choices.size(), allFields(cards[0]).size());
        }
        if (answer.profileURL == cards[1].id()) {
            EXPECT_TRUE(answer.update->choices.empty());
        }
    }
    // Done closes the round, which ends it on the model.
    page.click("mac.linkedin.round.done");
    EXPECT_FALSE(page.model->roundShown());
    EXPECT_FALSE(page.sheets->roundView());
}

// Each next card of the round is told to a screen reader as it comes: the card's first stop,
// which the keys go to with each question, says where the round stands and whose card it is.
TEST(LinkedInSheets, EachNextCardIsTold) {
    QAccessible::setActive(true);
    Page page;
    page.model->setMatchUpdate(matchCards(*page.model, 3));
    page.model->openMatchUpdateRound();
    LinkedInRoundView* round = page.sheets->roundView();
    ASSERT_TRUE(round);
    page.waitForFrame();
    const auto told = [&] {
        QQuickItem* who = page.find("mac.linkedin.round.who");
        if (!who) return QString();
        for (QQuickItem* stop : who->childItems())
            if (stop->activeFocusOnTab())
                if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(stop))
                    return face->text(QAccessible::Name);
        return QString();
    };
    EXPECT_EQ(told(), "1 of 3: " + round->name());
    EXPECT_TRUE(round->handleKey(QStringLiteral("?"), false, false, false, false, false));
    page.waitForFrame();
    EXPECT_EQ(told(), "2 of 3: " + round->name());
}

// Whether a text under `item` draws `words`.
bool drawsText(QQuickItem* item, const QString& words) {
    if (item->inherits("QQuickText") && item->property("text").toString() == words) return true;
    for (const QList<QQuickItem*> children = item->childItems(); auto* child : children)
        if (drawsText(child, words)) return true;
    return false;
}

// The round's card is made once and given each next question: an answer neither destroys it nor
// makes another (which cost three times as long to the next card's frame), and it draws the next
// card's name.
TEST(LinkedInSheets, TheRoundsCardIsMadeOnceAndGivenEachNextQuestion) {
    Page page;
    page.model->setMatchUpdate(matchCards(*page.model, 3));
    page.model->openMatchUpdateRound();
    LinkedInRoundView* round = page.sheets->roundView();
    ASSERT_TRUE(round);
    page.waitForFrame();
    const QPointer<QQuickItem> answer = page.find("mac.linkedin.round.sameSkip");
    ASSERT_TRUE(answer);
    for (const int next : {2, 3}) {
        EXPECT_TRUE(round->handleKey(QStringLiteral("?"), false, false, false, false, false));
        page.waitForFrame();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(round->progress(), QString("%1 of 3").arg(next));
        ASSERT_TRUE(answer) << "the card was destroyed with its question";
        EXPECT_EQ(page.find("mac.linkedin.round.sameSkip"), answer.data()) << "another card was made";
        QQuickItem* card = answer->parentItem()->parentItem();
        EXPECT_TRUE(drawsText(card, round->name()))
            << "the card does not draw " << round->name().toStdString();
    }
}

TEST(LinkedInSheets, SamePersonWithoutAPairedPhoneSendsNothingAndKeepsTheCard) {
    Page page;
    page.paired = false;
    auto cards = matchCards(*page.model, 2);
    ASSERT_EQ(cards.size(), 2u);
    page.model->setMatchUpdate(cards);
    page.model->openMatchUpdateRound();
    LinkedInRoundView* round = page.sheets->roundView();
    ASSERT_TRUE(round);
    round->setReconnectOn(true);
    round->chooseReason("Old team");
    for (const char* answer : {"y", "Y"}) {
        EXPECT_TRUE(round->handleKey(answer, false, false, false, false, false));
        page.settle();
        EXPECT_EQ(page.model->toast(), std::string(LinkedInMacCopy::pairFirst));
        EXPECT_EQ(round->currentCard()->id(), cards[0].id());
        EXPECT_EQ(round->progress(), "1 of 2");
    }
    round->sameSkip();
    EXPECT_TRUE(page.queued().empty());
    EXPECT_TRUE(page.model->answeredHere().empty());

    // An empty queue: the done text, and every key is left to the window.
    page.model->setMatchUpdate({});
    EXPECT_FALSE(round->hasCard());
    EXPECT_FALSE(round->handleKey("y", false, false, false, false, false));
    page.waitForFrame();
    EXPECT_TRUE(page.shows("mac.linkedin.round.doneText"));
    page.shoot("round-done");
}

TEST(LinkedInSheets, RoundCardsTicksAndTheSheetsOverIt) {
    Page page;
    auto cards = page.model->matchUpdate();
    ASSERT_GE(cards.size(), 3u);
    // An update-only card for a confirmed row, so both kinds can be seen.
    auto confirmed = page.rowIn(LinkedInInPhone::confirmed);
    ASSERT_TRUE(confirmed);
    LinkedInMatchUpdateCard updateOnly{*confirmed, LinkedInMatchUpdateCard::Kind::updateOnly,
                                       LinkedInMacUpdate::fields(confirmed->row(), "Elsewhere Inc")};
    std::erase_if(cards, [&](const auto& card) { return card.id() == confirmed->id(); });
    cards.insert(cards.begin() + 1, updateOnly);
    page.model->setMatchUpdate(cards);
    page.model->openMatchUpdateRound();
    LinkedInRoundView* round = page.sheets->roundView();
    ASSERT_TRUE(round);
    page.waitForFrame();
    EXPECT_TRUE(page.shows("mac.linkedin.round.sameUpdate"));
    EXPECT_TRUE(page.shows("mac.linkedin.round.updateAll"));
    page.shoot("round-match-card");
    // Link to contact names the key of this desktop.
    QQuickItem* link = page.find(QStringLiteral("mac.linkedin.round.link"));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->property("keys").toStringList(), QStringList{QStringLiteral("Ctrl+F")});

    // Ctrl+F: the panel opens on its search, which takes the keys typed; Skip brings the card back.
    const std::string asked = round->currentCard()->id();
    EXPECT_TRUE(round->handleKey("f", false, true, false, false, false));
    page.waitForFrame();
    ASSERT_TRUE(page.shows("mac.linkedin.round.search"));
    EXPECT_FALSE(page.shows("mac.linkedin.round.link"));
    QTest::keyClick(&page.window(), Qt::Key_A);
    page.waitForFrame();
    EXPECT_EQ(round->query(), "a");
    EXPECT_LE(round->found().size(), 12);
    EXPECT_FALSE(round->found().isEmpty());
    page.shoot("round-linking-panel");
    round->panelSkip();
    EXPECT_EQ(round->currentCard()->id(), asked);
    EXPECT_EQ(round->position(), 2);

    // Ticks set by hand hold on their card only, and "Update all" plans with them.
    const auto first = *round->currentCard();
    ASSERT_FALSE(first.fields.empty());
    const std::string word = first.fields.back().id();
    round->setTicked(QString::fromStdString(word), false);
    EXPECT_EQ(round->tickedFor(), first.id());
    round->updateAll();
    ASSERT_TRUE(round->pendingApplyAll());
    page.waitForFrame();
    EXPECT_TRUE(page.shows("mac.linkedin.applyAll.go"));
    page.shoot("apply-all-sheet");
    for (const auto& update : round->pendingApplyAll()->updates)
        if (update.url == first.id()) {
            EXPECT_FALSE(update.ask.choices.count(word));
        }
    page.click("mac.linkedin.applyAll.review");
    EXPECT_FALSE(round->pendingApplyAll());
    EXPECT_TRUE(page.model->roundShown());

    // Skip with the key moves to the update-only card: all its fields ticked again.
    EXPECT_TRUE(round->handleKey("?", false, false, false, false, false));
    page.waitForFrame();
    ASSERT_EQ(round->currentCard()->id(), updateOnly.id());
    EXPECT_TRUE(round->tickedFor() == std::nullopt);
    EXPECT_TRUE(page.shows("mac.linkedin.round.update"));
    // Keys an update-only card has no use for reach the window.
    EXPECT_FALSE(round->handleKey("n", false, false, false, false, false));
    EXPECT_FALSE(round->handleKey("f", false, true, false, false, false));
    EXPECT_TRUE(round->handleKey("r", false, false, false, false, false));
    EXPECT_TRUE(round->reconnectOn());
    page.waitForFrame();
    page.shoot("round-update-only-card");

    // Confirm all over the round.
    if (page.model->snapshot().toConfirm.size() >= 2) {
        EXPECT_TRUE(page.shows("mac.linkedin.round.confirmAll"));
    }
    page.model->setConfirmAllShown(true);
    page.waitForFrame();
    EXPECT_TRUE(page.shows("mac.linkedin.confirmAll.go"));
    page.shoot("confirm-all-sheet");
    page.key(Qt::Key_Escape);
    EXPECT_FALSE(page.model->confirmAllShown());
    EXPECT_TRUE(page.model->roundShown());
}

// A sheet shows while its field says so and its host is in the window: one asked for while the
// page is out of the window (or over a sheet that is) shows once the page is back, and one shown
// as the page goes shows again as it comes back.
TEST(LinkedInSheets, ASheetAskedForOutOfTheWindowShowsOnceThePageIsBack) {
    struct Case {
        const char* name;
        bool roundBefore;       // the round opened while the page is in the window
        bool confirmAllBefore;  // and Confirm all over it
    };
    const std::vector<Case> cases{
        {"both asked while out of the window", false, false},
        {"Confirm all asked over a round taken out", true, false},
        {"both shown as the page went", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Page page;
        if (c.roundBefore) page.model->openMatchUpdateRound();
        if (c.confirmAllBefore) page.model->setConfirmAllShown(true);
        page.waitForFrame();
        page.placeSheets(false);
        page.waitForFrame();
        if (!c.roundBefore) page.model->openMatchUpdateRound();
        if (!c.confirmAllBefore) page.model->setConfirmAllShown(true);
        page.settle();
        page.waitForFrame();
        page.placeSheets(true);
        EXPECT_TRUE(waitUntil([&] {
            return page.shows("mac.linkedin.round.done") && page.shows("mac.linkedin.confirmAll.go");
        }));
        // Escape answers the sheet on top, and leaves the round.
        page.key(Qt::Key_Escape);
        EXPECT_FALSE(page.model->confirmAllShown());
        EXPECT_TRUE(page.model->roundShown());
    }
}

TEST(LinkedInSheets, EachSheetClosesByButtonEscapeAndFieldTouchingOnlyItsField) {
    Page page;
    auto row = page.rowIn(LinkedInInPhone::notInPhone);
    ASSERT_TRUE(row);
    LinkedInSelection ticked;
    ticked.ids.insert(row->id());
    page.model->setSelection(ticked);
    page.model->setToast("kept");
    page.settle();

    struct Case {
        const char* name;
        std::function<void()> open;
        const char* button;  // empty: no plain way back by button
        std::function<bool()> shown;
    };
    auto& model = *page.model;
    const std::vector<Case> cases{
        {"legend", [&] { model.setLegendShown(true); }, "mac.linkedin.legend.close",
         [&] { return model.legendShown(); }},
        {"reason", [&] { model.setReasonShown(true); }, "", [&] { return model.reasonShown(); }},
        {"reach-out",
         [&] {
             model.setReachOut(LinkedInMacModel::ReachOutTarget{*row, false});
         },
         "", [&] { return model.reachOut().has_value(); }},
        {"person", [&] { model.setPersonSheet(*row); }, "", [&] { return model.personSheet().has_value(); }},
        {"link", [&] { model.setLinking(*row); }, "", [&] { return model.linking().has_value(); }},
        {"confirm-ticked",
         [&] {
             model.setConfirmTicked(LinkedInConfirmTicked::of(model.matchUpdateCards(), {}, model.now()));
         },
         "", [&] { return model.confirmTicked().has_value(); }},
        {"round", [&] { model.openMatchUpdateRound(); }, "mac.linkedin.round.done",
         [&] { return model.roundShown(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int way = 0; way < 3; ++way) {
            if (way == 0 && std::string(c.button).empty()) continue;
            const Fields before = Fields::of(model);
            c.open();
            page.waitForFrame();
            ASSERT_TRUE(c.shown());
            if (way == 0)
                page.click(c.button);
            else if (way == 1)
                page.key(Qt::Key_Escape);
            else {
                if (std::string(c.name) == "legend") model.setLegendShown(false);
                if (std::string(c.name) == "reason") model.setReasonShown(false);
                if (std::string(c.name) == "reach-out") model.setReachOut(std::nullopt);
                if (std::string(c.name) == "person") model.setPersonSheet(std::nullopt);
                if (std::string(c.name) == "link") model.setLinking(std::nullopt);
                if (std::string(c.name) == "confirm-ticked") model.setConfirmTicked(std::nullopt);
                if (std::string(c.name) == "round") model.setRoundShown(false);
            }
            page.settle();
            page.waitForFrame();
            EXPECT_FALSE(c.shown()) << way;
            // Escape on the confirm-ticked sheet reviews the ticked people in the round instead.
            // With nobody in the plan there is no round to open.
            if (std::string(c.name) == "confirm-ticked" && way == 1) {
                const auto plan = LinkedInConfirmTicked::of(model.matchUpdateCards(), {}, model.now()).plan;
                if (!plan.confirm.empty() || !plan.updates.empty() || !plan.skippedTwoCards.empty()) {
                    EXPECT_TRUE(waitUntil([&] { return model.roundShown(); }));
                    model.setRoundShown(false);
                    page.settle();
                }
            }
            EXPECT_TRUE(Fields::of(model) == before) << way;
        }
    }
}

TEST(LinkedInSheets, LegendReasonAndConfirmTickedPictures) {
    for (double scale : {1.0, 1.5}) {
        Page page(scale);
        const QString suffix = scale > 1 ? "-1.5" : "";
        page.model->setLegendShown(true);
        page.waitForFrame();
        EXPECT_TRUE(page.shows("mac.linkedin.legend"));
        page.shoot("legend" + suffix);
        page.model->setLegendShown(false);

        // The reason sheet over three ticked rows: the lead and the button count them.
        LinkedInSelection ticked;
        for (std::size_t i = 0; i < 3 && i < page.model->list().rows.size(); ++i)
            ticked.ids.insert(page.model->list().rows[i].id());
        page.model->setSelection(ticked);
        page.model->reconnect(std::string("Denver conference"), {*ticked.ids.begin()});
        page.settle();
        page.model->setReasonShown(true);
        page.waitForFrame();
        LinkedInReasonView* reason = page.sheets->reasonView();
        ASSERT_TRUE(reason);
        EXPECT_EQ(reason->addText(), "Add 3 to Reconnect");
        EXPECT_FALSE(reason->canAdd());
        reason->setTyped("  Old   team ");
        EXPECT_EQ(reason->chosen(), "Old team");
        page.waitForFrame();
        page.shoot("reason-sheet" + suffix);
        reason->add();
        page.settle();
        EXPECT_FALSE(page.model->reasonShown());
        std::int64_t tagged = 0;
        for (const auto& record : page.model->macStore().records())
            tagged += record.row.reconnectReason == std::optional<std::string>("Old team");
        EXPECT_EQ(tagged, 3);

        // The confirm-ticked sheet over every waiting card.
        std::set<std::string> all;
        for (const auto& card : page.model->matchUpdateCards()) all.insert(card.id());
        page.model->planConfirmTicked();
        page.model->setConfirmTicked(
            LinkedInConfirmTicked::of(page.model->matchUpdateCards(), all, page.model->now()));
        page.waitForFrame();
        EXPECT_TRUE(page.shows("mac.linkedin.confirmTicked.go"));
        page.shoot("confirm-ticked-sheet" + suffix);
        page.model->setConfirmTicked(std::nullopt);
        page.waitForFrame();
    }
}

TEST(LinkedInSheets, ReachOutWithASavedLineAndTheProfileMenu) {
    Page page;
    testsOwnIo([&] { page.model->macStore().saveLine("Congrats on the new role.", 1, page.model->now()); });
    page.model->reload();
    page.settle();
    ASSERT_FALSE(page.model->snapshot().savedLines.empty());
    auto row = page.rowIn(LinkedInInPhone::notInPhone);
    ASSERT_TRUE(row);
    page.model->setReachOut(LinkedInMacModel::ReachOutTarget{*row, false});
    page.settle();
    page.waitForFrame();
    LinkedInReachOutView* reach = page.sheets->reachOutView();
    ASSERT_TRUE(reach);
    EXPECT_TRUE(reach->chromeOffered());
    EXPECT_EQ(reach->chromeLabel(), QString::fromUtf8(LinkedInMacCopy::openInDefault.data()));
    page.click("mac.linkedin.reachOut.saved.1");
    EXPECT_TRUE(reach->builder().savedOn.count(1));
    EXPECT_TRUE(reach->message().contains("Congrats on the new role."));
    // The same row again keeps the sheet and its ticks.
    page.model->setReachOut(LinkedInMacModel::ReachOutTarget{*row, false});
    EXPECT_EQ(page.sheets->reachOutView(), reach);
    page.click("mac.linkedin.reachOut.chromeProfile");
    page.shoot("reach-out-sheet");
    reach->chooseChromeProfile("Profile 1");
    EXPECT_EQ(page.settings->string(QString::fromUtf8(ChromeProfiles::rememberedKey)), "Profile 1");
    EXPECT_EQ(reach->chromeLabel(), "Open in Work");
    page.key(Qt::Key_Escape);  // the menu
    // Own text saved as a line: off the GUI thread, then ticked as line 2. Ticks changed while
    // the save runs stay as the user left them.
    reach->setOwn(true);
    reach->setOwnText("Hope the move went well.");
    EXPECT_EQ(reach->saveLineText(), "Save as line 2");
    reach->saveLine();
    reach->setHi(false);
    reach->setSaved(1, false);
    page.settle();
    EXPECT_EQ(reach->lineNote(), "Saved as line 2 of 3");
    EXPECT_FALSE(reach->own());
    EXPECT_FALSE(reach->hi());
    EXPECT_EQ(reach->builder().savedOn, (std::set<std::int64_t>{2}));
    const std::string message = reach->message().toStdString();
    reach->send();
    page.settle();
    EXPECT_FALSE(page.model->reachOut());
    ASSERT_EQ(page.door->copied, std::vector<std::string>{message});
    ASSERT_EQ(page.door->inChrome.size(), 1u);
    EXPECT_EQ(page.door->inChrome[0].second, "Profile 1");
    reach = nullptr;
    // The default browser forgets the profile.
    page.model->setReachOut(LinkedInMacModel::ReachOutTarget{*row, false});
    page.settle();
    page.sheets->reachOutView()->useDefaultBrowser();
    EXPECT_FALSE(page.settings->contains(QString::fromUtf8(ChromeProfiles::rememberedKey)));
}

TEST(LinkedInSheets, PersonSheetWithItsPlacerAndTheLinkSheet) {
    Page page;
    auto row = page.rowIn(LinkedInInPhone::notInPhone);
    ASSERT_TRUE(row);
    page.model->setPersonSheet(*row);
    page.waitForFrame();
    LinkedInPersonView* person = page.sheets->personView();
    ASSERT_TRUE(person);
    page.click("mac.linkedin.person.place");
    ASSERT_TRUE(person->placing());
    auto* placer = qobject_cast<LinkedInPlacerView*>(person->placer());
    ASSERT_TRUE(placer);
    page.click("mac.linkedin.placer.type.business");
    EXPECT_EQ(placer->layer(), Layer::business);
    page.click("mac.linkedin.placer.ring");  // the first ring: inner
    ASSERT_EQ(placer->placeList().size(), 1u);
    EXPECT_EQ(placer->placeList()[0].ring, Ring::inner);
    EXPECT_EQ(placer->layer(), Layer::business);  // the kind question follows
    page.click("mac.linkedin.placer.kind.peer");
    page.settle();  // said once stored
    EXPECT_EQ(page.model->toast(),
              LinkedInMacCopy::placedToast(row->firstName(), "Business \u00b7 Inner \u00b7 Peer"));
    page.shoot("person-sheet-placer");
    // The same ring again stores nothing.
    page.model->setToast(std::nullopt);
    placer->ring("inner");
    EXPECT_FALSE(page.model->toast());
    page.settle();
    std::vector<LinkedInPlace> stored;
    for (const auto& record : page.model->macStore().records())
        if (record.row.profileURL == row->id()) stored = record.row.places;
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].kindWord, "peer");
    // Link to a contact closes this sheet and opens the link sheet.
    page.sheets->personView()->act("linkToContact");
    page.settle();
    page.waitForFrame();
    EXPECT_FALSE(page.model->personSheet());
    LinkedInLinkView* link = page.sheets->linkView();
    ASSERT_TRUE(link);
    link->setQuery(QString::fromStdString(page.model->people().front().name.substr(0, 1)));
    EXPECT_LE(link->results().size(), 12);
    page.waitForFrame();
    page.shoot("link-sheet");
    const auto target = link->resultList().front();
    link->submit();
    page.settle();
    EXPECT_FALSE(page.model->linking());
    EXPECT_EQ(page.model->toast(), LinkedInMacCopy::linkedToast(row->row().name, target.name));
    const auto answers = page.queued();
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back().kind, Kind::linkTo);
    EXPECT_EQ(answers.back().keys, target.keys);
}

}  // namespace linkedin_sheets_test
}  // namespace plimsy::testing
