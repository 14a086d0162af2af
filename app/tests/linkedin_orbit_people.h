// The LinkedIn sample's phone people as the Orbit page's people, for the tests of the LinkedIn
// page model and of its views: each a person on the phone, placed among friends on the third ring,
// in an Orbit model that has loaded them.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/orbit/orbit_page_model.h"
#include "app/tests/app_test_support.h"
#include "tools/sample-source/linkedin_export.h"

namespace plimsy::testing {

inline std::vector<MacPersonRow> linkedInOrbitRows(const SampleLinkedInExport& sample) {
    std::vector<MacPersonRow> rows;
    for (const auto& person : sample.phonePeople) {
        MacPersonRow::Made made;
        made.id = person.id;
        made.keys = person.keys;
        made.name = person.name;
        made.company = person.company;
        made.lines = {MacLine(Layer::friend_, Ring::third)};
        MacPersonRow row(made);
        row.details.emails = person.emails;
        row.details.phones = person.phones;
        row.onIPhone = true;
        rows.push_back(std::move(row));
    }
    return rows;
}

// An Orbit model over the sample's phone people, loaded; `complete` adds to each load (where
// edits go, say).
inline std::unique_ptr<MacOrbitModel> linkedInOrbitModel(const SampleLinkedInExport& sample,
                                                         std::function<void(MacOrbitLoad&)> complete = {}) {
    auto model = std::make_unique<MacOrbitModel>([rows = linkedInOrbitRows(sample), complete] {
        MacOrbitLoad load;
        load.people = rows;
        if (complete) complete(load);
        return load;
    });
    model->reload();
    EXPECT_TRUE(waitUntil([&] { return model->ready(); }));
    return model;
}

}  // namespace plimsy::testing
