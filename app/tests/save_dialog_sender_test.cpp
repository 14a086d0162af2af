// The save-dialog sender without a dialog: a fake asker answers, and the outcome, the file at the
// chosen place and any file already there are checked; then the same sender under the app model.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/send/folder_file_sender.h"
#include "app/send/save_dialog_file_sender.h"
#include "app/tests/model_fixture.h"
#include "signals/synchost/read_send_copy.h"

namespace plimsy::testing {
namespace save_dialog_sender_test {

namespace fs = std::filesystem;
using Outcome = FileSender::Outcome;
using Kind = MacModel::Phase::Kind;

// Answers every question at once with the choice it was given; records what it was asked.
class FakeAsker : public SaveLocationAsker {
public:
    std::optional<Choice> choice;
    bool open = false;
    std::vector<fs::path> asked;
    bool canAsk() const override { return !open; }
    void ask(const fs::path& name, Answered answered) override {
        asked.push_back(name);
        answered(choice);
    }
};

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Answer {
    Outcome outcome = Outcome::notSent;
    std::string detail;
    bool came = false;
};

// Sends through `sender` and waits for its answer (the copy runs on the sender's worker).
Answer sendAndWait(SaveDialogFileSender& sender, const fs::path& file) {
    auto answer = std::make_shared<Answer>();
    auto lock = std::make_shared<std::mutex>();
    sender.send(file, [answer, lock](Outcome outcome, const std::string& detail) {
        std::lock_guard guard(*lock);
        *answer = {outcome, detail, true};
    });
    EXPECT_TRUE(waitUntil([&] {
        std::lock_guard guard(*lock);
        return answer->came;
    }));
    std::lock_guard guard(*lock);
    return *answer;
}

TEST(SaveDialogFileSender, MapsTheDialogAndTheCopyToOutcomes) {
    ScratchDir dir;
    const fs::path file = dir / "work" / "run" / "Head start.plimsysignals";
    const std::string sealed((1 << 20) + 100, 's');  // more than one copy buffer
    write(file, sealed);
    const fs::path out = dir / "out";
    write(out / "taken.plimsysignals", "old");

    struct Case {
        const char* name;
        std::optional<SaveLocationAsker::Choice> choice;
        Outcome outcome;
        std::optional<std::string> after;  // the chosen file's contents afterwards; none: absent
    };
    const std::vector<Case> cases = {
        {"closed without choosing", std::nullopt, Outcome::cancelled, std::nullopt},
        {"a new name", SaveLocationAsker::Choice{out / "new.plimsysignals", false}, Outcome::sent, sealed},
        {"replace confirmed", SaveLocationAsker::Choice{out / "taken.plimsysignals", true}, Outcome::sent,
         sealed},
        // A file that appeared after the dialog closed is never replaced.
        {"taken, not confirmed", SaveLocationAsker::Choice{out / "late.plimsysignals", false},
         Outcome::failed, "late"},
        {"no such folder", SaveLocationAsker::Choice{out / "missing" / "x.plimsysignals", false},
         Outcome::failed, std::nullopt},
        {"replace into a missing folder",
         SaveLocationAsker::Choice{out / "missing" / "y.plimsysignals", true}, Outcome::failed, std::nullopt},
        // The run folder goes once the file counts as sent: a copy there would go with it.
        {"the file's own folder", SaveLocationAsker::Choice{file.parent_path() / "copy.plimsysignals", false},
         Outcome::failed, std::nullopt},
    };
    write(out / "late.plimsysignals", "late");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto asker = std::make_shared<FakeAsker>();
        asker->choice = c.choice;
        SaveDialogFileSender sender(asker);
        ASSERT_TRUE(sender.canSend(file));
        const Answer answer = sendAndWait(sender, file);
        EXPECT_EQ(answer.outcome, c.outcome) << answer.detail;
        EXPECT_EQ(asker->asked, std::vector<fs::path>{"Head start.plimsysignals"});
        if (c.outcome == Outcome::failed) {
            EXPECT_FALSE(answer.detail.empty());
        }
        if (c.choice && c.after) {
            EXPECT_EQ(contents(c.choice->file), *c.after);
        } else if (c.choice) {
            EXPECT_FALSE(fs::exists(c.choice->file));
        }
        EXPECT_EQ(contents(file), sealed);
    }
    // No partial or temporary file is left beside the chosen ones.
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(out)) left.insert(entry.path().filename().string());
    EXPECT_EQ(left,
              (std::set<std::string>{"late.plimsysignals", "new.plimsysignals", "taken.plimsysignals"}));
}

