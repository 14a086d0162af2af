// The dock's Tag and City popovers keep the words typed in them until the write that carries them
// lands: a refused write leaves them there for a retry.
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/orbit/orbit_page_model.h"
#include "app/orbit/tests/orbit_rows.h"
#include "app/tests/app_test_support.h"
#include "signals/placing/mac_label_sink.h"

namespace plimsy {
namespace bulk_popover_test {

using testing::orbitRow;
using testing::placed;
using testing::waitUntil;

// Takes tags, cities and reasons, and refuses every write while `refusing` is set, as a state
// folder that cannot be written does.
class RefusingLabelSink : public MacPreviewLabelSink {
public:
    RefusingLabelSink() : MacPreviewLabelSink(MacPlacingAvailability::live, true, true) {}
    // Atomic, so a write on another thread can read it while the test sets it.
    std::atomic<bool> refusing{false};

    // The check comes before the base call, so a refused write never reaches the preview sink.
    void setTags(const Keys& keys, const std::vector<std::string>& tags, Date at) override {
        refuseIfAsked();
        MacPreviewLabelSink::setTags(keys, tags, at);
    }
    void setCity(const Keys& keys, const std::optional<std::string>& city, Date at) override {
        refuseIfAsked();
        MacPreviewLabelSink::setCity(keys, city, at);
    }
    // Counts the write and keeps nothing of it; a refused one throws before the count goes up.
    void setReason(const Keys&, const std::optional<std::string>&, Date) override {
        refuseIfAsked();
        ++reasons;
    }
    bool takesReasons() override { return true; }
    std::atomic<int> reasons{0};

private:
    void refuseIfAsked() const {
        if (refusing.load()) throw std::runtime_error("the folder can't be written");
    }
};

// A popover in its own window over a loaded model with two people selected, a and b. The sink is
// shared with the test, which switches refusing on and off while the model uses it.
struct Popover {
    // Members are built in this order and destroyed in reverse: the model's loader copies labels,
    // so it must exist first, and the view goes before the model its page property points to.
    std::shared_ptr<RefusingLabelSink> labels = std::make_shared<RefusingLabelSink>();
    MacOrbitModel model;
    QQuickView view;

    explicit Popover(const char* file)
        : model([labels = labels] {
              MacOrbitLoad load;
              load.withSignals = true;
              load.people = {orbitRow("a", "Ann Lee", {placed(Layer::family, Ring::inner)}),
                             orbitRow("b", "Bo Chan", {placed(Layer::friend_, Ring::third)})};
              load.sink = std::make_shared<MacPreviewSink>();
              load.labelSink = labels;
              return load;
          }) {
        // The people are selected only once the model is ready, as the load may end later than
        // this call.
        model.reload();
        EXPECT_TRUE(waitUntil([&] { return model.ready(); }));
        model.toggleSelect("a");
        model.toggleSelect("b");
        view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // Initial properties are applied as the root object is created, so they must be set before
        // setSource.
        view.setInitialProperties({{"page", QVariant::fromValue(static_cast<QObject*>(&model))}});
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(320, 420);
        view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/PlimsyOrbitViews/") + file));
        EXPECT_EQ(view.status(), QQuickView::Ready) << view.errors().value(0).toString().toStdString();
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view, testing::waitDeadlineMs()));
    }

    // Searches by objectName at any depth below the root; null when no item has that name.
    QQuickItem* field(const char* name) {
        return view.rootObject()->findChild<QQuickItem*>(QString::fromUtf8(name));
    }
    // Types the words into the field and presses Return, as a hand does.
    void enter(const char* name, const char* words) {
        QQuickItem* box = field(name);
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_NE(box, nullptr) << name;
        ASSERT_TRUE(waitUntil([&] { return box->isVisible() && box->isEnabled(); })) << name;
        box->forceActiveFocus();
        // Keys sent to the view go to the item with active focus, so typing has to wait for it.
        ASSERT_TRUE(waitUntil([&] { return box->hasActiveFocus(); })) << name;
        // toLatin1 gives 0 for a character outside Latin-1, so the words must stay within it.
        for (const QChar c : QString::fromUtf8(words)) QTest::keyClick(&view, c.toLatin1());
        QTest::keyClick(&view, Qt::Key_Return);
    }
    QString text(const char* name) { return field(name)->property("text").toString(); }
};

