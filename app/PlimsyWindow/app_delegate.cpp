#include "app/PlimsyWindow/app_delegate.h"

#include "app/model/mac_model.h"

namespace plimsy {

// The model is set and the queue emptied before the first link is handled, so a link opened
// meanwhile goes straight to the model and none is handled twice.
void AppDelegate::attach(MacModel* model) {
    model_ = model;
    const QStringList taken = std::exchange(waiting_, {});
    for (const auto& url : taken) model->handleUrl(url);
}

void AppDelegate::open(const QStringList& urls) {
    if (!model_) {
        waiting_.append(urls);
        return;
    }
    auto* model = static_cast<MacModel*>(model_.data());
    for (const auto& url : urls) model->handleUrl(url);
    Q_EMIT activateRequested();
}

// Without a model or a sync the answer is to quit, whatever the tray shows.
bool AppDelegate::shouldQuitAfterLastWindowClosed(bool trayShown) const {
    auto* model = static_cast<MacModel*>(model_.data());
    if (!trayShown || !model || !model->sync()) return true;
    return !model->sync()->status().paired;
}

}  // namespace plimsy
