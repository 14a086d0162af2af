// Opening the application at login through an XDG autostart entry. The application opens at
// login exactly when its entry exists; the entry starts it with the login argument.
#pragma once

#include <filesystem>
#include <string>

#include "people/base/errors.h"

namespace plimsy {

class OpenAtLoginError : public Error {
public:
    using Error::Error;
};

class OpenAtLogin {
public:
    static constexpr const char* entryName = "app.plimsy.mac.desktop";

    // `autostartFolder` holds the entry; `program` is the executable the entry starts.
    OpenAtLogin(std::filesystem::path autostartFolder, std::filesystem::path program)
        : folder_(std::move(autostartFolder)), program_(std::move(program)) {}
    // $XDG_CONFIG_HOME/autostart (else ~/.config/autostart) for the running program.
    static OpenAtLogin standard();

    bool isOn() const;
    // Writes or removes the entry. Throws OpenAtLoginError when that did not take.
    void set(bool on) const;

    std::filesystem::path entry() const { return folder_ / entryName; }
    // The entry's text: the program, quoted by the desktop-entry rules, then the login argument.
    std::string entryText() const;

private:
    std::filesystem::path folder_;
    std::filesystem::path program_;
};

}  // namespace plimsy
