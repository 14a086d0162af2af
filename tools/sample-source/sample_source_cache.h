// Test worlds made once per process: the first request for a set of options runs the generator into
// a private folder; every later one copies that folder. The generator's files name no path of their
// own and follow from the options alone, so a copy holds what a fresh generation would, and tests that
// each want the same world pay for it once.
#pragma once

#include <filesystem>

#include "tools/sample-source/sample_source.h"

namespace plimsy {

// As generateSampleSource, with the same rules for the root (an earlier generation's files are
// replaced, anything else refused). Throws SampleSourceError.
SampleSourceSummary copyOfSampleSource(const std::filesystem::path& root, const SampleSourceOptions& options);

}  // namespace plimsy
