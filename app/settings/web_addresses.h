// The web pages the application opens in the desktop's browser, each a setting with a default:
// LinkedIn's data-export page and the form that requests the phone app's beta.
#pragma once

#include <QUrl>

namespace plimsy {

class AppSettings;

namespace WebAddresses {

inline constexpr const char* linkedInExportKey = "PlimsyMacLinkedInExportPage";
inline constexpr const char* linkedInExportDefault =
    "https://www.linkedin.com/mypreferences/d/download-my-data";
inline constexpr const char* betaFormKey = "PlimsyMacBetaForm";

// The setting's address, else the default; an empty URL when the text is no web address.
QUrl linkedInExportPage(const AppSettings& settings);
// The default is the product's web host's "/beta" page.
QUrl betaForm(const AppSettings& settings);

}  // namespace WebAddresses

}  // namespace plimsy
