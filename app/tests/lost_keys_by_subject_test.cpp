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
            "          readonly property string focusSubject: modelData\n"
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
        w.setTags(c.first);
        ASSERT_TRUE(waitForFrame(*w.window));
        ASSERT_TRUE(waitForFrame(*w.window));
        QString leftByTab;
        if (c.keyBetween) {
            leftByTab = w.keysOn();
            QTest::keyClick(w.window.get(), Qt::Key_Tab);
            ASSERT_NE(w.keysOn(), leftByTab);
        }
        const QString before = w.keysOn();
        if (!c.then.isEmpty()) {
            w.setTags(c.then);
            ASSERT_TRUE(waitForFrame(*w.window));
            ASSERT_TRUE(waitForFrame(*w.window));
        }
        QQuickItem* at = w.window->activeFocusItem();
        ASSERT_NE(at, nullptr);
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

}  // namespace lost_keys_by_subject_test
