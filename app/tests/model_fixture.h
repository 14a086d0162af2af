// A MacModel on a scratch state folder and a generated sample source, with the secret service
// in memory, a fixed clock and a server on loopback; every collaborator can be swapped before
// start().
#pragma once

#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/compose/compose_window.h"
#include "app/model/mac_model.h"
#include "app/sync/open_at_login.h"
#include "app/tests/app_test_support.h"
#include "people/base/secret_store.h"
#include "people/sync/sync_secrets.h"
#include "signals/synchost/mac_sync_host.h"
#include "signals/synchost/sync_secrets_store.h"
#include "tools/sample-source/sample_phone_side.h"
#include "tools/sample-source/sample_source.h"
#include "tools/sample-source/sample_source_cache.h"
#include "tools/testsupport/test_support.h"
#include "tools/testsupport/window_thread_watch.h"

namespace plimsy::testing {

inline const Date fixtureNow = Date::since1970(978'307'200.0 + 770'472'000.0);

// What the collaborators were asked, in order, from any thread, noting what the window's
// thread asked.
class CallLog {
public:
    void add(std::string what) {
        const auto* app = QCoreApplication::instance();
        const bool onWindowThread = app && QThread::currentThread() == app->thread();
        std::lock_guard guard(lock_);
        if (onWindowThread) windowCalls_.push_back(what);
        calls_.push_back(std::move(what));
    }
    std::vector<std::string> calls() const {
        std::lock_guard guard(lock_);
        return calls_;
    }
    std::vector<std::string> windowThreadCalls() const {
        std::lock_guard guard(lock_);
        return windowCalls_;
    }
    void clear() {
        std::lock_guard guard(lock_);
        calls_.clear();
        windowCalls_.clear();
    }
    bool saw(const std::string& what) const {
        auto all = calls();
        return std::find(all.begin(), all.end(), what) != all.end();
    }

private:
    mutable std::mutex lock_;
    std::vector<std::string> calls_;
    std::vector<std::string> windowCalls_;
};

class RecordingSettings : public MemorySettingsBackend {
public:
    explicit RecordingSettings(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}
    std::optional<QVariant> value(const QString& key) const override {
        log_->add("read " + key.toStdString());
        return MemorySettingsBackend::value(key);
    }
    void setValue(const QString& key, const QVariant& value) override {
        log_->add("write " + key.toStdString());
        MemorySettingsBackend::setValue(key, value);
    }

private:
    std::shared_ptr<CallLog> log_;
};

class RecordingPairingStore : public PairingStore {
public:
    RecordingPairingStore(std::shared_ptr<PairingStore> inner, std::shared_ptr<CallLog> log)
        : inner_(std::move(inner)), log_(std::move(log)) {}
    std::optional<PairingRecord> load() override {
        log_->add("pairing load");
        return inner_->load();
    }
    void save(const PairingRecord& record) override {
        log_->add("pairing save");
        inner_->save(record);
    }
    void clear() override {
        log_->add("pairing clear");
        inner_->clear();
    }

private:
    std::shared_ptr<PairingStore> inner_;
    std::shared_ptr<CallLog> log_;
};

class RecordingSecretsStore : public SyncSecretsStore {
public:
    RecordingSecretsStore(std::shared_ptr<SyncSecretsStore> inner, std::shared_ptr<CallLog> log)
        : inner_(std::move(inner)), log_(std::move(log)) {}
    std::optional<SyncSecrets> load() override {
        log_->add("secrets load");
        return inner_->load();
    }
    void save(const SyncSecrets& secrets) override {
        log_->add("secrets save");
        inner_->save(secrets);
    }
    void clear() override {
        log_->add("secrets clear");
        inner_->clear();
    }

private:
    std::shared_ptr<SyncSecretsStore> inner_;
    std::shared_ptr<CallLog> log_;
};

struct ModelFixture {
    ScratchDir dir;
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    std::shared_ptr<RecordingSettings> stored = std::make_shared<RecordingSettings>(log);
    // The "secret service": one store behind both keychain stores, kept across launches.
    std::shared_ptr<InMemorySecretStore> secretService = std::make_shared<InMemorySecretStore>();
    QStringList arguments;
    Date now = fixtureNow;
    MacModelEnvironment env;
    // What the generated sample holds; empty without one.
    SampleSourceSummary summary;
    // The window's Composer parts; empty: the desktop's.
    std::optional<ComposeWindow::Parts> composer;

