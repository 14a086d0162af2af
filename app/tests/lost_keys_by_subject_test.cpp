// Where the keys go when the chip that has them is made again: a popover's chips, one for each
// tag in an order that changes as a tag is ticked (the order is by how many people carry it),
// each saying which tag it stands for. The keys follow the tag to its new chip, wherever it is
// drawn; only with the tag gone do they go to the nearest stop of the popover, never out of it.
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

#include "app/PlimsyWindow/modal_focus.h"
#include "app/tests/alerts_shown.h"
#include "tools/testsupport/quick_wait.h"

using namespace plimsy;
using namespace plimsy::testing;

namespace lost_keys_by_subject_test {

// A button outside, and a popover open over it with a chip for each of `tags` and an Other
// button after them.
struct ChipsWindow {
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    QObject owner;

    ChipsWindow() {
        QQmlComponent component(&engine);
        component.setData(
            "import QtQuick\nimport QtQuick.Controls.Basic\n"
            "Window { width: 400; height: 300; visible: true\n"
            "  property var tags: ['book club', 'school', 'board games']\n"
            "  Button { objectName: 'outside'; text: 'Outside'; y: 260 }\n"
            "  Popup { objectName: 'popover'; visible: true; width: 300; height: 200; focus: true\n"
            "    Flow { width: 280; spacing: 4\n"
            "      Repeater { model: tags\n"
            "        Button { required property string modelData\n"
            "          objectName: 'chip'; text: modelData } }\n"
            "      Button { objectName: 'other'; text: 'Other' } } } }",
            QUrl());
        window.reset(qobject_cast<QQuickWindow*>(component.create()));
        if (window) new ModalFocus(window.get(), &owner);
    }
    void setTags(const QStringList& tags) const { window->setProperty("tags", tags); }
    QQuickItem* chip(const QString& tag) const { return chipUnder(window->contentItem(), tag); }
    static QQuickItem* chipUnder(QQuickItem* under, const QString& tag) {
        for (const QList<QQuickItem*> children = under->childItems(); QQuickItem * item : children) {
            if (item->objectName() == "chip" && item->property("text").toString() == tag) return item;
            if (QQuickItem* found = chipUnder(item, tag)) return found;
        }
        return nullptr;
    }
    // The keys' control: the chip's tag, "other", "outside", or "nothing".
    QString keysOn() const {
        QQuickItem* at = window->activeFocusItem();
        if (!at) return QStringLiteral("nothing");
        if (at->objectName() == "chip") return at->property("text").toString();
        return at->objectName().isEmpty() ? QStringLiteral("(%1)").arg(at->metaObject()->className())
                                          : at->objectName();
    }
};

TEST(LostKeysBySubject, TheKeysFollowTheirSubjectToItsNewControlAndStayInThePopoverWithoutIt) {
    struct Case {
        const char* name;
        // The tags the chips are made again for, one list after the other; whether a key is
        // pressed (Tab) between the first and the second.
        QStringList first;
        QStringList then;
        bool keyBetween;
        // Where the keys are at the end: a tag, or empty for any stop of the popover but the
        // one Tab left.
        const char* expected;
    };
    const Case cases[] = {
        // Ticked, "school" is carried by more people and goes first.
        {"the tag ticked goes first", {"school", "book club", "board games"}, {}, false, "school"},
        {"the tag ticked goes last", {"book club", "board games", "school"}, {}, false, "school"},
        {"the tag gone", {"book club", "board games"}, {}, false, ""},
        // The chips made once without it (the change not yet read back), then with it.
        {"the tag made again a moment later",
         {"book club", "board games"},
         {"board games", "school", "book club"},
         false,
         "school"},
        // The user moved the keys on meanwhile: they are not taken back.
        {"the user moved on before it came",
         {"book club", "board games"},
         {"board games", "school", "book club"},
         true,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChipsWindow w;
        ASSERT_TRUE(w.window);
        ASSERT_TRUE(waitForFrame(*w.window));
        QQuickItem* popover =
            w.window->findChild<QObject*>("popover")->property("contentItem").value<QQuickItem*>();
        ASSERT_NE(popover, nullptr);
        QQuickItem* school = w.chip("school");
        ASSERT_NE(school, nullptr);
        school->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_EQ(w.keysOn(), "school");
        {
            QStringList toldFirst;
            EventsHeard heard([&](QAccessibleEvent* event) {
                if (event->type() != QAccessible::Focus) return;
                auto* item = qobject_cast<QQuickItem*>(event->object());
                toldFirst << (item && popover->isAncestorOf(item) ? QStringLiteral("in")
                                                                  : QStringLiteral("outside"));
            });
            w.setTags(c.first);
            ASSERT_TRUE(waitForFrame(*w.window));
            ASSERT_TRUE(waitForFrame(*w.window));
            EXPECT_FALSE(toldFirst.contains("outside")) << "told: " << toldFirst.join(", ").toStdString();
            EXPECT_LE(toldFirst.size(), 1) << "told: " << toldFirst.join(", ").toStdString();
        }
        QString leftByTab;
        if (c.keyBetween) {
            leftByTab = w.keysOn();
            QTest::keyClick(w.window.get(), Qt::Key_Tab);
            ASSERT_NE(w.keysOn(), leftByTab);
        }
        const QString before = w.keysOn();
        // What a reader is told as the chips are made again: only stops of the popover.
        QStringList told;
        EventsHeard heard([&](QAccessibleEvent* event) {
            if (event->type() != QAccessible::Focus) return;
            auto* item = qobject_cast<QQuickItem*>(event->object());
            told << (item && popover->isAncestorOf(item) ? QStringLiteral("in") : QStringLiteral("outside"));
        });
        if (!c.then.isEmpty()) {
            w.setTags(c.then);
            ASSERT_TRUE(waitForFrame(*w.window));
            ASSERT_TRUE(waitForFrame(*w.window));
        }
        QQuickItem* at = w.window->activeFocusItem();
        ASSERT_NE(at, nullptr);
        EXPECT_FALSE(told.contains("outside")) << "told: " << told.join(", ").toStdString();
        EXPECT_LE(told.size(), 1) << "told: " << told.join(", ").toStdString();
        if (*c.expected) {
            EXPECT_EQ(w.keysOn().toStdString(), c.expected);
            continue;
        }
        EXPECT_TRUE(ModalFocus::isStop(at) && popover->isAncestorOf(at))
            << "the keys left the popover for " << w.keysOn().toStdString();
        EXPECT_NE(w.keysOn(), "school");
        // Moved on by the user, they stay where the user put them.
        if (c.keyBetween) EXPECT_EQ(w.keysOn().toStdString(), before.toStdString());
    }
}

// A list whose rows are given other people in place (a new order, a filter), its rows buttons that
// take the keys: the keys follow the person the row they were on showed.
struct RowsWindow {
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    QObject owner;

    RowsWindow() {
        QQmlComponent component(&engine);
        component.setData(
            "import QtQuick\nimport QtQuick.Controls.Basic\n"
            "Window { width: 400; height: 400; visible: true\n"
            "  ListModel { id: people\n"
            "    ListElement { rowId: 'amara'; name: 'Amara Khan' }\n"
            "    ListElement { rowId: 'ava'; name: 'Ava Cohen' }\n"
            "    ListElement { rowId: 'ben'; name: 'Ben Ode' } }\n"
            "  function rebind(rows) {\n"
            "    for (let i = 0; i < rows.length; ++i) {\n"
            "      const [id, name] = rows[i].split(':')\n"
            "      if (i < people.count) people.set(i, {rowId: id, name: name}); else people.append({rowId: "
            "id, name: name}) }\n"
            "    while (people.count > rows.length) people.remove(people.count - 1) }\n"
            "  ListView { objectName: 'list'; width: 300; height: 300; model: people\n"
            "    delegate: Button { required property string rowId; required property string name\n"
            "      objectName: 'row'; text: name; width: 300; height: 40 } } }",
            QUrl());
        window.reset(qobject_cast<QQuickWindow*>(component.create()));
        if (window) new ModalFocus(window.get(), &owner);
    }
    void rebind(const QStringList& rows) const {
        QMetaObject::invokeMethod(window.get(), "rebind", Q_ARG(QVariant, QVariant(rows)));
    }
    static QString rowOf(const QObject* item) {
        return item && item->objectName() == "row"
                   ? item->property("rowId").toString() + ":" + item->property("text").toString()
                   : QStringLiteral("(other)");
    }
};

TEST(LostKeysBySubject, ARowGivenAnotherPersonIsLostToTheKeysWhichFollowTheirPerson) {
    struct Case {
        const char* name;
        QStringList rows;
        // The row with the keys at the end, and what the reader is told on the way.
        const char* expected;
        QStringList told;
    } cases[] = {
        {"the person moved down the list",
         {"ava:Ava Cohen", "ben:Ben Ode", "amara:Amara Khan"},
         "amara:Amara Khan",
         {"amara:Amara Khan"}},
        // The row that came in the person's place is the next in the list's order.
        {"the person filtered out", {"ava:Ava Cohen", "ben:Ben Ode"}, "ava:Ava Cohen", {"ava:Ava Cohen"}},
        {"the person renamed in place",
         {"amara:Amara Khan-Ode", "ava:Ava Cohen", "ben:Ben Ode"},
         "amara:Amara Khan-Ode",
         {}},
        {"another row changed", {"amara:Amara Khan", "ava:Ava Cohen", "bea:Bea Ode"}, "amara:Amara Khan", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RowsWindow w;
        ASSERT_TRUE(w.window);
        ASSERT_TRUE(waitForFrame(*w.window));
        auto* list = w.window->findChild<QQuickItem*>("list");
        ASSERT_NE(list, nullptr);
        QQuickItem* first = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, first), Q_ARG(int, 0));
        ASSERT_NE(first, nullptr);
        first->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_EQ(RowsWindow::rowOf(w.window->activeFocusItem()), "amara:Amara Khan");
        QStringList told;
        EventsHeard heard([&](QAccessibleEvent* event) {
            if (event->type() == QAccessible::Focus) told << RowsWindow::rowOf(event->object());
        });
        w.rebind(c.rows);
        ASSERT_TRUE(waitForFrame(*w.window));
        ASSERT_TRUE(waitForFrame(*w.window));
        EXPECT_EQ(RowsWindow::rowOf(w.window->activeFocusItem()).toStdString(), c.expected);
        EXPECT_EQ(told.join(", ").toStdString(), c.told.join(", ").toStdString());
    }
}

// The stops of the window's rows a model made that say no subject: the rows the rule for lost
// keys cannot follow.
QStringList stopsWithoutSubject(QQuickItem* under) {
    QStringList found;
    for (const QList<QQuickItem*> children = under->childItems(); QQuickItem * item : children) {
        if (item->isVisible() && item->activeFocusOnTab() && ModalFocus::inModelRow(item) &&
            ModalFocus::subjectOf(item).isEmpty())
            found << (item->objectName().isEmpty() ? QString::fromUtf8(item->metaObject()->className())
                                                   : item->objectName());
        found << stopsWithoutSubject(item);
    }
    return found;
}

TEST(LostKeysBySubject, EveryStopAModelMadeSaysItsSubject) {
    struct Case {
        const char* name;
        const char* view;
        bool hasSubject;
    } cases[] = {
        {"a list model's rows by their id",
         "ListModel { id: m; ListElement { rowId: 'a' } } Repeater { model: m; delegate: Button { "
         "objectName: 'stop' } }",
         true},
        {"a list of names", "Repeater { model: ['a', 'b']; delegate: Button { objectName: 'stop' } }", true},
        {"a list of values by their id",
         "Repeater { model: [{id: 'a'}]; delegate: Button { objectName: 'stop' } }", true},
        {"a count that says its row's key",
         "Repeater { model: 2; delegate: Button { objectName: 'stop'; required property int index; readonly "
         "property string focusSubject: 'k' + index } }",
         true},
        {"a count alone", "Repeater { model: 2; delegate: Button { objectName: 'stop' } }", false},
        {"a list model's rows without a key",
         "ListModel { id: m; ListElement { label: 'a'; line: 'b' } } Repeater { model: m; delegate: Button { "
         "objectName: 'stop' } }",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(
            QByteArray("import QtQuick\nimport QtQuick.Controls.Basic\nWindow { visible: true\n Column {\n") +
                c.view + "\n} }",
            QUrl());
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
        ASSERT_TRUE(window) << component.errorString().toStdString();
        ASSERT_TRUE(waitForFrame(*window));
        EXPECT_EQ(stopsWithoutSubject(window->contentItem()).isEmpty(), c.hasSubject)
            << stopsWithoutSubject(window->contentItem()).join(", ").toStdString();
    }
}

// A modal popup over a page that asks one question at a time and names its first stop: the card
// of the question, or the taller panel that takes its place, each made afresh by a loader, with a
// button above them and "Done" below.
struct QuestionsWindow {
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    QObject owner;

    QuestionsWindow() {
        QQmlComponent component(&engine);
        component.setData(
            "import QtQuick\nimport QtQuick.Controls.Basic\n"
            "Window { width: 500; height: 400; visible: true\n"
            "  property bool panel: false\n"
            "  Item { anchors.fill: parent; Accessible.role: Accessible.Pane; Accessible.name: 'Page'\n"
            "    Button { text: 'Outside' }\n"
            "    Popup { objectName: 'questions'; visible: true; modal: true; focus: true; width: 400; "
            "height: 300\n"
            "      readonly property Item firstStop: panelLoader.item ? panelLoader.item.first\n"
            "        : cardLoader.item ? cardLoader.item.first : null\n"
            "      contentItem: Column { focus: true; Accessible.role: Accessible.Dialog; Accessible.name: "
            "'Questions'\n"
            "        Button { text: 'All' }\n"
            "        Loader { id: panelLoader; active: panel; visible: active\n"
            "          sourceComponent: Column { property Item first: link\n"
            "            Button { id: link; text: 'Link' } Button { text: 'Keep' } Button { text: 'Skip' } } "
            "}\n"
            "        Loader { id: cardLoader; active: !panel; visible: active\n"
            "          sourceComponent: Column { property Item first: who\n"
            "            Button { id: who; text: 'Who' } Button { text: 'Not them' } } }\n"
            "        Button { text: 'Done' } } } } }",
            QUrl());
        window.reset(qobject_cast<QQuickWindow*>(component.create()));
        if (window) new ModalFocus(window.get(), &owner);
    }
    static QQuickItem* buttonUnder(QQuickItem* under, const QString& text) {
        for (const QList<QQuickItem*> children = under->childItems(); QQuickItem * item : children) {
            if (item->inherits("QQuickButton") && item->property("text").toString() == text) return item;
            if (QQuickItem* found = buttonUnder(item, text)) return found;
        }
        return nullptr;
    }
    QQuickItem* button(const QString& text) const { return buttonUnder(window->contentItem(), text); }
    QString keysOn() const {
        QQuickItem* at = window->activeFocusItem();
        if (!at) return QStringLiteral("nothing");
        const QString text = at->property("text").toString();
        return text.isEmpty() ? QStringLiteral("(%1)").arg(at->metaObject()->className()) : text;
    }
};

// The stop with the keys goes with the card or panel that held it: the keys go to the popup's
// first stop, the next question's, and nothing is told on the way (neither the page behind the
// popup, nor the stop nearest where they were).
TEST(LostKeysBySubject, APopupThatNamesItsFirstStopGivesItTheKeysOfAStopItsQuestionTookAway) {
    struct Case {
        const char* name;
        const char* from;
        bool panel;
        const char* expected;
        QStringList told;
    } cases[] = {
        {"the panel's Skip, the card made in its place", "Skip", false, "Who", {"Who"}},
        {"the card's Not them, the panel made in its place", "Not them", true, "Link", {"Link"}},
        {"a stop that stays as the card gives way", "All", true, "All", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuestionsWindow w;
        ASSERT_TRUE(w.window) << "no window";
        ASSERT_TRUE(waitForFrame(*w.window));
        w.window->setProperty("panel", !c.panel);
        ASSERT_TRUE(waitForFrame(*w.window));
        QQuickItem* from = w.button(c.from);
        ASSERT_NE(from, nullptr);
        from->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_EQ(w.keysOn(), c.from);
        QStringList told;
        EventsHeard heard([&](QAccessibleEvent* event) {
            if (event->type() != QAccessible::Focus) return;
            QAccessibleInterface* face = event->accessibleInterface();
            told << (face ? face->text(QAccessible::Name) : QStringLiteral("?"));
        });
        w.window->setProperty("panel", c.panel);
        for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(waitForFrame(*w.window));
        EXPECT_EQ(w.keysOn().toStdString(), c.expected);
        EXPECT_EQ(told.join(", ").toStdString(), c.told.join(", ").toStdString());
    }
}

}  // namespace lost_keys_by_subject_test
