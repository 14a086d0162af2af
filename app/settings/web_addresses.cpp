#include "app/settings/web_addresses.h"

#include <string>

#include "app/settings/app_settings.h"
#include "people/headstart/pair_link.h"

namespace plimsy::WebAddresses {

namespace {

// Only http and https addresses leave for the browser: a setting cannot open a local program.
QUrl webAddress(const std::string& text) {
    const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return {};
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || scheme == QLatin1String("http") ? url : QUrl();
}

}  // namespace

QUrl linkedInExportPage(const AppSettings& settings) {
    return webAddress(
        settings.string(QString::fromLatin1(linkedInExportKey)).value_or(linkedInExportDefault));
}

QUrl betaForm(const AppSettings& settings) {
    const std::string fallback = "https://" + std::string(PairLink::webHost()) + "/beta";
    return webAddress(settings.string(QString::fromLatin1(betaFormKey)).value_or(fallback));
}

}  // namespace plimsy::WebAddresses
