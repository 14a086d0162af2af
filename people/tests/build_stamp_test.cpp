/*
 * Checks how a build stamp is read from an optional dictionary of build entries, how it is written
 * out as two lines, and what the running program's own stamp holds. Most cases pass a small
 * dictionary to the constructor and look at one entry's rule, since a missing or unusable entry
 * falls back alone. The last two cases use the current stamp instead, so they depend on the built
 * executable and on how it was built.
 */
#include "people/model/build_stamp.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "people/sync/sync_build.h"

namespace plimsy {
namespace build_stamp_test {

using Info = BuildStamp::InfoDictionary;

TEST(BuildStamp, AbsentDictionaryFallsBackEverywhere) {
    BuildStamp stamp(std::nullopt);
    EXPECT_EQ(stamp.sha, "unknown");
    EXPECT_EQ(stamp.builtAt, std::nullopt);
    EXPECT_EQ(stamp.version, "?");
    EXPECT_EQ(stamp.buildNumber, "?");
    EXPECT_EQ(stamp.footLine(), "Plimsy ? (?) \u00B7 unknown");
    EXPECT_EQ(stamp.line(), "Build unknown");
    // An empty dictionary counts the same as none at all.
    EXPECT_EQ(BuildStamp(Info{}), stamp);
}

TEST(BuildStamp, ReadsEachEntryUnderItsRule) {
    struct Case {
        BuildStamp::InfoValue value;
        std::string sha;
    };
    // Spaces and tabs are trimmed from the revision, and what is then empty, or was never text,
    // becomes "unknown".
    for (const Case& c : {
             Case{std::string("  abc1234\t"), "abc1234"}, Case{std::string("   "), "unknown"},
             Case{std::int64_t{1234}, "unknown"},
             Case{std::string("abc\n"), "abc\n"},  // line breaks are not trimmed
         }) {
        EXPECT_EQ(BuildStamp(Info{{"PlimsyGitSHA", c.value}}).sha, c.sha);
    }

    // Unlike the revision, the version is kept with its spaces; only an empty text or a value of
    // another type turns into "?".
    BuildStamp kept(
        Info{{"CFBundleShortVersionString", std::string(" 1.2 ")}, {"CFBundleVersion", std::string("")}});
    EXPECT_EQ(kept.version, " 1.2 ");
    EXPECT_EQ(kept.buildNumber, "?");
    EXPECT_EQ(BuildStamp(Info{{"CFBundleVersion", true}}).buildNumber, "?");
}

TEST(BuildStamp, BuildTimeNeedsTheFullFormWithAnOffset) {
    auto builtAt = [](const std::string& text) { return BuildStamp(Info{{"PlimsyBuiltAt", text}}).builtAt; };
    // 14:03:09 at -0600 is 20:03:09 UTC on 2025-06-01.
    const double expected = 1748808189;
    EXPECT_EQ(builtAt("2025-06-01T14:03:09-0600"), Date::since1970(expected));
    EXPECT_EQ(builtAt("2025-06-01T14:03:09-06:00"), Date::since1970(expected));
    EXPECT_EQ(builtAt("2025-06-01T20:03:09Z"), Date::since1970(expected));
    // Refused in turn: a space for the "T", no offset, a day February lacks, hour 24, a word, and
    // empty text.
    for (const char* bad : {"2025-06-01 14:03:09", "2025-06-01T14:03:09", "2025-02-30T10:00:00Z",
                            "2025-06-01T24:00:00Z", "yesterday", ""}) {
        EXPECT_EQ(builtAt(bad), std::nullopt) << bad;
    }
    // A number is not taken as a time, even though times are held as seconds.
    EXPECT_EQ(BuildStamp(Info{{"PlimsyBuiltAt", 1.5}}).builtAt, std::nullopt);
}

TEST(BuildStamp, LinesShowRevisionAndTime) {
    BuildStamp stamp(Info{{"PlimsyGitSHA", std::string("abc1234")},
                          {"PlimsyBuiltAt", std::string("2025-06-01T14:03:09-0600")},
                          {"CFBundleShortVersionString", std::string("1.2")},
                          {"CFBundleVersion", std::string("34")}});
    EXPECT_EQ(stamp.footLine(), "Plimsy 1.2 (34) \u00B7 abc1234");
    // The display zone is Mountain time, so the build time reads as written.
    EXPECT_EQ(stamp.line(), "Build abc1234 \u00B7 Jun 1 14:03");

    // The space in place of the "T" makes the time unreadable, so the line drops it together with
    // its separator dot.
    BuildStamp noTime(Info{{"PlimsyGitSHA", std::string("abc1234")},
                           {"PlimsyBuiltAt", std::string("2025-06-01 14:03:09")}});
    EXPECT_EQ(noTime.line(), "Build abc1234");
}

TEST(BuildStamp, EqualityCoversTheBuildTime) {
    Info info{{"PlimsyGitSHA", std::string("abc")},
              {"PlimsyBuiltAt", std::string("2025-06-01T14:03:09-0600")}};
    EXPECT_EQ(BuildStamp(info), BuildStamp(info));
    Info later = info;
    // One second later: both stamps would show 14:03, so only a comparison of the full time tells
    // them apart.
    later["PlimsyBuiltAt"] = std::string("2025-06-01T14:03:10-0600");
    EXPECT_NE(BuildStamp(info), BuildStamp(later));
}

// The build time is when the program was linked, its file's time, not when the build was last
// configured: a stamp written at every configure relinked the program at every start.
TEST(BuildStamp, CurrentCarriesTheBuildsTime) {
    BuildStamp current = BuildStamp::current();
    ASSERT_TRUE(current.builtAt.has_value());
    struct stat program {};
    // On Linux this link leads to the running executable, and stat follows it, so the time is the
    // file's and not the link's.
    ASSERT_EQ(::stat("/proc/self/exe", &program), 0);
    // The comparison is exact because the stamp holds whole seconds, as st_mtime does; a fraction
    // of a second in it would fail here.
    EXPECT_EQ(current.builtAt->secondsSince1970, static_cast<double>(program.st_mtime));
    EXPECT_FALSE(current.sha.empty());
    EXPECT_EQ(current, BuildStamp::current());
}

// The version and build number reach the stamp and the build the sync tells the phone.
TEST(BuildStamp, CurrentCarriesTheVersionAndBuildNumber) {
    BuildStamp current = BuildStamp::current();
    EXPECT_NE(current.version, "?");
    // Finding nothing outside digits and dots means the version has no suffix or stray space.
    EXPECT_EQ(current.version.find_first_not_of("0123456789."), std::string::npos) << current.version;
    // The version is already checked above; only the build number needs the git checkout, so the
    // rest is skipped without one.
    if (current.sha == "unknown") GTEST_SKIP() << "built outside a git checkout: no build number";
    std::optional<std::int64_t> build = SyncBuild::current();
    // Must stop the test when empty, since the value is dereferenced below.
    ASSERT_TRUE(build.has_value()) << current.buildNumber;
    EXPECT_GE(*build, 1);
    // The sync's number and the stamp's text must agree, so a build number that is not a plain
    // decimal fails.
    EXPECT_EQ(std::to_string(*build), current.buildNumber);
}

}  // namespace build_stamp_test
}  // namespace plimsy
