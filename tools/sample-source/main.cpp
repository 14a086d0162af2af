// plimsy-sample-source: writes a sample read-source root (a stand-in for ~/Library) for the application
// ("PlimsyMacSource") and the benchmarks.
//
//   plimsy-sample-source --root DIR [--seed N] [--size tiny|small|large]
//                        [--people N] [--messages N] [--calls N] [--cards N] [--groups N] [--books N]
//                        [--days N] [--now APPLE_SECONDS] [--phone-salt SALT] [--linkedin FILE.zip]
//                        [--linkedin-cell-bytes N] [--linkedin-junk-rows N] [--summary FILE]
//
// The size picks the starting counts; explicit counts override them. With --phone-salt the
// phone's side of the sample (placements, labels, crews, flags), keyed under that handle salt,
// is also written as the push the phone would send: "phone-push.json" in the root. --linkedin
// also writes a LinkedIn data export of the same size and seed, whose connections include the
// sample's people; the two options after it craft that export as no member's is (cells of N bytes,
// N message rows from senders who name no one), for the tests and measures of its refusal.
// --summary writes what the sample holds (its present, counts and people) as a file, for a test
// that has the world made here rather than in its own, slower process.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

#include "people/base/atomic_file.h"
#include "people/base/json_coding.h"
#include "tools/sample-source/linkedin_export.h"
#include "tools/sample-source/sample_phone_side.h"
#include "tools/sample-source/sample_source.h"
#include "tools/sample-source/sample_summary_file.h"

