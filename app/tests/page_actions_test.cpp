// The doors behind the Home and Guide cards, the Home page's LinkedIn line and the guide
// progress, through the app model and its orbit and LinkedIn page models.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <atomic>
#include <memory>

#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/orbit/orbit_page_model.h"
#include "app/tests/model_fixture.h"

using namespace plimsy;
using plimsy::testing::ModelFixture;

namespace page_actions_test {

// Lets the LinkedIn model's loads land, so that a snapshot set afterwards stays.
void settle(LinkedInMacModel& linkedIn) {
    linkedIn.waitForWork();
    QCoreApplication::processEvents();
    linkedIn.waitForWork();
    QCoreApplication::processEvents();
}

LinkedInSnapshot snapshotCounting(std::int64_t connections) {
    LinkedInSnapshot snapshot;
    snapshot.isOn = true;
    snapshot.counts.connections = connections;
    return snapshot;
}

// What the orbit's loads find: `people` rows, the first `unplaced` of them in no Type. Loads
// run on the orbit's thread; the test changes the counts only between loads.
struct FakeOrbit {
    std::atomic<int> people = 0;
    std::atomic<int> unplaced = 0;
    std::atomic<int> loads = 0;

    MacOrbitLoad load() {
        ++loads;
        MacOrbitLoad found;
        found.people.resize(static_cast<std::size_t>(people.load()));
        for (std::size_t i = static_cast<std::size_t>(unplaced.load()); i < found.people.size(); ++i)
            found.people[i].lines = {MacLine{Layer::friend_, Ring::inner, std::nullopt, std::nullopt}};
        return found;
    }
};

// A model whose orbit is not opened at start (Contacts not yet answered).
std::unique_ptr<MacModel> startWithoutOrbit(ModelFixture& fixture,
                                            std::shared_ptr<FakeOrbit> fake = nullptr) {
    if (fake) fixture.env.orbitLoad = [fake](const MacOrbitLoaderInputs&) { return fake->load(); };
    fixture.env.contactsAccess = [] { return MacContactsAccess::notAsked; };
    auto model = fixture.start();
    EXPECT_EQ(model->orbit(), nullptr);
    return model;
}

void loadOrbit(MacModel& model) {
    MacOrbitModel* orbit = model.orbitModel();
    const int before = orbit->loads();
    orbit->reload();
    EXPECT_TRUE(plimsy::testing::waitUntil([&] { return orbit->loads() > before && !orbit->loading(); }));
}

TEST(PageActions, DoorsMoveTheWindow) {
    ModelFixture fixture;
    auto model = startWithoutOrbit(fixture);
    QSignalSpy selection(model.get(), &MacModel::selectionChanged);
    QSignalSpy setupRow(model.get(), &MacModel::setupRowChanged);
    QSignalSpy level(model.get(), &MacModel::guideLevelChanged);

    // Only the phone adds a person: nothing on the Mac changes.
    for (const NavDoor door : {NavDoor{doors::AddPerson{}}, NavDoor{doors::TurnOn{NavFeature::tags}},
                               NavDoor{doors::PlanATrip{}}, NavDoor{doors::Introduce{}}})
        model->perform(door);
    EXPECT_EQ(selection.count() + setupRow.count() + level.count(), 0);
    EXPECT_EQ(model->selection(), MacPage::home);
    EXPECT_EQ(model->orbit(), nullptr);

    model->perform(doors::Setup{NavSetupRow::sync});
    EXPECT_EQ(model->selection(), MacPage::setup);
    EXPECT_EQ(model->setupRow(), NavSetupRow::sync);
    model->perform(doors::Tab{NavTab::composer});
    EXPECT_EQ(model->selection(), MacPage::compose);
    model->perform(doors::Setup{NavSetupRow::openTo});
    EXPECT_EQ(model->selection(), MacPage::home);
    EXPECT_EQ(model->setupRow(), NavSetupRow::sync);  // a place without a row keeps it

    model->perform(doors::Guide{GuideLevel::power});
    EXPECT_EQ(model->selection(), MacPage::guide);
    EXPECT_EQ(model->guideLevel(), GuideLevel::power);
    model->perform(doors::Guide{GuideLevel::power});
    EXPECT_EQ(level.count(), 1);  // an equal level is not stored again
    model->perform(doors::Guide{});
    EXPECT_EQ(model->guideLevel(), std::nullopt);
    EXPECT_EQ(level.count(), 2);

    const bool linkedInWasOn = model->linkedIn()->isOn();
    model->perform(doors::TurnOnLinkedIn{});
    EXPECT_EQ(model->selection(), MacPage::linkedIn);
    EXPECT_EQ(model->linkedIn()->isOn(), linkedInWasOn);
}

TEST(PageActions, PlacePeopleOpensTheOrbitOnTheUnplaced) {
    ModelFixture fixture;
    auto model = startWithoutOrbit(fixture);

    model->perform(doors::PlacePeople{});
    MacOrbitModel* orbit = model->orbit();
    ASSERT_NE(orbit, nullptr);
    EXPECT_TRUE(orbit->loading());
    EXPECT_TRUE(orbit->filter().unplacedOnly);
    EXPECT_EQ(model->selection(), MacPage::people);

    // Again while the first load runs: no second load, nothing stored into the filter.
    QSignalSpy filter(orbit, &MacOrbitModel::filterChanged);
    model->perform(doors::Tab{NavTab::home});
    model->perform(doors::PlacePeople{});
    EXPECT_EQ(filter.count(), 0);
    EXPECT_EQ(model->selection(), MacPage::people);
    EXPECT_TRUE(plimsy::testing::waitUntil([&] { return orbit->ready(); }));
    EXPECT_TRUE(plimsy::testing::waitForQueued());
    EXPECT_EQ(orbit->loads(), 1);

    // A ready orbit is not reloaded; a filter the user widened is narrowed again.
    orbit->setFilter({});
    model->perform(doors::PlacePeople{});
    EXPECT_TRUE(orbit->filter().unplacedOnly);
    EXPECT_FALSE(orbit->loading());
}

TEST(PageActions, PlacePeopleLoadsAnOpenedOrbitOnce) {
    ModelFixture fixture;
    auto fake = std::make_shared<FakeOrbit>();
    auto model = startWithoutOrbit(fixture, fake);
    MacOrbitModel* orbit = model->orbitModel();  // opened, never loaded

    model->perform(doors::PlacePeople{});
    model->perform(doors::PlacePeople{});
    EXPECT_TRUE(plimsy::testing::waitUntil([&] { return orbit->ready() && !orbit->loading(); }));
    EXPECT_TRUE(plimsy::testing::waitForQueued());
    EXPECT_EQ(fake->loads.load(), 1);
    EXPECT_EQ(model->orbit(), orbit);
}

TEST(PageActions, MatchUpdateOpensTheRoundOnlyWithCardsWaiting) {
    const struct {
        bool on;
        std::int64_t connections;
        std::size_t waiting;
        bool opens;
    } cases[] = {
        {true, 12, 2, true},
        {false, 12, 2, false},
        {true, 0, 2, false},
        {true, 12, 0, false},
    };
    ModelFixture fixture;
    auto model = startWithoutOrbit(fixture);
    LinkedInMacModel* linkedIn = model->linkedIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.on << " " << c.connections << " " << c.waiting);
        model->go({MacPage::home, std::nullopt});
        linkedIn->setOn(c.on);
        settle(*linkedIn);
        linkedIn->setRoundShown(false);
        linkedIn->setSnapshot(snapshotCounting(c.connections));
        std::vector<LinkedInMatchUpdateCard> queue(c.waiting);
        for (std::size_t i = 0; i < queue.size(); ++i)
            queue[i].row.record.row.profileURL = "https://example.com/in/" + std::to_string(i);
        linkedIn->setMatchUpdate(queue);
        QSignalSpy round(linkedIn, &LinkedInMacModel::roundShownChanged);

