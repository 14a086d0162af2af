// Every read of the people (at the start, after a sync, after a pairing change) has the LinkedIn
// matches worked out again from them. When the state folder, or the LinkedIn database alone,
// refuses that write, the matches stay as stored, and the LinkedIn page's toast says so with the
// folder and the cause until a later read saves them. After a pairing change that went through
// (Pair again, an unpairing), the change stays made, and the sync's problem line (shown on Setup
// and on the first-run pairing lines, where the change is made) says so as well.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/model/mac_model.h"
#include "app/orbit/orbit_page_model.h"
#include "app/sync/mac_sync.h"
#include "app/tests/model_fixture.h"
#include "signals/linkedin-page/linkedin_import_words.h"
#include "signals/linkedin/linkedin_mac_store.h"
#include "signals/shell/save_failure.h"
#include "signals/synchost/mac_sync_host.h"
#include "tools/sample-source/linkedin_export.h"
#include "tools/sample-source/sample_phone_side.h"
#include "tools/testsupport/faults/write_faults.h"

namespace plimsy::testing {
namespace pairing_change_matches_test {

namespace fs = std::filesystem;
using faults::WriteFault;

// The sample paired with its phone by code and over Wi-Fi, past the first read, its people loaded
// and its LinkedIn page holding an export of the same people, matched with them.
std::unique_ptr<MacModel> pairedWithExport(ModelFixture& fixture) {
    testsOwnIo([&] { pairWithSamplePhone(fixture); });
    auto model = fixture.start();
    model->finishReading();
    settle(*model);
    MacOrbitModel* orbit = model->orbitModel();
    EXPECT_TRUE(waitUntil([&] { return orbit->ready() && !orbit->loading(); }));
    const fs::path file = fixture.source() / "linkedin.zip";
    testsOwnIo(
        [&] { writeLinkedInExport(file, SampleSourceOptions::tiny(), SampleLinkedInOptions::tiny()); });
    LinkedInMacModel* linkedIn = model->linkedIn();
    linkedIn->importArchive(file);
    EXPECT_TRUE(waitUntil([&] {
        return !linkedIn->step().has_value() && !linkedIn->snapshot().rows.empty();
    })) << "the export was not imported";
    return model;
}

// Waits for the people read again after a pairing change and the LinkedIn matches made from them.
void settleRematch(MacModel& model) {
    settle(model);
    MacOrbitModel* orbit = model.orbit();
    EXPECT_TRUE(waitUntil([&] { return !orbitReloadDue(model) && !orbit->loading(); }));
    for (int i = 0; i < 2; ++i) {
        model.linkedIn()->waitForWork();
        settle(model);
    }
}

std::vector<LinkedInRecord> storedMatches(MacModel& model) {
    std::vector<LinkedInRecord> records;
    testsOwnIo([&] { records = model.linkedIn()->macStore().records(); });
    return records;
}

SaveFailure::Cause causeOf(WriteFault fault) {
    switch (fault) {
        case WriteFault::diskFull:
            return SaveFailure::Cause::diskFull;
        case WriteFault::readOnly:
            return SaveFailure::Cause::readOnly;
        case WriteFault::permissionDenied:
            return SaveFailure::Cause::notAllowed;
    }
    return SaveFailure::Cause::unknown;
}

// The stored matches with a score that the next match of the people works out again: a read of the
// people then has matches of its own to write (a message came in since they were worked out).
void makeStoredScoresStale(MacModel& model) {
    testsOwnIo([&] {
        LinkedInMacStore& store = model.linkedIn()->macStore();
        std::vector<LinkedInRecord> records = store.records();
        for (LinkedInRecord& record : records) record.row.reachBackOutScore = 1234.5;
        store.replace(records);
    });
}

std::string toastOf(MacModel& model) {
    return model.linkedIn()->toast().value_or(std::string());
}

TEST(PeopleReadMatches, ARefusedRematchIsSaidOnTheLinkedInPageUntilALaterReadSavesIt) {
    for (const WriteFault fault : {WriteFault::diskFull, WriteFault::readOnly}) {
        SCOPED_TRACE(faults::nameOf(fault));
        ModelFixture fixture;
        auto model = pairedWithExport(fixture);
        const fs::path state = model->stateDir();
        makeStoredScoresStale(*model);
        const std::vector<LinkedInRecord> before = storedMatches(*model);
        {
            faults::WriteFaults refused(state / LinkedInMacStore::fileName, fault);
            model->orbit()->reload();  // the people read again, as after a sync
            settleRematch(*model);
            ASSERT_GT(refused.writesRefused(), 0u) << "the matches made again wrote nothing to refuse";
        }
        EXPECT_TRUE(storedMatches(*model) == before) << "the stored matches changed";
        EXPECT_EQ(toastOf(*model), SaveFailureCopy::notSaved(LinkedInMacCopy::matchesNotUpToDate,
                                                             SaveFailure{state.string(), causeOf(fault)}));
        // No pairing changed: the sync's line says nothing of it.
        EXPECT_FALSE(model->sync()->problem()) << model->sync()->problem().value_or(QString()).toStdString();

        model->orbit()->reload();
        settleRematch(*model);
        EXPECT_EQ(toastOf(*model), "");
        EXPECT_FALSE(storedMatches(*model) == before) << "the matches made again were not saved";
    }
}

TEST(PairingChangeMatches, ARefusedRematchAfterTheChangeIsSaidWithWhatStaysAndTheChangeStaysMade) {
    struct Case {
        const char* name;
        MacSync::PairingChange change;
        bool onlyTheLinkedInDatabase;  // else the whole state folder refuses
        WriteFault fault;
    };
    const std::vector<Case> cases{
        {"Pair again, the folder full", MacSync::PairingChange::pairAgain, false, WriteFault::diskFull},
        {"Pair again, the database read-only", MacSync::PairingChange::pairAgain, true, WriteFault::readOnly},
        // The whole folder refusing fails an unpairing before it begins (its note is refused).
        {"Unpair, the database refusing permission", MacSync::PairingChange::unpair, true,
         WriteFault::permissionDenied},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        ModelFixture fixture;
        auto model = pairedWithExport(fixture);
        ASSERT_TRUE(model->pairing());
        ASSERT_TRUE(model->sync()->paired());
        const fs::path state = model->stateDir();
        const bool pairAgain = each.change == MacSync::PairingChange::pairAgain;
        // Pair again leaves the people as they are keyed (by the Wi-Fi pairing's salt), so its
        // matches change only with what changed since they were worked out.
        if (pairAgain) makeStoredScoresStale(*model);
        const std::vector<LinkedInRecord> before = storedMatches(*model);
        {
            faults::WriteFaults refused(
                each.onlyTheLinkedInDatabase ? state / LinkedInMacStore::fileName : state, each.fault);
            if (pairAgain)
                model->pairAgain();
            else
                model->unpair();
            settleRematch(*model);
            ASSERT_GT(refused.writesRefused(), 0u) << "the matches made again wrote nothing to refuse";
        }
        // The change stays made: the pairing record is gone, and for an unpairing the phone's keys
        // and the note that keeps this Mac answering the phone.
        EXPECT_FALSE(model->pairing());
        testsOwnIo([&] { EXPECT_FALSE(PairingKeychain(fixture.secretService).load()); });
        if (!pairAgain) {
            EXPECT_FALSE(model->sync()->paired());
            EXPECT_TRUE(fs::exists(state / MacSyncHost::unpairedFile));
        }
        // Nothing already saved is lost: the matches stay as stored.
        EXPECT_TRUE(storedMatches(*model) == before) << "the stored matches changed";
        const QString line = pairAgain ? MacSync::pairAgainMatchesNotSaved : MacSync::unpairMatchesNotSaved;
        EXPECT_EQ(model->sync()->problem().value_or(QString()).toStdString(),
                  (line + " " +
                   QString::fromStdString(
                       SaveFailureCopy::cantBeWritten(SaveFailure{state.string(), causeOf(each.fault)})))
                      .toStdString());

        // The people read again once the folder takes writes: the matches are saved, the line goes.
        model->orbit()->reload();
        settleRematch(*model);
        EXPECT_FALSE(model->sync()->problem()) << model->sync()->problem().value_or(QString()).toStdString();
        EXPECT_FALSE(storedMatches(*model) == before) << "the matches made again were not saved";
    }
}

}  // namespace pairing_change_matches_test
}  // namespace plimsy::testing