namespace {

constexpr const char* usageLines =
    "usage: plimsy-sample-source --root DIR [--seed N] [--size tiny|small|large]\n"
    "       [--people N] [--messages N] [--calls N] [--cards N] [--groups N] [--books N]\n"
    "       [--days N] [--now APPLE_SECONDS] [--phone-salt SALT] [--linkedin FILE.zip]\n"
    "       [--linkedin-cell-bytes N] [--linkedin-junk-rows N] [--summary FILE]\n";

// A mistake: what was wrong and the usage, on the error stream; exit status 2.
int usage(const char* message) {
    if (message != nullptr) std::cerr << "plimsy-sample-source: " << message << "\n";
    std::cerr << usageLines;
    return 2;
}

// Asked for: the usage and what each option does, on the output stream; exit status 0.
int help() {
    std::cout << "plimsy-sample-source: writes a sample read-source root of invented people (a stand-in for\n"
                 "~/Library) for the application and the benchmarks.\n\n"
              << usageLines
              << "\n"
                 "  --root DIR            the folder to write (required)\n"
                 "  --seed N              the random seed; the same seed writes the same sample (default 1)\n"
                 "  --size S              tiny, small or large: the starting counts (default tiny)\n"
                 "  --people N            people in the sample, instead of the size's count\n"
                 "  --messages N          messages\n"
                 "  --calls N             calls\n"
                 "  --cards N             address-book cards\n"
                 "  --groups N            group chats\n"
                 "  --books N             address books\n"
                 "  --days N              days of history\n"
                 "  --now APPLE_SECONDS   the sample's present, in seconds since 2001-01-01 UTC\n"
                 "  --phone-salt SALT     also write the phone's side as phone-push.json, keyed under SALT\n"
                 "  --linkedin FILE.zip   also write a LinkedIn data export of the same size and seed\n"
                 "  --linkedin-cell-bytes N  pad that export's names, companies and titles to N bytes\n"
                 "  --linkedin-junk-rows N   add N message rows from senders who name no one\n"
                 "  --summary FILE        also write what the sample holds (present, counts, people)\n"
                 "  -h, --help            show this help\n";
    return 0;
}

bool parseNumber(const std::string& text, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return end != nullptr && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    std::string root;
    std::string linkedIn;
    std::string size = "tiny";
    std::string phoneSalt;
    std::string summaryFile;
    unsigned long long seed = 1;
    struct Override {
        const char* flag;
        long long value;
        bool set;
    };
    Override overrides[] = {{"--people", 0, false},
                            {"--messages", 0, false},
                            {"--calls", 0, false},
                            {"--cards", 0, false},
                            {"--groups", 0, false},
                            {"--books", 0, false},
                            {"--days", 0, false},
                            {"--now", 0, false},
                            {"--linkedin-cell-bytes", 0, false},
                            {"--linkedin-junk-rows", 0, false}};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") return help();
        if (i + 1 >= argc) return usage(("missing value after " + arg).c_str());
        const std::string value = argv[++i];
        long long number = 0;
        if (arg == "--root") {
            root = value;
        } else if (arg == "--phone-salt") {
            if (value.empty()) return usage("the phone salt must not be empty");
            phoneSalt = value;
        } else if (arg == "--linkedin") {
            linkedIn = value;
        } else if (arg == "--summary") {
            summaryFile = value;
        } else if (arg == "--size") {
            size = value;
        } else if (arg == "--seed") {
            char* end = nullptr;
            seed = std::strtoull(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0') return usage("the seed must be a number");
        } else {
            bool known = false;
            for (Override& o : overrides) {
                if (arg != o.flag) continue;
                if (!parseNumber(value, number) || number < 0 || (number > 2000000000LL && arg != "--now")) {
                    return usage(("bad number for " + arg).c_str());
                }
                o.value = number;
                o.set = true;
                known = true;
            }
            if (!known) return usage(("unknown option " + arg).c_str());
        }
    }
    if (root.empty()) return usage("--root is required");

    plimsy::SampleSourceOptions options;
    if (size == "tiny") {
        options = plimsy::SampleSourceOptions::tiny(seed);
    } else if (size == "small") {
        options = plimsy::SampleSourceOptions::small(seed);
    } else if (size == "large") {
        options = plimsy::SampleSourceOptions::large(seed);
    } else {
        return usage("the size is tiny, small or large");
    }
    int* targets[] = {&options.people,     &options.messages,    &options.calls,      &options.cards,
                      &options.groupChats, &options.sourceBooks, &options.historyDays};
    for (size_t k = 0; k < 7; ++k) {
        if (overrides[k].set) *targets[k] = static_cast<int>(overrides[k].value);
    }
    if (overrides[7].set) options.nowAppleSeconds = overrides[7].value;

    try {
        const auto started = std::chrono::steady_clock::now();
        const plimsy::SampleSourceSummary s = plimsy::generateSampleSource(root, options);
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        std::cout << "root: " << s.root.string() << "\n"
                  << "messages file: " << s.messagesFile.string() << "\n"
                  << "calls file: " << s.callsFile.string() << "\n";
        for (const auto& book : s.books) {
            std::cout << "address book: " << book.file.string() << " (" << book.cards << " cards, "
                      << book.phones << " numbers, " << book.emails << " addresses)\n";
        }
        std::cout << "handles: " << s.handleRows << "\n"
                  << "chats: " << s.chats << " (" << s.groupChats << " groups, " << s.groupMemberships
                  << " memberships)\n"
                  << "messages: " << s.messages << " (" << s.messagesFromMe << " from me, " << s.messagesInWal
                  << " in the log, " << s.messagesZeroDate << " without date)\n"
                  << "calls: " << s.calls << " (" << s.callsPlaced << " placed, " << s.callsInWal
                  << " in the log)\n"
                  << "cards: " << s.cards << " (" << s.records << " records)\n"
                  << "now (Apple seconds): " << s.nowAppleSeconds << "\n"
                  << "written in: " << ms.count() << " ms\n";
        if (!summaryFile.empty()) {
            plimsy::writeSampleSummaryFile(summaryFile, s);
            std::cout << "summary: " << summaryFile << "\n";
        }
        if (!phoneSalt.empty()) {
            plimsy::SamplePhoneSideOptions phoneOptions;
            phoneOptions.seed = seed;
            const plimsy::SamplePhoneSide phone = plimsy::makeSamplePhoneSide(s, phoneSalt, phoneOptions);
            nlohmann::json push = phone.push;
            plimsy::writeFileAtomically(s.root / "phone-push.json", plimsy::json::encode(push));
            std::cout << "phone push: " << (s.root / "phone-push.json").string() << " ("
                      << phone.push.items.placements.size() << " placements, " << phone.placedCardPeople
                      << " card people placed)\n";
        }
        if (!linkedIn.empty()) {
            auto linkedInOptions = size == "large"   ? plimsy::SampleLinkedInOptions::large(seed)
                                   : size == "small" ? plimsy::SampleLinkedInOptions::small(seed)
                                                     : plimsy::SampleLinkedInOptions::tiny(seed);
            linkedInOptions.longCellBytes = static_cast<std::size_t>(overrides[8].value);
            linkedInOptions.junkPartyRows = static_cast<int>(overrides[9].value);
            const auto written = plimsy::writeLinkedInExport(linkedIn, options, linkedInOptions);
            std::cout << "linkedin export: " << written.file.string() << " (" << written.connections.size()
                      << " connections)\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "plimsy-sample-source: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
