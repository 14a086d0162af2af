// The save dialog's answer: which file it names and whether replacing that file was agreed to.
// The dialog answers as a desktop's dialog does, with the name it was given; the suffix is added
// after it, and a name that only the suffix makes taken is asked about once more.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <filesystem>

#include "app/PlimsyWindow/save_dialog_asker.h"
#include "app/tests/app_test_support.h"
#include "tools/testsupport/test_support.h"

namespace plimsy::testing {
namespace save_dialog_asker_test {

namespace fs = std::filesystem;

template <typename Widget>
Widget* shownWidget() {
    for (auto* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<Widget*>(widget); found && found->isVisible()) return found;
    return nullptr;
}

TEST(SaveDialogAsker, ReplacesOnlyAFileTheUserSaidYesToByItsFullName) {
    enum class Question { none, yes, no };
    struct Case {
        const char* name;
        bool taken;          // "head.plimsysignals" is in the folder already
        const char* chosen;  // the name the dialog hands back
        Question question;   // the question about replacing, and its answer
        const char* file;    // nothing: no file is chosen
        bool replaceConfirmed;
    };
    const std::vector<Case> cases = {
        {"a new name", false, "fresh.plimsysignals", Question::none, "fresh.plimsysignals", false},
        {"a new name without the suffix", false, "fresh", Question::none, "fresh.plimsysignals", false},
        {"the taken name the dialog asked about", true, "head.plimsysignals", Question::none,
         "head.plimsysignals", true},
        {"a name the suffix makes taken, kept", true, "head", Question::no, nullptr, false},
        {"a name the suffix makes taken, replaced", true, "head", Question::yes, "head.plimsysignals", true},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        if (c.taken) writeText(dir / "head.plimsysignals", "sent before");
        SaveDialogAsker asker;
        bool answered = false;
        std::optional<SaveLocationAsker::Choice> choice;
        asker.ask("head.plimsysignals", [&](std::optional<SaveLocationAsker::Choice> given) {
            answered = true;
            choice = std::move(given);
        });
        QFileDialog* dialog = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (dialog = shownWidget<QFileDialog>()) != nullptr; })) << c.name;
        dialog->selectFile(QString::fromStdString((dir / c.chosen).string()));
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);  // accepted without the dialog's own checks

        if (c.question == Question::none) {
            // The answer comes without a question, or a question comes first.
            ASSERT_TRUE(waitUntil([&] { return answered || shownWidget<QMessageBox>() != nullptr; }))
                << c.name;
            EXPECT_EQ(shownWidget<QMessageBox>(), nullptr) << c.name << ": asked about replacing";
        } else {
            QMessageBox* box = nullptr;
            ASSERT_TRUE(waitUntil([&] { return (box = shownWidget<QMessageBox>()) != nullptr; }))
                << c.name << ": never asked about replacing";
            EXPECT_TRUE(box->text().contains("head.plimsysignals")) << c.name;
            box->button(c.question == Question::yes ? QMessageBox::Yes : QMessageBox::No)->click();
        }
        ASSERT_TRUE(waitUntil([&] { return answered; })) << c.name;
        if (!c.file) {
            EXPECT_FALSE(choice) << c.name;
            continue;
        }
        ASSERT_TRUE(choice) << c.name;
        EXPECT_EQ(choice->file, dir / c.file) << c.name;
        EXPECT_EQ(choice->replaceConfirmed, c.replaceConfirmed) << c.name;
        EXPECT_TRUE(asker.canAsk()) << c.name;
    }
}

}  // namespace save_dialog_asker_test
}  // namespace plimsy::testing