// The copy holds the salted signals and plain phone numbers: it is its owner's alone, new or
// replacing a file of a wider mode, from a source of any mode, by either sender.
TEST(SaveDialogFileSender, EveryCopyIsItsOwnersAlone) {
    ScratchDir dir;
    const fs::path file = dir / "work" / "run" / "Head start.plimsysignals";
    write(file, "sealed");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    const fs::path out = dir / "out";
    write(out / "read by all.plimsysignals", "old");
    fs::permissions(out / "read by all.plimsysignals", fs::perms::owner_read | fs::perms::owner_write |
                                                           fs::perms::group_read | fs::perms::others_read);
    write(out / "written by all.plimsysignals", "old");
    fs::permissions(out / "written by all.plimsysignals", fs::perms::all);

    const std::vector<SaveLocationAsker::Choice> choices{
        {out / "new.plimsysignals", false},
        {out / "read by all.plimsysignals", true},
        {out / "written by all.plimsysignals", true},
    };
    for (const SaveLocationAsker::Choice& choice : choices) {
        SCOPED_TRACE(choice.file.filename().string());
        auto asker = std::make_shared<FakeAsker>();
        asker->choice = choice;
        SaveDialogFileSender sender(asker);
        ASSERT_EQ(sendAndWait(sender, file).outcome, Outcome::sent);
        EXPECT_EQ(contents(choice.file), "sealed");
        EXPECT_EQ(fs::status(choice.file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    }

    FolderFileSender folder(out / "Downloads");
    std::mutex lock;
    std::optional<std::pair<Outcome, std::string>> answer;
    folder.send(file, [&](Outcome outcome, const std::string& detail) {
        std::lock_guard guard(lock);
        answer.emplace(outcome, detail);
    });
    ASSERT_TRUE(waitUntil([&] {
        std::lock_guard guard(lock);
        return answer.has_value();
    }));
    ASSERT_EQ(answer->first, Outcome::sent) << answer->second;
    EXPECT_EQ(contents(answer->second), "sealed");
    EXPECT_EQ(fs::status(answer->second).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(SaveDialogFileSender, CannotSendWhileAskingOrWithoutAFile) {
    ScratchDir dir;
    auto asker = std::make_shared<FakeAsker>();
    SaveDialogFileSender sender(asker);
    write(dir / "f.plimsysignals", "x");
    EXPECT_TRUE(sender.canSend(dir / "f.plimsysignals"));
    EXPECT_FALSE(sender.canSend(dir / "absent.plimsysignals"));
    EXPECT_FALSE(sender.canSend(dir.path()));
    asker->open = true;
    EXPECT_FALSE(sender.canSend(dir / "f.plimsysignals"));
    EXPECT_FALSE(SaveDialogFileSender(nullptr).canSend(dir / "f.plimsysignals"));
}

// Under the app model: a cancel keeps the file ready, a failed copy shows the not-sent text and
// records nothing, and a good copy records the send.
TEST(SaveDialogFileSender, UnderTheModelOnlyACopyThatWorkedCountsAsSent) {
    ModelFixture fixture;
    auto asker = std::make_shared<FakeAsker>();
    fixture.env.fileSender = std::make_shared<SaveDialogFileSender>(asker);
    fixture.arguments += QStringList{"-PlimsyMacPairCode", "ABCDEF"};
    auto model = fixture.start();
    model->applyLaunchOptions();
    ASSERT_TRUE(waitUntil([&] { return model->pairing().has_value() && model->phase().kind == Kind::idle; }));
    model->readThenSend(false);
    ASSERT_TRUE(waitUntil([&] { return model->phase().kind == Kind::ready; })) << model->phase().message;
    const fs::path file = model->prepared()->bundleURL;
    const fs::path mark = HighWaterStore::inFolder(fixture.state()).url();

    model->sendPrepared();
    ASSERT_TRUE(waitUntil([&] { return model->phase().kind != Kind::sending; }));
    EXPECT_EQ(model->phase().kind, Kind::ready);
    EXPECT_TRUE(model->hasPrepared());

    asker->choice = SaveLocationAsker::Choice{fixture.dir / "nowhere" / "x.plimsysignals", false};
    model->sendPrepared();
    ASSERT_TRUE(waitUntil([&] { return model->phase().kind != Kind::sending; }));
    EXPECT_EQ(model->phase(), MacModel::Phase::failed(MacCopy::notSentFailure));
    EXPECT_TRUE(model->hasPrepared());
    EXPECT_FALSE(fs::exists(mark));
    EXPECT_FALSE(model->lastSent());

    const fs::path chosen = fixture.dir / "Downloads" / "head start.plimsysignals";
    fs::create_directories(chosen.parent_path());
    asker->choice = SaveLocationAsker::Choice{chosen, false};
    model->sendPrepared();
    ASSERT_TRUE(waitUntil([&] { return model->phase().kind == Kind::sent; })) << model->phase().message;
    settle(*model);
    EXPECT_TRUE(fs::exists(mark));
    EXPECT_TRUE(model->lastSent());
    EXPECT_FALSE(fs::exists(file));  // the run folder went; the user's copy stays
    EXPECT_GT(fs::file_size(chosen), 0u);
}

}  // namespace save_dialog_sender_test
}  // namespace plimsy::testing
