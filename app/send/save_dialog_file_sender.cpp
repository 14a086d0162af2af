#include "app/send/save_dialog_file_sender.h"

#include <QFile>
#include <QSaveFile>

#include <system_error>
#include <vector>

#include "app/core/background_queue.h"

namespace plimsy {

namespace {

QString qPath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// Moves every byte of `source` into `target`; the reason when it stopped short.
std::optional<std::string> pump(QFile& source, QFileDevice& target) {
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const qint64 got = source.read(buffer.data(), static_cast<qint64>(buffer.size()));
        if (got < 0) return "cannot read the file: " + source.errorString().toStdString();
        if (got == 0) return std::nullopt;
        if (target.write(buffer.data(), got) != got)
            return "cannot write there: " + target.errorString().toStdString();
    }
}

}  // namespace

SaveDialogFileSender::SaveDialogFileSender(std::shared_ptr<SaveLocationAsker> asker)
    : asker_(std::move(asker)), worker_(std::make_shared<BackgroundQueue>()) {}

SaveDialogFileSender::~SaveDialogFileSender() = default;

bool SaveDialogFileSender::canSend(const std::filesystem::path& file) const {
    std::error_code error;
    return asker_ && asker_->canAsk() && std::filesystem::is_regular_file(file, error);
}

void SaveDialogFileSender::send(const std::filesystem::path& file, Done done) {
    std::weak_ptr<BackgroundQueue> worker = worker_;
    asker_->ask(file.filename(), [worker, file, done](std::optional<SaveLocationAsker::Choice> choice) {
        auto queue = worker.lock();
        if (!choice || !queue) {
            done(Outcome::cancelled, {});
            return;
        }
        queue->post([file, choice = *choice, done] {
            std::error_code error;
            // The file's own folder goes once the file counts as sent, and the copy with it.
            if (std::filesystem::equivalent(choice.file.parent_path(), file.parent_path(), error)) {
                done(Outcome::failed, "that folder is emptied after the send; choose another");
                return;
            }
            if (auto failure = copy(file, choice.file, choice.replaceConfirmed)) {
                done(Outcome::failed, *failure);
                return;
            }
            done(Outcome::sent, choice.file.string());
        });
    });
}

std::optional<std::string> SaveDialogFileSender::copy(const std::filesystem::path& from,
                                                      const std::filesystem::path& to, bool replace) {
    QFile source(qPath(from));
    if (!source.open(QIODevice::ReadOnly))
        return "cannot read the file: " + source.errorString().toStdString();
    if (replace) {
        // Written beside the old file and swapped in at the end: a failure leaves the old one.
        QSaveFile target(qPath(to));
        if (!target.open(QIODevice::WriteOnly))
            return "cannot write there: " + target.errorString().toStdString();
        if (auto failure = pump(source, target)) {
            target.cancelWriting();
            return failure;
        }
        if (!target.commit()) return "cannot write there: " + target.errorString().toStdString();
        return std::nullopt;
    }
    QFile target(qPath(to));
    // NewOnly: a file that is already there, or appears now, is never replaced.
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (target.exists()) return std::string("a file of that name is already there");
        return "cannot write there: " + target.errorString().toStdString();
    }
    auto failure = pump(source, target);
    if (!failure && !target.flush()) failure = "cannot write there: " + target.errorString().toStdString();
    target.close();
    if (!failure && target.error() != QFileDevice::NoError)
        failure = "cannot write there: " + target.errorString().toStdString();
    if (failure) target.remove();
    return failure;
}

}  // namespace plimsy
