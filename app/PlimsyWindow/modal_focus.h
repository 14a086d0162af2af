// Where the keys go around the window's sheets and popovers. A sheet drawn as an item that says
// it is modal (a `modal` property set true) keeps Tab and Shift+Tab among its own stops while it
// shows, as a popover's own layer already does; and whatever had the keys when a sheet or
// popover took them gets them back when it closes, if it is still shown and enabled. A menu puts
// the keys on its own items as it opens, in its own order.
//
// Keys are never lost: when the control that has them is destroyed or hidden (a row a list drops,
// a chip a choice makes again, a sheet's buttons giving way to others), or shows another subject
// (a row its list gave to another person), they go to the control of the same subject: what a
// control stands for is the key of the row it lies in, from the model of every list, grid or
// repeater that made it (a person's id, a tag's name; a list made over a mere count of rows says
// it with a `focusSubject` on the row), and the same control, by its identifier, of the same
// tag, crew or person has them. On their way the window never tells a reader of the focus scopes
// around the control gone they fall through. Where none stands for it in a popover that names its
// first stop (`firstStop`: a round of questions, whose next question is made in the place of the
// one the control was of), they go to that stop, once it is made. Only where none of the same
// page, sheet or popover stands for it do they go to the nearest stop still shown there: among
// what is left of the control's own part of it first, nearest where the control was drawn; and
// if the control of that subject is made after all before the user presses anything, the keys
// go on to it. Only an act that takes the whole page
// away (one that navigates) leaves them to the sidebar's list. And Tab from the last row a list
// has made, while the list has rows after it still being made, waits for the next one rather
// than leaving the list. Tab goes along a list's rows in the order they are drawn, whatever the
// order the list made them in.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

#include <functional>
#include <optional>

namespace plimsy {

class ModalFocus : public QObject {
    Q_OBJECT

public:
    // Owned by `owner`, which deletes it before the window.
    ModalFocus(QQuickWindow* window, QObject* owner);

    // The sheet or popover layer the item lies in (the innermost), or null.
    static QQuickItem* layerOf(QQuickItem* item);
    // Whether Tab can stop on the item.
    static bool isStop(const QQuickItem* item);
    // Which control of which subject the stop is (its identifier and the key of the rows it lies
    // in, from their models, else the `focusSubject` of it or of the nearest item holding it that
    // has one), or empty when nothing around it says.
    static QString subjectOf(const QQuickItem* item);
    // Whether the item lies in a row a model made (a list's, a grid's, a repeater's).
    static bool inModelRow(const QQuickItem* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusMoved();
    static bool byKeys(const QQuickItem* item);
    void focusedHidden();
    // Where the keys are, remembered while a stop has them: what is left of its surroundings
    // once it is gone.
    struct Whereabouts {
        QPointer<QQuickItem> item;
        // Its ancestors, its parent first, up to the window's content item.
        QList<QPointer<QQuickItem>> ancestors;
        QRectF drawn;
        // Whether it had them from the keyboard (its ring shown).
        bool byKeys = false;
        // What it stands for (`subjectOf`), or empty.
        QString subject;
    };
    Whereabouts whereabouts(QQuickItem* item) const;
    // Whether the stop remembered has gone from sight with the keys.
    bool lost(const Whereabouts& where) const;
    // Whether the item the keys fell to is no place for them.
    bool fellAside(const Whereabouts& where, QQuickItem* now) const;
    void recoverSoon(const Whereabouts& where, int turns = 2);
    // The sheet or popover the stop remembered lay in (the innermost), or null.
    static QQuickItem* innermostLayer(const Whereabouts& where);
    // Whether a focus event is the window handing the keys of a stop going to what holds it.
    bool fallingAside(QObject* watched);
    // The stop with the keys shown for another subject than it was given them for: treated as lost.
    void followRebound();
    // Tells a reader of the popover that kept the keys itself, whose taking them was not told.
    void tellUntold();
    // The first stop that matches, searched from the stop's own part of its page, sheet or
    // popover outwards, never outside that page, sheet or popover; null when none matches.
    QQuickItem* searchAround(const Whereabouts& where,
                             const std::function<void(QQuickItem* under, QQuickItem*& found)>& look) const;
    // The stop shown of the same subject as the stop gone, or null.
    QQuickItem* sameSubjectLeft(const Whereabouts& where) const;
    // The nearest stop shown that is left of the stop's page, sheet or popover, or null.
    QQuickItem* nearestLeft(const Whereabouts& where) const;
    // Each frame while the keys rest where they went in place of a stop gone whose subject had
    // no control left: the keys go on to that subject's control once it is made.
    void lookForTheSubject();
    // Before Tab leaves a list from its last row made: the list's next row, made at once.
    void makeNextRow(QQuickItem* at, bool forward);
    void toFirstStop(QQuickItem* layer, int turns = 3);
    void keepInside(QQuickItem* layer);
    QQuickItem* modalSheetShown() const;
    static QQuickItem* firstStop(QQuickItem* layer);
    static QQuickItem* lastStop(QQuickItem* layer);
    void closed(QQuickItem* layer);
    void giveBack(const QPointer<QQuickItem>& opener, const QPointer<QQuickItem>& layer, bool byKeys);

    struct Opened {
        QPointer<QQuickItem> layer;
        QPointer<QQuickItem> opener;
        // Whether the opener had the keys from the keyboard (its ring shown) as the layer took them.
        bool byKeys = false;
    };

    QPointer<QQuickWindow> window_;
    QPointer<QQuickItem> last_;
    // The last control that had the keys from the keyboard, kept while only a focus scope around
    // it has them in between.
    QPointer<QQuickItem> keyed_;
    bool lastByKeys_ = false;
    QMetaObject::Connection hidden_;
    Whereabouts keys_;
    // The layers that took the keys, innermost last.
    QList<Opened> opened_;
    bool moving_ = false;
    // The stop gone whose subject is awaited, and the stop that holds the keys meanwhile.
    struct Awaited {
        Whereabouts gone;
        QPointer<QQuickItem> standIn;
    };
    std::optional<Awaited> awaited_;
    // The popover's item whose taking the keys as it opened was not told, until they go on.
    QPointer<QQuickItem> untold_;
    bool telling_ = false;
};

}  // namespace plimsy
