// Every page and the person's card at the largest text size, in the usual window and the
// smallest, over a sample with enough people to fill them: no two texts are drawn over each
// other, no text or button runs out of the element it belongs to or off the window (unless what
// cuts it scrolls), no word is cut short, and a person's name cut at its end still shows the
// first name whole.
#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "app/core/qt_name.h"
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/orbit/orbit_page_model.h"
#include "app/tests/app_test_support.h"
#include "app/tests/sidebar_pages.h"
#include "app/tests/window_fixture.h"
#include "people/base/drawn_name.h"
#include "people/sync/sync_secrets.h"
#include "signals/navigation/mac_sidebar.h"
#include "signals/synchost/sync_secrets_store.h"
#include "tools/sample-source/linkedin_export.h"
#include "tools/sample-source/sample_phone_side.h"

namespace plimsy::testing {
namespace largest_text_layout_test {

using sidebar_pages::pageShownBy;

// Enough people to fill the grid, the map's cells, the A-to-Z list and the LinkedIn table, few
// enough for a quick run.
SampleSourceOptions filledSample() {
    SampleSourceOptions options = SampleSourceOptions::tiny();
    options.people = 70;
    options.cards = 60;
    options.messages = 900;
    options.calls = 120;
    options.groupChats = 6;
    return options;
}

// A window paired with a phone that placed most of the sample's people, past the first read, its
// LinkedIn page holding an export of the same people.
std::unique_ptr<WindowFixture> openFilled() {
    auto w = std::make_unique<WindowFixture>(
        QStringList{},
        [](MacModel& model) {
            model.finishReading();
            settle(model);
        },
        [](ModelFixture& fixture) {
            fixture.summary = generateSampleSource(fixture.source(), filledSample());
            const SyncSecrets secrets = SyncSecrets::fresh(std::nullopt, fixtureNow);
            writeSamplePairedState(fixture.state(), makeSamplePhoneSide(fixture.summary, secrets.handleSalt),
                                   secrets);
            SyncKeychain(fixture.secretService).save(secrets);
            PairingKeychain(fixture.secretService)
                .save(PairingRecord{secrets.handleSalt, secrets.bundleNonce});
            fixture.now = Date::sinceReferenceDate(static_cast<double>(fixture.summary.nowAppleSeconds));
        });
    MacOrbitModel* orbit = w->model->orbit();
    EXPECT_TRUE(waitUntil([&] { return orbit->ready() && !orbit->loading() && orbit->canPlace(); }));
    const std::filesystem::path file = w->fixture.source() / "linkedin.zip";
    SampleLinkedInOptions linkedInOptions = SampleLinkedInOptions::tiny();
    linkedInOptions.connections = 60;
    writeLinkedInExport(file, filledSample(), linkedInOptions);
    LinkedInMacModel* linkedIn = w->model->linkedIn();
    linkedIn->importArchive(file);
    EXPECT_TRUE(waitUntil([&] {
        return !linkedIn->step().has_value() && !linkedIn->snapshot().rows.empty();
    })) << "the export was not imported";
    return w;
}

// Shows the page of the sidebar row, with the card of the first placed person open when `card`.
void showPage(WindowFixture& w, const QString& row, bool card) {
    w.context()->selectItem(row);
    ASSERT_TRUE(waitUntil([&] { return w.shows(pageShownBy(row)); })) << pageShownBy(row).toStdString();
    if (row != "people" && row != "orbit") return;
    MacOrbitModel* orbit = w.model->orbit();
    QString person;
    for (const MacPersonRow& at : orbit->rows())
        if (person.isEmpty() && !at.isUnplaced()) person = QString::fromStdString(at.id);
    orbit->setOpenPersonText(card ? person : QString());
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.drawer") == card; }));
}

QRectF sceneRect(QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

bool visibleWithSize(QQuickItem* item) {
    return item->isVisible() && item->width() > 0 && item->height() > 0 && item->opacity() > 0;
}

// What is drawn of the item: its rectangle cut by every clipping ancestor.
QRectF drawnPart(QQuickItem* item) {
    QRectF shown = sceneRect(item);
    for (QQuickItem* at = item->parentItem(); at; at = at->parentItem())
        if (at->clip()) shown &= sceneRect(at);
    return shown;
}

bool hasWords(QQuickItem* item) {
    return item->inherits("QQuickText") && !item->property("text").toString().trimmed().isEmpty();
}

QString describe(QQuickItem* item) {
    QString id;
    for (QQuickItem* at = item; at && id.isEmpty(); at = at->parentItem()) id = at->objectName();
    return id + " \"" + item->property("text").toString().left(40) + "\"";
}

// Whether a list or page between the item and `clipper` (the window when null) scrolls the
// way the item runs out of it, down or sideways: what it cuts is scrolled to.
bool scrolledTo(QQuickItem* item, QQuickItem* clipper, bool sideways) {
    const auto scrolls = [sideways](QQuickItem* at) {
        return at->inherits("QQuickFlickable") &&
               (!sideways || at->property("contentWidth").toReal() > at->width() + 0.5);
    };
    for (QQuickItem* at = item->parentItem(); at && at != clipper; at = at->parentItem())
        if (scrolls(at)) return true;
    return clipper && scrolls(clipper);
}

bool runsOutSideways(const QRectF& whole, const QRectF& within) {
    return whole.left() < within.left() - 0.5 || whole.right() > within.right() + 0.5;
}

// A wrapped text whose widest word is wider than the text: the word is broken across lines.
bool breaksAWord(QQuickItem* text) {
    if (text->property("wrapMode").toInt() == 0 || text->property("truncated").toBool()) return false;
    const QFontMetricsF metrics(text->property("font").value<QFont>());
    const QStringList words = text->property("text").toString().split(' ', Qt::SkipEmptyParts);
    for (const QString& word : words)
        if (metrics.horizontalAdvance(word) > text->width() + 0.5) return true;
    return false;
}

// The first names of the people the pages show, by the name as drawn.
using FirstNames = QHash<QString, QString>;

FirstNames firstNamesOf(const MacModel& model) {
    FirstNames firsts;
    for (const MacPersonRow& row : model.orbit()->rows()) {
        const QString first = QtText::drawnName(row.firstName.empty() ? row.name : row.firstName);
        firsts.insert(QtText::drawnName(row.name), first);
        firsts.insert(QtText::of(DrawnName::oneLine(row.name)), first);
    }
    for (const LinkedInListRow& row : model.linkedIn()->snapshot().rows) {
        const std::string& name = row.row().name;
        const std::string first = name.substr(0, name.find(' '));
        firsts.insert(QtText::drawnName(name), QtText::drawnName(first));
        firsts.insert(QtText::of(DrawnName::oneLine(name)), QtText::of(first));
    }
    return firsts;
}

// A text cut at its end (or held to fewer lines than it has) is a fault unless it is a person's
// name whose first line still holds the first name whole and the ellipsis.
QString cutFault(QQuickItem* text, const FirstNames& firsts) {
    if (!text->property("truncated").toBool()) return {};
    const QString words = text->property("text").toString();
    const auto first = firsts.find(words);
    if (first == firsts.end()) return describe(text) + ": cut short";
    const QFontMetricsF metrics(text->property("font").value<QFont>());
    // Wrapped, the first name stands whole on the first line; on one line, before the ellipsis.
    const bool wraps = text->property("wrapMode").toInt() != 0;
    const qreal needs = metrics.horizontalAdvance(wraps ? *first : *first + QStringLiteral(" \u2026"));
    if (text->width() + 0.5 < needs)
        return describe(text) + ": cut inside the first name (" + QString::number(text->width()) + " of " +
               QString::number(needs) + " wide)";
    return {};
}

// What is wrong with the texts and buttons drawn now.
QStringList layoutFaults(const WindowFixture& w, const FirstNames& firsts) {
    QList<std::pair<QQuickItem*, QRectF>> texts;
    QStringList faults;
    const QRectF window(0, 0, w.window()->width(), w.window()->height());
    QQuickItem* card = nullptr;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* under) {
        for (QQuickItem* item : under->childItems()) {
            if (!visibleWithSize(item)) continue;
            if (item->objectName() == "mac.orbit.drawer") card = item;
            const bool words = hasWords(item);
            if (words || item->inherits("QQuickAbstractButton")) {
                const QRectF whole = sceneRect(item);
                const QRectF shown = drawnPart(item);
                if (!shown.isEmpty()) {
                    // Cut by an element that does not scroll, or by the window.
                    for (QQuickItem* at = item->parentItem(); at; at = at->parentItem())
                        if (at->clip() && !sceneRect(at).adjusted(-0.5, -0.5, 0.5, 0.5).contains(whole) &&
                            !scrolledTo(item, at, runsOutSideways(whole, sceneRect(at)))) {
                            faults << describe(item) + ": cut by " +
                                          (at->objectName().isEmpty() ? at->metaObject()->className()
                                                                      : at->objectName());
                            break;
                        }
                    if (!window.adjusted(-0.5, -0.5, 0.5, 0.5).contains(whole) &&
                        !scrolledTo(item, nullptr, runsOutSideways(whole, window)))
                        faults << describe(item) + ": runs off the window";
                }
                if (words && !shown.isEmpty()) {
                    texts << std::pair(item, shown);
                    if (const QString cut = cutFault(item, firsts); !cut.isEmpty()) faults << cut;
                    // Its words inside its own rectangle: a text wider than its item spills.
                    const qreal spills = item->property("contentWidth").toReal() - item->width();
                    if (spills > 1 && item->property("elide").toInt() == 0 &&
                        item->property("wrapMode").toInt() == 0)
                        faults << describe(item) + ": its words spill " + QString::number(spills) + " out";
                    if (breaksAWord(item)) faults << describe(item) + ": breaks inside a word";
                }
            }
            walk(item);
        }
    };
    walk(w.window()->contentItem());
    // A person's card is a panel over the page's right side: what lies under it is not drawn.
    if (card) {
        const QRectF over = sceneRect(card);
        for (auto& [item, shown] : texts)
            if (!card->isAncestorOf(item) && shown.intersects(over))
                shown.setRight(std::max(shown.left(), over.left()));
    }
    for (qsizetype one = 0; one < texts.size(); ++one)
        for (qsizetype other = one + 1; other < texts.size(); ++other) {
            // Wholly under the card (QRectF's & would read an emptied rectangle as a real one).
            if (texts[one].second.isEmpty() || texts[other].second.isEmpty()) continue;
            const QRectF both =
                texts[one].second.adjusted(1, 1, -1, -1) & texts[other].second.adjusted(1, 1, -1, -1);
            if (!both.isEmpty() && !texts[one].first->isAncestorOf(texts[other].first) &&
                !texts[other].first->isAncestorOf(texts[one].first))
                faults << describe(texts[one].first) + " overlaps " + describe(texts[other].first);
        }
    faults.removeDuplicates();
    return faults;
}

TEST(LargestTextLayout, EveryPageAndTheCardKeepTheirWordsWholeAndApart) {
    const std::unique_ptr<WindowFixture> w = openFilled();
    while (w->zoom->canMakeBigger()) w->zoom->bigger();
    const FirstNames firsts = firstNamesOf(*w->model);
    QStringList views;
    for (const auto& group : MacSidebar::listGroups())
        for (const auto item : group) views << QString::fromLatin1(MacSidebar::rawValue(item).data());
    views << "me"
          << "people-card"
          << "orbit-card";
    const QString shots = qEnvironmentVariable("PLIMSY_SHOTS_DIR");
    for (const QSize size : {QSize(1280, 800), QSize(1024, 700)}) {
        SCOPED_TRACE(QString("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        w->window()->resize(size);
        for (const QString& view : views) {
            SCOPED_TRACE(view.toStdString());
            const bool card = view.endsWith("-card");
            showPage(*w, card ? view.section('-', 0, 0) : view, card);
            // A page whose data lands after it shows lays itself out again: what counts is the
            // page once settled.
            QStringList faults;
            waitUntil([&] {
                faults = layoutFaults(*w, firsts);
                return faults.isEmpty();
            });
            EXPECT_TRUE(waitForFrames());
            faults = layoutFaults(*w, firsts);
            EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
            if (!shots.isEmpty())
                w->window()->grabWindow().save(
                    QString("%1/largest-%2-%3x%4.png").arg(shots, view).arg(size.width()).arg(size.height()));
        }
    }
}

}  // namespace largest_text_layout_test
}  // namespace plimsy::testing