// Each typed field of the Tag popover, refused and then taken: the words stay after the refusal
// (the toast says it), and go once the write has landed.
TEST(BulkPopovers, TheTagPopoversWordsStayUntilTheirWriteLands) {
    struct Case {
        const char* field;
        const char* words;
    };
    for (const Case c :
         {Case{"mac.orbit.dock.tagOther", "rope team"}, Case{"mac.orbit.dock.reason", "Ask about Lyon"}}) {
        SCOPED_TRACE(c.field);
        // Built anew for each case, so the second starts with its own model and a reasons count of
        // zero.
        Popover popover("BulkTagPopover.qml");
        popover.view.rootObject()->setProperty("typing", true);
        const bool tag = std::string(c.field) == "mac.orbit.dock.tagOther";

        popover.labels->refusing = true;
        popover.enter(c.field, c.words);
        // The failure notice has to come first: checked earlier, the words could still be there
        // just because the write had not come back.
        ASSERT_TRUE(waitUntil([&] {
            return popover.model.notice()->shown() &&
                   popover.model.placing().toast()->kind == MacPlacingToast::Kind::failed;
        })) << popover.model.notice()->text().toStdString();
        EXPECT_FALSE(popover.model.labels()->hasTag("a", "rope team"));
        EXPECT_EQ(popover.text(c.field), QString::fromUtf8(c.words))
            << "the words went with the refused change";
        EXPECT_EQ(popover.view.rootObject()->property(tag ? "typed" : "reason").toString(),
                  QString::fromUtf8(c.words))
            << "the popover forgot the words of the refused change";
        EXPECT_TRUE(popover.field(c.field)->isVisible());

        popover.labels->refusing = false;
        // Nothing is typed again: this Return relies on the words and the focus that the field
        // kept.
        QTest::keyClick(&popover.view, Qt::Key_Return);
        // The tag is looked up in the model, while a reason is known by the sink's count: 2 for
        // the two people selected, with refused writes not counted.
        if (tag)
            EXPECT_TRUE(waitUntil([&] { return popover.model.labels()->hasTag("a", "rope team"); }));
        else
            EXPECT_TRUE(waitUntil([&] { return popover.labels->reasons.load() == 2; }));
        // The field may empty later than the write is seen, so this is waited for on its own.
        EXPECT_TRUE(waitUntil([&] { return popover.text(c.field).isEmpty(); }))
            << "the words stay after the change landed: " << popover.text(c.field).toStdString();
    }
}

// The City popover stays open with the typed city when its write is refused, and closes once it
// lands.
TEST(BulkPopovers, TheCityPopoverKeepsItsCityUntilTheWriteLands) {
    Popover popover("BulkCityPopover.qml");
    // Set up before any typing, so a close on the refused write is counted too. The signal is
    // named by string since QQuickItem has no close() to point to.
    QSignalSpy closed(popover.view.rootObject(), SIGNAL(close()));
    popover.labels->refusing = true;
    popover.enter("mac.orbit.dock.cityField", "Galway");
    ASSERT_TRUE(waitUntil([&] {
        return popover.model.notice()->shown() &&
               popover.model.placing().toast()->kind == MacPlacingToast::Kind::failed;
    })) << popover.model.notice()->text().toStdString();
    EXPECT_EQ(popover.text("mac.orbit.dock.cityField"), "Galway") << "the city went with the refused change";
    EXPECT_EQ(closed.count(), 0) << "closed on a refused change";

    popover.labels->refusing = false;
    QTest::keyClick(&popover.view, Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return closed.count() == 1; }));
    // Reads the model's row, not the sink, so it shows that the landed city reached the page's
    // people.
    EXPECT_EQ(popover.model.placing().row("a")->phoneCity, "Galway");
}

}  // namespace bulk_popover_test
}  // namespace plimsy
