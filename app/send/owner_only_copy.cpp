#include "app/send/owner_only_copy.h"

#include <QFile>
#include <QSaveFile>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace plimsy {

namespace {

constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString qPath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

std::string cannotWrite(const QFileDevice& target) {
    return "cannot write there: " + target.errorString().toStdString();
}

// Moves every byte of `source` into `target`; the reason when it stopped short.
std::optional<std::string> pump(QFile& source, QFileDevice& target) {
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const qint64 got = source.read(buffer.data(), static_cast<qint64>(buffer.size()));
        if (got < 0) return "cannot read the file: " + source.errorString().toStdString();
        if (got == 0) return std::nullopt;
        if (target.write(buffer.data(), got) != got) return cannotWrite(target);
    }
}

}  // namespace

std::optional<std::string> copyForTheOwner(const std::filesystem::path& from, const std::filesystem::path& to,
                                           bool replace) {
    QFile source(qPath(from));
    if (!source.open(QIODevice::ReadOnly))
        return "cannot read the file: " + source.errorString().toStdString();
    if (replace) {
        // Written beside the old file and swapped in at the end: a failure leaves the old one. The
        // file beside takes the old file's mode when it opens; it is narrowed before any byte.
        QSaveFile target(qPath(to));
        if (!target.open(QIODevice::WriteOnly)) return cannotWrite(target);
        if (::fchmod(target.handle(), S_IRUSR | S_IWUSR) != 0) {
            target.cancelWriting();
            return std::string("cannot write there: ") + std::strerror(errno);
        }
        if (auto failure = pump(source, target)) {
            target.cancelWriting();
            return failure;
        }
        if (!target.commit()) return cannotWrite(target);
        return std::nullopt;
    }
    QFile target(qPath(to));
    // NewOnly: a file that is already there, or appears now, is never replaced.
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly)) {
        if (target.exists()) return std::string("a file of that name is already there");
        return cannotWrite(target);
    }
    auto failure = pump(source, target);
    if (!failure && !target.flush()) failure = cannotWrite(target);
    target.close();
    if (!failure && target.error() != QFileDevice::NoError) failure = cannotWrite(target);
    if (failure) target.remove();
    return failure;
}

}  // namespace plimsy
