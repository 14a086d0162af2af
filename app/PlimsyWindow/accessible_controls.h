// What a screen reader reads of the window's controls where Qt Quick's own accessible items fall
// short in this Qt: a disabled control says it is disabled; a button that is a check box or a
// radio button says so (Qt gives every button the role Button again whenever accessibility
// starts, so a button names its role in `accessibleRole`), is checkable, and toggles by its
// press; a control that opens and closes says whether it is open (`accessibleExpanded`); the
// states a control's role or keys imply (checkable, focusable) and those it names
// (`accessibleCheckable`, `accessibleSelectable`) are read when asked, never set on it as it is
// made, where Qt would send each as a change of an object not yet named; and a
// change of selected state reaches the screen reader, which this Qt's AT-SPI bridge leaves out,
// once, from the control's keyboard stop. A description that repeats the name is left out (the
// window's, a text field's placeholder, which a described field keeps apart in
// `accessibleDescription`), a popup is named by its `accessibleName` or else its title, and each
// action is listed once. A screen reader's Press (or Toggle) does what a click does, through the
// window's press gate: a button is clicked as Space clicks it (Qt Quick Controls' buttons of this
// Qt do nothing on a Press of their own), a stop with its own press handler runs that.
#pragma once

namespace plimsy {

// Puts the window's accessible controls before Qt Quick's own for every item made after it, and
// passes every accessibility event on; once per process, before the first window is made.
void installAccessibleControls();

// While it lives, no accessibility event reaches the screen reader. A window's items are destroyed
// under it: a Qt Quick Controls item, as it goes, tells the reader it is hidden, and the bridge then
// asks the item its role through the control part of it already destroyed, which writes over the
// item (its next signal crashes). Nothing is left to tell of a window that is going.
class ScreenReaderQuiet {
public:
    ScreenReaderQuiet();
    ~ScreenReaderQuiet();
    ScreenReaderQuiet(const ScreenReaderQuiet&) = delete;
    ScreenReaderQuiet& operator=(const ScreenReaderQuiet&) = delete;
};

}  // namespace plimsy
