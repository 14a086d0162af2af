// The people store's pairing and head-start preview, on files sealed under the store's own code.
#include <gtest/gtest.h>

#include <memory>

#include "people/handles/handle_key.h"
#include "people/headstart/head_start_bundle.h"
#include "people/headstart/pairing.h"
#include "people/store/in_memory_orbit_repository.h"

namespace plimsy {
namespace {

constexpr std::uint32_t kStoreTestRounds = 1000;

struct StoreHeadStartFixture {
    std::unique_ptr<InMemoryOrbitRepository> store = std::make_unique<InMemoryOrbitRepository>(
        SyntheticBook::small(), std::nullopt, [] { return Date::since1970(1'780'000'000); });

    StoreHeadStartFixture() { store->setKdfIterations(kStoreTestRounds); }

    // A bundle for the code, with one row per phone given (a call each, messages for msgs).
    Bytes file(const std::string& code, const std::vector<std::string>& phones, bool delta = false,
               std::optional<std::vector<HeadStartBundle::Thread>> threads = std::nullopt) const {
        const std::string nonce = "00112233445566778899aabbccddeeff";
        const auto salt = Pairing::deriveSaltUncached(code, nonce, kStoreTestRounds);
        std::vector<HeadStartBundle::Row> rows;
        for (const auto& phone : phones) {
            HeadStartBundle::Row row;
            row.h = *HandleKey::key(salt, NormalizedHandle{HandleKind::phone, phone});
            row.calls = 1;
            row.msgs = 3;
            row.msgs_90d = 2;
            row.last_at = "2026-05-01";
            rows.push_back(row);
        }
        const auto generated = Date::since1970(1'779'000'000);
        HeadStartBundle bundle(nonce, HandleKey::fingerprint(salt), generated,
                               delta ? std::optional<Date>(generated.adding(-86400)) : std::nullopt,
                               HeadStartBundle::Sources{true, true, true}, rows, std::nullopt, threads, std::nullopt,
                               "UTC");
        const auto text = bundle.fileBytes(salt);
        return Bytes(text.begin(), text.end());
    }
};

TEST(StorePairing, CodesAndPairAgain) {
    StoreHeadStartFixture fixture;
    auto& store = *fixture.store;
    const auto first = store.pairing();
    EXPECT_EQ(store.pairing().code, first.code);
    EXPECT_FALSE(first.legacyCode);
    EXPECT_FALSE(first.fullReadExpected);
    const auto legacy = store.headStartCode();
    EXPECT_EQ(store.pairing().legacyCode, legacy);
    const auto again = store.pairAgain();
    EXPECT_NE(again.code, first.code);
    EXPECT_TRUE(again.fullReadExpected);
}

TEST(StorePairing, PreviewVerdicts) {
    StoreHeadStartFixture fixture;
    auto& store = *fixture.store;
    const auto code = store.pairing().code;
    const std::vector<std::string> phones{"+14065550101", "+14065550102", "+19995550000"};
    struct Case {
        const char* name;
        Bytes data;
        std::optional<HeadStartPreview::Kind> kind;
        HeadStartPreview::Verdict::Case verdict;
        std::int64_t rows;
        std::optional<std::int64_t> people;
        std::optional<std::int64_t> threads;
    };
    const std::vector<HeadStartBundle::Thread> oneThread{
        {std::string(32, 'a'), "Walks", {std::string(32, 'b'), std::string(32, 'c')}, std::nullopt, 3, false}};
    const std::vector<Case> cases{
        {"full", fixture.file(code, phones), HeadStartPreview::Kind::full, HeadStartPreview::Verdict::Case::ready, 3, 2,
         std::nullopt},
        {"with threads", fixture.file(code, phones, false, oneThread), HeadStartPreview::Kind::full,
         HeadStartPreview::Verdict::Case::ready, 3, 2, 1},
        {"empty thread list", fixture.file(code, phones, false, std::vector<HeadStartBundle::Thread>{}),
         HeadStartPreview::Kind::full, HeadStartPreview::Verdict::Case::ready, 3, 2, 0},
        {"delta without a base", fixture.file(code, phones, true), HeadStartPreview::Kind::delta,
         HeadStartPreview::Verdict::Case::needsFullRead, 3, std::nullopt, std::nullopt},
        {"another pairing", fixture.file("ABCDEF", phones), HeadStartPreview::Kind::full,
         HeadStartPreview::Verdict::Case::wrongPairing, 3, std::nullopt, std::nullopt},
        {"unreadable", Bytes{'n', 'o', 'p', 'e'}, std::nullopt, HeadStartPreview::Verdict::Case::unreadable, 0,
         std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto preview = store.previewHeadStart(c.data);
        EXPECT_EQ(preview.kind, c.kind) << c.name;
        EXPECT_EQ(preview.verdict.value, c.verdict) << c.name;
        EXPECT_EQ(preview.rows, c.rows) << c.name;
        EXPECT_EQ(preview.people, c.people) << c.name;
        EXPECT_EQ(preview.threads, c.threads) << c.name;
    }
    EXPECT_EQ(store.pairing().code, code);  // a preview keeps the pairing
    EXPECT_TRUE(store.headStartPeople().empty());
}

}  // namespace
}  // namespace plimsy
