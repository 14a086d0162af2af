// The words of the window's menu bar: the View menu's text-size commands, and the menus as this
// desktop has them, a File menu with Setup, Close Window and Quit where a Mac has its application
// menu, then the View menu.
#pragma once

namespace plimsy::MacCopy {

inline constexpr const char* textBigger = "Make Text Bigger";
inline constexpr const char* textSmaller = "Make Text Smaller";
inline constexpr const char* textNormal = "Make Text Normal Size";

inline constexpr const char* fileMenu = "File";
inline constexpr const char* viewMenu = "View";
inline constexpr const char* closeWindow = "Close Window";
inline constexpr const char* quit = "Quit";
inline constexpr const char* menuBar = "Menu bar";

}  // namespace plimsy::MacCopy
