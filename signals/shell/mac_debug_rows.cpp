/*
 * Turns one set of facts into label and value pairs in a fixed order, keeping no state between
 * calls. A missing fact mostly gets words in place of its value; only the last-read row is dropped
 * altogether.
 */
#include "signals/shell/mac_debug_rows.h"

#include "people/base/number_format.h"
#include "signals/compose/compose_copy.h"

namespace plimsy {

namespace {
constexpr const char* kDebugRowsDot = " \u00b7 ";
}

std::vector<MacDebugRow> MacDebugRows::rows(const MacDebugFacts& facts, const std::string& locale) {
    std::vector<MacDebugRow> out;
    out.push_back({"Build", facts.buildLine});
    out.push_back({"Kind", facts.release ? "Release" : "Developer build (includes Rank check data)"});
    // Only the number follows bundleFormat. The words about sealing are fixed text, so a change to
    // how bundles are sealed needs an edit here too.
    out.push_back(
        {"Bundle format", std::to_string(bundleFormat) + " \u00b7 sealed (AES-GCM, key from the pairing)"});
    out.push_back({"Pairing fingerprint", facts.pairingFingerprint.value_or("Not paired")});
    std::string rankCheck;
    // Release is tested first, so a count present in the facts is ignored there. A count of 0 is
    // still a count and gives "0 people in the last file"; only an absent one means no file was
    // read.
    if (facts.release)
        rankCheck = "Not in Release builds";
    else if (!facts.lastRankCheckCount)
        rankCheck = "No file read yet";
    else
        rankCheck = formatWholeNumber(*facts.lastRankCheckCount, locale) +
                    " people in the last file (Developer build)";
    out.push_back({"Rank check file", rankCheck});
    // Both the counts and the row total must be present. The seconds are optional on top: in an
    // English locale 2.34 adds " · 2.3 s" at the end.
    if (facts.lastCounts && facts.lastRowCount) {
        const MacRead::Counts& counts = *facts.lastCounts;
        std::string read = formatWholeNumber(*facts.lastRowCount, locale) + " keys" + kDebugRowsDot +
                           formatWholeNumber(counts.messages, locale) + " messages" + kDebugRowsDot +
                           formatWholeNumber(counts.calls, locale) + " calls" + kDebugRowsDot +
                           formatWholeNumber(counts.groupThreads, locale) + " group threads";
        if (facts.lastSeconds) read += kDebugRowsDot + formatDecimal(*facts.lastSeconds, 1, locale) + " s";
        out.push_back({"Last read", read});
    }
    out.push_back({MacComposeCopy::debugCountsTitle, facts.composeCounts.line()});
    if (facts.joinReport) {
        for (auto& [label, value] : facts.joinReport->lines(locale)) out.push_back({label, value});
    } else {
        out.push_back({"Orbit's people", "Open Orbit to count them"});
    }
    return out;
}

}  // namespace plimsy