        model->openMatchUpdate();
        EXPECT_EQ(model->selection(), MacPage::linkedIn);
        EXPECT_EQ(round.count(), c.opens ? 1 : 0);
        EXPECT_EQ(linkedIn->roundShown(), c.opens);
        if (c.opens) {
            EXPECT_EQ(linkedIn->roundCards(), queue);
        }
    }
}

TEST(PageActions, PlacedCountAndGuideProgress) {
    ModelFixture fixture;
    auto fake = std::make_shared<FakeOrbit>();
    auto model = startWithoutOrbit(fixture, fake);
    EXPECT_EQ(model->placedCount(), 0);  // no orbit yet

    fake->people = 40;
    model->orbitModel();
    EXPECT_EQ(model->placedCount(), 0);  // not loaded yet

    const struct {
        int people;
        int unplaced;
        int placed;
    } cases[] = {{40, 12, 28}, {40, 40, 0}, {40, 0, 40}, {0, 0, 0}};
    for (const auto& c : cases) {
        fake->people = c.people;
        fake->unplaced = c.unplaced;
        loadOrbit(*model);
        EXPECT_EQ(model->orbit()->unplacedTotal(), c.unplaced);
        EXPECT_EQ(model->placedCount(), c.placed) << c.people << " " << c.unplaced;
    }

    fake->people = 42;
    fake->unplaced = 2;
    loadOrbit(*model);
    auto progress = model->guideProgress();
    EXPECT_EQ(progress.placed, 40);
    EXPECT_TRUE(progress.isDone(GuideStepID::place));
    EXPECT_FALSE(progress.isDone(GuideStepID::linkedIn));

    // LinkedIn on without imported connections is not an import.
    model->linkedIn()->setOn(true);
    settle(*model->linkedIn());
    EXPECT_FALSE(model->guideProgress().isDone(GuideStepID::linkedIn));
    model->linkedIn()->setSnapshot(snapshotCounting(3));
    EXPECT_TRUE(model->guideProgress().isDone(GuideStepID::linkedIn));
    model->linkedIn()->setOn(false);
    EXPECT_FALSE(model->guideProgress().isDone(GuideStepID::linkedIn));
}

}  // namespace page_actions_test
