// The LinkedIn import section on the Setup page over a started app model: empty with its drop
// zone, while an import runs, and after importing the tiny sample export with its counts, notes
// and archived list; a bad archive's problem under the counts. Each state is written as a picture.
#include <gtest/gtest.h>

#include "app/dailyviews/tests/page_host.h"
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/setupviews/linkedin_section_model.h"
#include "app/setupviews/setup_page_model.h"
#include "app/syncviews/sync_page_model.h"
#include "app/tests/model_fixture.h"
#include "people/base/atomic_file.h"
#include "signals/linkedin-page/linkedin_import_words.h"
#include "signals/linkedin/linkedin_archive_error.h"
#include "tools/sample-source/linkedin_export.h"

namespace plimsy::testing {
namespace linkedin_section_test {

void settle(LinkedInMacModel& linkedIn) {
    for (int i = 0; i < 4; ++i) {
        linkedIn.waitForWork();
        EXPECT_TRUE(waitForFrames());
    }
}

TEST(SetupLinkedIn, EmptyImportingAndImportedWithNotesAndArchived) {
    ModelFixture fixture;
    auto model = fixture.start();
    MacSetupPageModel page(model.get());
    MacSyncPageModel sync(model.get());
    DailyPageHost host(&page, "SetupPage", 1.0, {}, "PlimsySetupViews");
    if (auto* root = host.find("mac.setup"))
        root->setProperty("syncPage", QVariant::fromValue<QObject*>(&sync));
    auto* linkedIn = model->linkedIn();
    settle(*linkedIn);
    host.click("mac.setup.row.linkedIn");
    EXPECT_TRUE(waitForFrames());

    // Nothing imported: the steps and the drop zone, no counts.
    EXPECT_TRUE(host.shows("mac.me.linkedIn"));
    EXPECT_EQ(host.text("mac.linkedin.header").toStdString(), LinkedInMacCopy::meNotSetUp);
    EXPECT_TRUE(host.shows("mac.linkedin.drop"));
    EXPECT_TRUE(host.shows("mac.linkedin.openPage"));
    EXPECT_FALSE(host.shows("mac.linkedin.counts"));
    EXPECT_FALSE(host.shows("mac.linkedin.reading"));
    host.shoot("linkedin-section-empty");

    // While an import runs: its step only.
    linkedIn->setStep(LinkedInImportStep::readingArchive);
    EXPECT_TRUE(waitForFrames());
    EXPECT_TRUE(host.shows("mac.linkedin.reading"));
    EXPECT_FALSE(host.shows("mac.linkedin.drop"));
    EXPECT_FALSE(host.shows("mac.linkedin.openPage"));
    host.shoot("linkedin-section-importing");
    linkedIn->setStep(std::nullopt);

    // The tiny export: counts, notes, buttons; one connection archived.
    const auto file = fixture.dir / "downloads" / "Basic_LinkedInDataExport_12-01-2026.zip";
    const auto sample = writeLinkedInExport(file, SampleSourceOptions::tiny(), SampleLinkedInOptions::tiny());
    linkedIn->importArchive(file);
    ASSERT_TRUE(waitUntil([&] { return !linkedIn->step().has_value(); }));
    settle(*linkedIn);
    ASSERT_GT(linkedIn->snapshot().counts.connections, 0);
    const std::string first = linkedIn->snapshot().rows.front().id();
    linkedIn->answer(SyncLinkedInAnswer::Kind::archive, first);
    settle(*linkedIn);
    ASSERT_EQ(linkedIn->snapshot().archived.size(), 1u);
    EXPECT_TRUE(waitForFrames());
    EXPECT_TRUE(host.shows("mac.linkedin.counts"));
    EXPECT_TRUE(host.shows("mac.linkedin.show"));
    EXPECT_TRUE(host.shows("mac.linkedin.replace"));
    EXPECT_FALSE(host.shows("mac.linkedin.drop"));
    EXPECT_EQ(host.shows("mac.linkedin.skipped"), sample.rowsSkipped > 0);
    EXPECT_EQ(host.shows("mac.linkedin.me.matchUpdate"), !linkedIn->matchUpdate().empty());
    EXPECT_TRUE(host.shows("mac.linkedin.archived"));
    EXPECT_FALSE(host.find(QString::fromStdString(first)));  // collapsed
    host.click("mac.linkedin.archived.toggle");
    EXPECT_TRUE(waitForFrames());
    EXPECT_TRUE(host.find(QString::fromStdString(first)));
    EXPECT_NE(host.text("mac.linkedin.header").toStdString(), LinkedInMacCopy::meNotSetUp);
    host.shoot("linkedin-section-imported");

    // A bad archive: its problem under the counts, which stay.
    const auto bad = fixture.dir / "downloads" / "other.zip";
    writeFileAtomically(bad, "no archive");
    linkedIn->importArchive(bad);
    ASSERT_TRUE(waitUntil([&] { return !linkedIn->step().has_value(); }));
    EXPECT_TRUE(waitForFrames());
    EXPECT_TRUE(host.shows("mac.linkedin.problem"));
    EXPECT_EQ(host.text("mac.linkedin.problem").toStdString(),
              LinkedInMacCopy::failure(LinkedInArchiveError::notAnArchive()));
    EXPECT_TRUE(host.shows("mac.linkedin.counts"));
    host.shoot("linkedin-section-problem");

    // Showing them selects the LinkedIn page.
    host.click("mac.linkedin.show");
    EXPECT_EQ(model->selection(), MacPage::linkedIn);
    EXPECT_TRUE(linkedIn->showingIn());
}

}  // namespace linkedin_section_test
}  // namespace plimsy::testing
