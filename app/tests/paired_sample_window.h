// The window the page sweeps walk: over a generated sample, paired with the sample's phone, past
// the first read, its People and Orbit ready to place, and its LinkedIn page holding an export of
// the same people.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/orbit/orbit_page_model.h"
#include "app/tests/app_test_support.h"
#include "app/tests/window_fixture.h"
#include "people/sync/sync_secrets.h"
#include "signals/synchost/sync_secrets_store.h"
#include "tools/sample-source/linkedin_export.h"
#include "tools/sample-source/sample_phone_side.h"

namespace plimsy::testing {

// `keyring`: the desktop's keyring in place of the fixture's own; `beforeStart`: what else the
// state folder holds of the phone's side before the window opens.
inline std::unique_ptr<WindowFixture> openPairedWithExport(
    const SampleSourceOptions& sample, const SampleLinkedInOptions& linkedInOptions,
    const SamplePhoneSideOptions& phone = {}, std::shared_ptr<InMemorySecretStore> keyring = nullptr,
    std::function<void(ModelFixture&, const SamplePhoneSide&)> beforeStart = {}) {
    auto w = std::make_unique<WindowFixture>(
        QStringList{},
        [](MacModel& model) {
            model.finishReading();
            settle(model);
        },
        [&](ModelFixture& fixture) {
            if (keyring) fixture.secretService = keyring;
            fixture.summary = copyOfSampleSource(fixture.source(), sample);
            const SamplePhoneSide side = pairWithSamplePhone(fixture, phone);
            if (beforeStart) beforeStart(fixture, side);
        });
    MacOrbitModel* orbit = w->model->orbit();
    EXPECT_TRUE(waitUntil([&] { return orbit->ready() && !orbit->loading() && orbit->canPlace(); }));
    const std::filesystem::path file = w->fixture.source() / "linkedin.zip";
    writeLinkedInExport(file, sample, linkedInOptions);
    LinkedInMacModel* linkedIn = w->model->linkedIn();
    linkedIn->importArchive(file);
    EXPECT_TRUE(waitUntil([&] {
        return !linkedIn->step().has_value() && !linkedIn->snapshot().rows.empty();
    })) << "the export was not imported";
    return w;
}

}  // namespace plimsy::testing