    std::filesystem::path source() const { return dir / "src"; }
    std::filesystem::path state() const { return dir / "state"; }

    // Arguments: the state folder and the sample source; add more before start().
    explicit ModelFixture(bool withSample = true) {
        if (withSample) summary = copyOfSampleSource(source(), SampleSourceOptions::tiny());
        arguments = {"-PlimsyMacStateDir", QString::fromStdString(state().string()), "-PlimsyMacSource",
                     QString::fromStdString(source().string())};
        env.home = dir / "home";
        env.dataHome = dir / "data";
        env.keychainPairingStore = [this] {
            log->add("pairing keychain");
            return std::make_shared<RecordingPairingStore>(std::make_shared<PairingKeychain>(secretService),
                                                           log);
        };
        env.keychainSecretsStore = [this] {
            log->add("secrets keychain");
            return std::make_shared<RecordingSecretsStore>(std::make_shared<SyncKeychain>(secretService),
                                                           log);
        };
        env.liveAccessCheck = [this] {
            log->add("live access");
            return FullDiskAccess::State::granted;
        };
        env.contactsAccess = [] { return MacContactsAccess::allowed; };
        env.clock = [this] { return now; };
        env.sweep = [this](const std::filesystem::path& root) {
            log->add("sweep");
            HeadStartRunner::sweep(root);
        };
        env.defaultWorkRoot = [this] { return dir / "private-work"; };
        env.serverFactory = [this](const std::string& name, std::shared_ptr<MacSyncHost> host) {
            log->add("server");
            auto server = std::make_shared<SyncServer>(name, host, std::uint16_t{0});
            // Limits a busy machine cannot run out of while a test's phone takes its time.
            const SyncDuration never = 2 * std::chrono::duration_cast<SyncDuration>(waitDeadline());
            server->setReceiveTimeout(never);
            server->setSessionLimit(never);
            return server;
        };
        env.openAtLogin = std::make_shared<OpenAtLogin>(dir / "autostart", "/usr/bin/plimsy");
        env.pairingRounds = 1000;
    }

    // A model started on the fixture; waits for its start-up to finish.
    std::unique_ptr<MacModel> start() {
        env.settings = std::make_shared<AppSettings>(stored, QStringList{"plimsy"} + arguments);
        auto model = std::make_unique<MacModel>(env);
        EXPECT_TRUE(waitUntil([&] { return model->started(); }));
        model->waitForWorker();
        EXPECT_TRUE(waitForQueued());
        return model;
    }
};

// Writes the state a first sync with the sample's phone side leaves, with the pairing in the
// fixture's keyring, and sets the fixture's clock to the sample's now; returns that phone side.
inline SamplePhoneSide pairWithSamplePhone(ModelFixture& fixture,
                                           const SamplePhoneSideOptions& options = {}) {
    const SyncSecrets secrets = SyncSecrets::fresh(std::nullopt, fixtureNow);
    SamplePhoneSide phone = makeSamplePhoneSide(fixture.summary, secrets.handleSalt, options);
    writeSamplePairedState(fixture.state(), phone, secrets);
    SyncKeychain(fixture.secretService).save(secrets);
    PairingKeychain(fixture.secretService).save(PairingRecord{secrets.handleSalt, secrets.bundleNonce});
    fixture.now = Date::sinceReferenceDate(static_cast<double>(fixture.summary.nowAppleSeconds));
    return phone;
}

// Whether a reload of the orbit is waiting out its delay.
inline bool orbitReloadDue(const MacModel& model) {
    auto* reload = model.findChild<QTimer*>(QStringLiteral("orbitReload"), Qt::FindDirectChildrenOnly);
    return reload && reload->isActive();
}

// Waits for the model's worker, its thread scan and names read, and the results they posted.
inline void settle(MacModel& model) {
    EXPECT_TRUE(waitUntil([&] { return !model.scanningThreads() && !model.loadingNames(); }));
    for (int i = 0; i < 3; ++i) {
        model.waitForWorker();
        EXPECT_TRUE(waitForQueued());
    }
}

// Past the first run and paired by code: the window shows its pages and the sidebar's sync card.
inline void pairPastFirstRun(MacModel& model) {
    model.finishReading();
    model.adoptSyncPairing(SyncSecrets::fresh(std::nullopt, fixtureNow));
    settle(model);
}

}  // namespace plimsy::testing
