// Settings that cannot be stored, for the application's tests: a SettingsBackend over another
// that drops every change from the `from`th on, as QSettings does when its file cannot be
// written (the change is gone at the next start). Header only: it needs the application's
// settings layer, which only the application's tests link.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

#include "app/settings/app_settings.h"

namespace plimsy::faults {

class FailingSettingsBackend : public SettingsBackend {
public:
    explicit FailingSettingsBackend(std::shared_ptr<SettingsBackend> stored) : stored_(std::move(stored)) {}

    // Changes from the `from`th on (counted from 1 from now) are dropped; 0: none are.
    void failFrom(std::size_t from) {
        changes_ = 0;
        failFrom_ = from;
    }
    std::size_t changesRefused() const { return refused_; }

    std::optional<QVariant> value(const QString& key) const override { return stored_->value(key); }
    void setValue(const QString& key, const QVariant& value) override {
        if (!refuse()) stored_->setValue(key, value);
    }
    void remove(const QString& key) override {
        if (!refuse()) stored_->remove(key);
    }

private:
    bool refuse() {
        const std::size_t number = ++changes_;
        const std::size_t from = failFrom_;
        if (from == 0 || number < from) return false;
        ++refused_;
        return true;
    }

    std::shared_ptr<SettingsBackend> stored_;
    std::atomic<std::size_t> changes_{0};
    std::atomic<std::size_t> failFrom_{0};
    std::atomic<std::size_t> refused_{0};
};

}  // namespace plimsy::faults
