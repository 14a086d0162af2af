// The process-wide cache of decoded contact photos, one small image per person, checked against a
// cheap stamp of the photo's bytes so a changed photo is noticed. Decoding runs on a thread of the
// cache's own, never on the window's: a face that is not decoded yet shows its initials, and the
// cache announces each batch of decoded faces. Everything else runs on the window's thread.
#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/core/worker_pool.h"
#include "people/base/bytes.h"

namespace plimsy {

struct MacPersonRow;
struct MacMapDot;
class MacOrbitModel;

class MacFaces : public QObject {
    Q_OBJECT
    Q_PROPERTY(int revision READ revision NOTIFY arrived)

public:
    // Decoded faces are at most this many pixels on their shorter side.
    static constexpr int maxSide = 64;

    struct Entry {
        std::size_t stamp = 0;
        QImage image;
    };
    // The map's faces: one image per person id, and a key that changes whenever a face is added
    // or dropped or one gets a new photo (the sum of each face's share, so adding one is a step).
    struct Faces {
        std::unordered_map<std::string, QImage> images;
        std::size_t key = 0;
        // People on the map whose photo is being decoded: the stamp asked for.
        std::unordered_map<std::string, std::size_t> waiting;
    };
    using RowLookup = std::function<const MacPersonRow*(const std::string&)>;

    // Made on first use, kept until the application ends.
    static MacFaces& shared();
    // Seeded once per run: the byte count, the first 64 bytes and the last 64 bytes.
    static std::size_t stamp(const Bytes& data);
    // The photo decoded and made at most `maxSide` on its shorter side; null when it cannot be
    // decoded.
    static QImage decode(const Bytes& data);

    MacFaces();
    ~MacFaces() override;

    // The row's face when its photo is decoded under the photo's current stamp; else null, and
    // the photo is queued for decoding unless it failed before with the same stamp.
    QImage image(const MacPersonRow& row);
    Faces faces(const std::vector<MacMapDot>& dots, const RowLookup& row);
    // Adds to `faces`, made by `faces` before the last announcement, the faces that came with it:
    // the same as asking `faces` again, in a step per face that came.
    void addArrived(Faces& faces) const;
    // Queues every row whose photo is not decoded under its stamp; failed photos are tried again.
    void prepare(const std::vector<MacPersonRow>& rows);
    // Prepares the model's rows now and after each of its loads; once per model.
    void follow(MacOrbitModel* model);

    int revision() const { return revision_; }
    const std::unordered_map<std::string, Entry>& images() const { return images_; }
    // Waits for queued decodes, takes their results in and announces them; for tests and benchmarks. Whether
    // all came in within the time.
    bool settle(int milliseconds = 30000);
    // How many photos are queued, being decoded or decoded but not announced yet.
    std::size_t waiting() const { return pending_.size() + arriving_.size(); }
    // Decoded faces are announced together at most this often, so the map is drawn again a few
    // times a second while faces come in rather than once per group.
    static constexpr int announceEveryMs = 50;
    // The longest the window's thread spent taking one batch in or announcing faces (what the
    // window does at once in answer), in milliseconds.
    double longestTakeMs() const { return longestTakeMs_; }

Q_SIGNALS:
    // Decoded faces came in.
    void arrived();

private:
    struct Job;
    // The face decoded under `stamp`, else null after queueing the photo unless it is being
    // decoded or failed under that stamp.
    QImage lookUp(const std::string& id, std::size_t stamp, const Bytes& data);
    void queue(const std::string& id, std::size_t stamp, const Bytes& data);
    void flush();
    void take(std::vector<std::pair<std::string, Entry>>& done,
              const std::vector<std::pair<std::string, std::size_t>>& failed);

    std::unordered_map<std::string, Entry> images_;
    void announce();

    std::vector<std::string> arriving_;     // decoded since the last announcement
    std::vector<std::string> arrivedLast_;  // the people whose faces the last announcement brought
    QTimer announcing_;
    std::unordered_map<std::string, std::size_t> pending_;  // id: stamp being decoded
    std::unordered_map<std::string, std::size_t> failed_;   // id: stamp that did not decode
    std::vector<std::shared_ptr<Job>> waiting_;
    std::shared_ptr<Job> gathering_;
    QSet<MacOrbitModel*> followed_;
    WorkerPool pool_;
    int revision_ = 0;
    int running_ = 0;
    std::atomic<int> onPool_{0};  // batches given to the pool and not decoded yet
    double longestTakeMs_ = 0;
};

}  // namespace plimsy
