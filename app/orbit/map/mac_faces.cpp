/*
 * Decodes people's photos on a pool thread and keeps the faces by person id, each with a stamp of
 * the bytes it came from. A lookup that misses queues the photo; flush sends what has gathered to
 * the pool in batches, take files the results, and announce reports them together through arrived.
 * pending_ holds the stamp asked for last, and a result with any other stamp is dropped. The maps
 * are used without a lock on the object's own thread, so pool work must keep to its batch and hand
 * results over by message.
 */
#include "app/orbit/map/mac_faces.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHashFunctions>
#include <QImageReader>
#include <QMetaObject>

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/core/window_courier.h"
#include "app/orbit/orbit_page_model.h"
#include "people/base/give_back_once_quiet.h"
#include "signals/orbit-map/mac_orbit_map_layout.h"

namespace plimsy {

namespace {
constexpr std::size_t stampEdge = 64;
constexpr std::size_t facesPerBatch = 32;

// Holds one seed for the whole process so that stamps and keys made at different times can be
// compared. They have no meaning in another run and should not be stored.
std::size_t processSeed() {
    static const std::size_t seed = QHashSeed::globalSeed();
    return seed;
}

// One face's share of the map's faces key.
std::size_t keyShare(const std::string& id, std::size_t photoStamp) {
    return qHashMulti(processSeed(), QByteArrayView(id.data(), static_cast<qsizetype>(id.size())),
                      photoStamp);
}
}  // namespace

// The photos of one batch, as copies of their bytes, so decoding does not depend on the person
// rows staying alive or unchanged.
struct MacFaces::Job {
    struct Item {
        std::string id;
        std::size_t stamp = 0;
        QByteArray data;
    };
    std::vector<Item> items;
};

MacFaces& MacFaces::shared() {
    // Made on first use and never deleted, so it stays valid for whatever still refers to it while
    // the process exits.
    static MacFaces* faces = new MacFaces;
    return *faces;
}

// Hashes the size and at most 64 bytes from each end, so the cost does not grow with the photo.
// For 100 bytes the second part starts at 36 and overlaps the first; for 10 bytes both parts cover
// everything.
std::size_t MacFaces::stamp(const Bytes& data) {
    std::size_t seed = qHash(static_cast<quint64>(data.size()), processSeed());
    const std::size_t edge = std::min(stampEdge, data.size());
    seed = qHashBits(data.data(), edge, seed);
    seed = qHashBits(data.data() + (data.size() - edge), edge, seed);
    return seed;
}

QImage MacFaces::decode(const Bytes& data) {
    if (data.empty()) return {};
    QByteArray bytes(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    // Asks the reader for a smaller image up front, which can spare a decoding at full size.
    // Expanding makes the shorter side maxSide: if that were 300, 4000 by 3000 would become 400 by
    // 300. As the target is square, a quarter turn by the auto transform does not alter the
    // result's shorter side.
    if (full.isValid() && std::min(full.width(), full.height()) > maxSide) {
        reader.setScaledSize(full.scaled(maxSide, maxSide, Qt::KeepAspectRatioByExpanding));
    }
    QImage image = reader.read();
    if (image.isNull()) return {};
    // Catches images that are still too large, such as those whose size the reader could not tell
    // before reading.
    if (std::min(image.width(), image.height()) > maxSide) {
        image = image.scaled(maxSide, maxSide, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

MacFaces::MacFaces() {
    // One thread, so batches are decoded one after another.
    pool_.setMaxThreadCount(1);
    announcing_.setSingleShot(true);
    announcing_.setInterval(announceEveryMs);
    connect(&announcing_, &QTimer::timeout, this, &MacFaces::announce);
}

MacFaces::~MacFaces() {
    // The pool's work captures this, so it has to end before the members go.
    pool_.waitForDone();
}

QImage MacFaces::image(const MacPersonRow& row) {
    if (!row.details.photo) return {};
    return lookUp(row.id, stamp(*row.details.photo), *row.details.photo);
}

// Gives the face at once or a null image, never waiting. A face kept for an older photo is not
// returned, and a photo already pending or failed with this stamp is not queued again.
QImage MacFaces::lookUp(const std::string& id, std::size_t photoStamp, const Bytes& data) {
    if (auto found = images_.find(id); found != images_.end() && found->second.stamp == photoStamp) {
        return found->second.image;
    }
    if (auto found = pending_.find(id); found != pending_.end() && found->second == photoStamp) return {};
    if (auto found = failed_.find(id); found != failed_.end() && found->second == photoStamp) return {};
    queue(id, photoStamp, data);
    return {};
}

MacFaces::Faces MacFaces::faces(const std::vector<MacMapDot>& dots, const RowLookup& row) {
    Faces result;
    result.images.reserve(dots.size());
    std::size_t key = processSeed();
    for (const MacMapDot& dot : dots) {
        // Several dots may share a row; the first one that yields a face settles it, so its share
        // enters the key once.
        if (!dot.photo || result.images.contains(dot.row)) continue;
        const MacPersonRow* person = row(dot.row);
        if (!person || !person->details.photo) continue;
        const std::size_t photoStamp = stamp(*person->details.photo);
        QImage face = lookUp(dot.row, photoStamp, *person->details.photo);
        if (face.isNull()) {
            // A null face may also mean a failed decoding; only pending ones are noted, since only
            // they can still arrive.
            if (pending_.contains(dot.row)) result.waiting.emplace(dot.row, photoStamp);
            continue;
        }
        result.images.emplace(dot.row, std::move(face));
        // Shares are summed, so the order of the dots does not matter and addArrived can extend
        // the key without hashing every face again.
        key += keyShare(dot.row, photoStamp);
    }
    result.key = key;
    return result;
}

// Brings an earlier result up to date with the latest announcement alone. A result that missed an
// announcement keeps those ids in waiting and has to be built again with faces.
void MacFaces::addArrived(Faces& faces) const {
    for (const std::string& id : arrivedLast_) {
        const auto waited = faces.waiting.find(id);
        if (waited == faces.waiting.end()) continue;
        const auto decoded = images_.find(id);
        // The person's photo may have changed since the result was built, so the stamp has to be
        // the one it waited for.
        if (decoded == images_.end() || decoded->second.stamp != waited->second) continue;
        faces.images.emplace(id, decoded->second.image);
        faces.key += keyShare(id, waited->second);
        faces.waiting.erase(waited);
    }
}

void MacFaces::prepare(const std::vector<MacPersonRow>& rows) {
    for (const MacPersonRow& row : rows) {
        if (!row.details.photo) continue;
        const std::size_t photoStamp = stamp(*row.details.photo);
        if (auto found = images_.find(row.id); found != images_.end() && found->second.stamp == photoStamp)
            continue;
        if (auto found = pending_.find(row.id); found != pending_.end() && found->second == photoStamp)
            continue;
        // Forgetting the failure gives the photo another try at each load, while lookUp leaves a
        // failed stamp alone.
        failed_.erase(row.id);
        queue(row.id, photoStamp, *row.details.photo);
    }
}

void MacFaces::follow(MacOrbitModel* model) {
    if (!model || followed_.contains(model)) return;
    followed_.insert(model);
    // Another model could later be created at the same address, and a leftover entry would keep it
    // from being followed.
    connect(model, &QObject::destroyed, this, [this, model] { followed_.remove(model); });
    connect(model, &MacOrbitModel::loaded, this, [this, model] { prepare(model->rows()); });
    // The model may have loaded before it was followed, in which case no signal comes for the rows
    // it already has.
    prepare(model->rows());
}

void MacFaces::queue(const std::string& id, std::size_t photoStamp, const Bytes& data) {
    // Replaces the stamp of any older photo still being decoded, which makes take ignore that
    // result.
    pending_[id] = photoStamp;
    if (!gathering_) {
        gathering_ = std::make_shared<Job>();
        // Queued once per gathering, so all lookups made before the event loop runs again share
        // one flush.
        QMetaObject::invokeMethod(
            this, [this] { flush(); }, Qt::QueuedConnection);
    }
    gathering_->items.push_back(
        {id, photoStamp,
         QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()))});
}

void MacFaces::flush() {
    if (!gathering_) return;
    std::shared_ptr<Job> all = std::move(gathering_);
    gathering_.reset();
    // 70 photos make batches of 32, 32 and 6, so the first faces can be taken before the last are
    // decoded.
    for (std::size_t from = 0; from < all->items.size(); from += facesPerBatch) {
        auto batch = std::make_shared<Job>();
        const std::size_t to = std::min(all->items.size(), from + facesPerBatch);
        batch->items.assign(std::make_move_iterator(all->items.begin() + static_cast<std::ptrdiff_t>(from)),
                            std::make_move_iterator(all->items.begin() + static_cast<std::ptrdiff_t>(to)));
        // running_ counts batches not yet taken and changes on the object's thread only; onPool_
        // counts those still decoding and is atomic because the pool thread lowers it.
        ++running_;
        onPool_.fetch_add(1);
        pool_.start([this, batch] {
            std::vector<std::pair<std::string, Entry>> done;
            std::vector<std::pair<std::string, std::size_t>> failed;
            for (Job::Item& item : batch->items) {
                const auto* begin = reinterpret_cast<const std::uint8_t*>(item.data.constData());
                QImage face = decode(Bytes(begin, begin + item.data.size()));
                if (face.isNull()) {
                    failed.emplace_back(item.id, item.stamp);
                } else {
                    done.emplace_back(item.id, Entry{item.stamp, std::move(face)});
                }
            }
            // Through the window's courier, so that this lowered thread never holds the window's
            // event queue, and the decoded faces' memory goes back off the window once taken
            // (the destructor waits for the pool, and so for this to be queued).
            window_courier::send(
                std::make_shared<window_courier::Address>(this),
                [this, done = std::move(done), failed = std::move(failed)]() mutable { take(done, failed); });
            // Once the last batch is decoded, the memory freed meanwhile (the photos' copies,
            // their decodings at full size, and what the people's load left on the window's
            // thread) goes back to the system rather than staying with the idle map.
            if (onPool_.fetch_sub(1) == 1) giveBackFreedMemoryOnceQuiet();
        });
    }
}

void MacFaces::take(std::vector<std::pair<std::string, Entry>>& done,
                    const std::vector<std::pair<std::string, std::size_t>>& failed) {
    QElapsedTimer timer;
    timer.start();
    --running_;
    for (auto& [id, entry] : done) {
        // A newer photo of the person may have been queued since; only the stamp asked for last counts.
        const auto asked = pending_.find(id);
        if (asked == pending_.end() || asked->second != entry.stamp) continue;
        pending_.erase(asked);
        images_[id] = std::move(entry);
        arriving_.push_back(id);
    }
    for (const auto& [id, photoStamp] : failed) {
        const auto asked = pending_.find(id);
        if (asked == pending_.end() || asked->second != photoStamp) continue;
        pending_.erase(asked);
        failed_[id] = photoStamp;
    }
    // A running timer is left alone, so faces that come in meanwhile join its announcement and do
    // not put it off.
    if (!arriving_.empty() && !announcing_.isActive()) announcing_.start();
    longestTakeMs_ = std::max(longestTakeMs_, static_cast<double>(timer.nsecsElapsed()) / 1e6);
}

void MacFaces::announce() {
    // settle calls this directly, so a timer still running from take is stopped here.
    announcing_.stop();
    if (arriving_.empty()) return;
    QElapsedTimer timer;
    timer.start();
    // Set before arrived goes out, because addArrived reads this list and handlers may call it.
    arrivedLast_ = std::move(arriving_);
    arriving_.clear();
    ++revision_;
    Q_EMIT arrived();
    longestTakeMs_ = std::max(longestTakeMs_, static_cast<double>(timer.nsecsElapsed()) / 1e6);
}

// Blocks the caller until the queued photos are decoded and announced, or gives false once the
// time is up. The work comes before the time check, so even 0 milliseconds makes one pass.
bool MacFaces::settle(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        flush();
        // Delivers the calls queued for this object, since the event loop does not run while this
        // loop holds the thread.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        if (running_ == 0 && !gathering_) {
            announce();
            return true;
        }
        if (timer.elapsed() >= milliseconds) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace plimsy
