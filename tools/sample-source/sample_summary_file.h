// A generation's summary as a file, so a process that did not write the sample (a test that runs
// plimsy-sample-source rather than paying for the large world itself) knows what it holds: its
// present, its counts and its people, from which the phone's side follows.
#pragma once

#include <filesystem>

#include "tools/sample-source/sample_source.h"

namespace plimsy {

// Writes the summary's root, present, counts and people (the per-handle tallies stay out: they
// are for the readers' own tests, which generate in process). Throws FileError.
void writeSampleSummaryFile(const std::filesystem::path& file, const SampleSourceSummary& summary);

// Reads what writeSampleSummaryFile wrote. Throws SampleSourceError for a file that is missing,
// too large or not a summary.
SampleSourceSummary readSampleSummaryFile(const std::filesystem::path& file);

}  // namespace plimsy
