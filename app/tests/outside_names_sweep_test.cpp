// Names and labels from outside (contact names, chat names, LinkedIn names, companies, tags,
// cities, crews) on every page and the person's card, in a window over a sample that carries each
// of them with a line break, a direction override, control characters, markup and 300
// characters: every text drawn and every name a screen reader speaks that holds one is the
// cleaned one, on one line, with the override isolated, and drawn as plain text. The card shows a
// person's context line, the phone's words, under the same rule.
#include <gtest/gtest.h>
#include <cmath>

#include <QAccessible>

#include <algorithm>

#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/orbit/orbit_page_model.h"
#include "app/tests/app_test_support.h"
#include "app/tests/paired_sample_window.h"
#include "app/tests/sidebar_pages.h"
#include "app/tests/window_fixture.h"
#include "people/sync/sync_secrets.h"
#include "signals/navigation/mac_sidebar.h"
#include "signals/synchost/sync_secrets_store.h"
#include "tools/sample-source/linkedin_export.h"
#include "tools/sample-source/sample_phone_side.h"

namespace plimsy::testing {
namespace outside_names_sweep_test {

using sidebar_pages::pageShownBy;
using sidebar_pages::sidebarRows;

SampleSourceOptions outsideSample() {
    SampleSourceOptions options = SampleSourceOptions::tiny();
    options.outsideNames = true;
    return options;
}

// Whether the words hold something of an outside name of the sample: its second line, its
// override or its filling.
bool holdsOutsideWords(const QString& words) {
    return words.contains(QStringLiteral("Longname")) || words.contains(QChar(0x202E)) ||
           words.contains(QStringLiteral("Second</b>"));
}

// The most lines a text that holds an outside name may take (a card's head takes three).
constexpr int mostOutsideLines = 3;

bool breaksOrControls(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// What is wrong with words that hold an outside name: a line break or control character left in,
// or a direction override or embedding outside every isolate (it would reorder the words after
// it).
QString faultOfWords(const QString& words) {
    int isolates = 0;
    for (const QChar c : words) {
        const char16_t u = c.unicode();
        if (breaksOrControls(u)) return QStringLiteral("a line break or control character");
        if (u >= 0x2066 && u <= 0x2068)
            ++isolates;
        else if (u == 0x2069)
            isolates = std::max(0, isolates - 1);
        else if (u >= 0x202A && u <= 0x202E && isolates == 0)
            return QStringLiteral("a direction override outside an isolate");
    }
    return {};
}

QString identifierOf(QQuickItem* item) {
    for (QQuickItem* at = item; at; at = at->parentItem())
        if (!at->objectName().isEmpty()) return at->objectName();
    return QString::fromLatin1(item->metaObject()->className());
}

QString shown(const QString& words) {
    QString line = words.left(50);
    line.replace('\n', "\\n").replace('\r', "\\r").replace(QChar(0x202E), "<RLO>");
    return line;
}

struct Seen {
    int outsideTexts = 0;  // texts drawn that hold an outside name
    QStringList faults;
};

// Every visible text item and every visible item's spoken name under `under` that holds an
// outside name and is not the cleaned one.
void collect(QQuickItem* under, Seen& seen) {
    QStringList& faults = seen.faults;
    for (const QList<QQuickItem*> children = under->childItems(); auto* item : children) {
        if (!item->isVisible()) continue;
        if (item->inherits("QQuickText") || item->inherits("QQuickTextEdit")) {
            const QString text = item->property("text").toString();
            if (holdsOutsideWords(text)) {
                ++seen.outsideTexts;
                QString fault = faultOfWords(text);
                // A name of any length takes a bounded place: a few lines at most, elided.
                // A text that clips shows only the lines its height holds (the card's context line
                // until "more" is pressed).
                int lines = item->property("lineCount").toInt();
                const double contentHeight = item->property("contentHeight").toDouble();
                if (item->clip() && lines > 0 && contentHeight > item->height())
                    lines = std::min(
                        lines, static_cast<int>(std::ceil(item->height() / (contentHeight / lines) - 0.01)));
                if (fault.isEmpty() && lines > mostOutsideLines)
                    fault = QStringLiteral("%1 lines of a name").arg(lines);
                if (fault.isEmpty() && item->property("textFormat").toInt() != Qt::PlainText &&
                    text.contains(QStringLiteral("<b>")))
                    fault = QStringLiteral("markup read as markup");
                if (!fault.isEmpty())
                    faults << identifierOf(item) + " draws " + fault + ": \"" + shown(text) + "\"";
            }
        }
        if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item)) {
            const QString name = face->text(QAccessible::Name);
            if (holdsOutsideWords(name))
                if (const QString fault = faultOfWords(name); !fault.isEmpty())
                    faults << identifierOf(item) + " is spoken with " + fault + ": \"" + shown(name) + "\"";
        }
        collect(item, seen);
    }
}

// What the window shows now, once its frames have settled.
Seen seenNow(const WindowFixture& w) {
    EXPECT_TRUE(waitForFrames());
    Seen seen;
    collect(w.window()->contentItem(), seen);
    seen.faults.removeDuplicates();
    return seen;
}

// The window over the outside sample: paired with a phone whose tags, cities and crews are
// outside words too, past the first read, its LinkedIn page holding an export of the same
// people; or, `paired` false, the first run with its list A to Z.
std::unique_ptr<WindowFixture> openOutside(bool paired) {
    const auto makeSample = [](ModelFixture& fixture) {
        fixture.summary = generateSampleSource(fixture.source(), outsideSample());
    };
    if (!paired)
        return std::make_unique<WindowFixture>(QStringList{}, std::function<void(MacModel&)>{}, makeSample);
    SamplePhoneSideOptions phone;
    phone.outsideNames = true;
    return openPairedWithExport(outsideSample(), SampleLinkedInOptions::tiny(), phone);
}

// Shows the page of the sidebar row, with the card of the first person with a context line (the
// phone's outside words too) open when `card`.
void showPage(WindowFixture& w, const QString& row, bool card) {
    w.context()->selectItem(row);
    ASSERT_TRUE(waitUntil([&] { return w.shows(pageShownBy(row)); })) << pageShownBy(row).toStdString();
    if (row != "people" && row != "orbit") return;
    MacOrbitModel* orbit = w.model->orbit();
    ASSERT_TRUE(waitUntil([&] { return orbit->ready() && !orbit->rows().empty(); }));
    const auto& rows = orbit->rows();
    const auto withContext =
        std::find_if(rows.begin(), rows.end(), [](const MacPersonRow& at) { return at.context.has_value(); });
    ASSERT_NE(withContext, rows.end()) << "no person of the sample has a context line";
    orbit->setOpenPersonText(card ? QString::fromStdString(withContext->id) : QString());
    if (card) ASSERT_TRUE(waitUntil([&] { return w.shows("mac.card.context.text"); }));
}

TEST(OutsideNamesSweep, EveryPageAndTheCardDrawAndSpeakThemCleaned) {
    QAccessible::setActive(true);
    {
        SCOPED_TRACE("first run");
        const std::unique_ptr<WindowFixture> w = openOutside(false);
        for (const QString row : {"people", "orbit"}) {
            SCOPED_TRACE(row.toStdString());
            w->context()->selectItem(row);
            ASSERT_TRUE(waitUntil([&] { return w->shows("mac.orbit.alone.table"); }));
            Seen seen;
            waitUntil([&] { return (seen = seenNow(*w)).outsideTexts > 0; });
            EXPECT_GT(seen.outsideTexts, 0);
            EXPECT_TRUE(seen.faults.isEmpty()) << seen.faults.join("\n").toStdString();
        }
    }
    SCOPED_TRACE("paired");
    const std::unique_ptr<WindowFixture> w = openOutside(true);
    QStringList views = sidebarRows();
    views << "people-card"
          << "orbit-card";
    // The pages that list people or their chats draw outside names whatever the sample's draw.
    const QStringList listing{"people", "orbit", "linkedIn", "compose", "crews", "people-card", "orbit-card"};
    for (const QString& view : views) {
        SCOPED_TRACE(view.toStdString());
        const bool card = view.endsWith("-card");
        showPage(*w, card ? view.section('-', 0, 0) : view, card);
        Seen seen = seenNow(*w);
        if (listing.contains(view)) {
            waitUntil([&] { return (seen = seenNow(*w)).outsideTexts > 0; });
            EXPECT_GT(seen.outsideTexts, 0);
        }
        EXPECT_TRUE(seen.faults.isEmpty()) << seen.faults.join("\n").toStdString();
    }

    // Each label editor of a person: its head names them, the City editor lists the page's
    // cities, the phone's outside ones among them.
    for (const QString field : {"tags", "city", "crews"}) {
        SCOPED_TRACE("the " + field.toStdString() + " editor");
        showPage(*w, "people", true);
        MacOrbitModel* orbit = w->model->orbit();
        orbit->labels()->openEditor(orbit->openPersonText(), field, true);  // the card's person
        const auto shownEditor = [&] { return w->shows("mac.orbit.editor." + field); };
        ASSERT_TRUE(waitUntil(shownEditor)) << "the editor did not open";
        Seen seen;
        waitUntil([&] { return (seen = seenNow(*w)).outsideTexts > 0; });
        EXPECT_GT(seen.outsideTexts, 0) << "the editor shows no outside name";
        EXPECT_TRUE(seen.faults.isEmpty()) << seen.faults.join("\n").toStdString();
        orbit->labels()->closeEditor();
        ASSERT_TRUE(waitUntil([&] { return !shownEditor(); }));
    }

    // The window's menus hold none of the outside words, but are read as every other view is:
    // and each item is named, in words without markup.
    for (const QString menu : {"mac.menu.file", "mac.menu.view"}) {
        SCOPED_TRACE(menu.toStdString());
        const QString first = menu == "mac.menu.file" ? "mac.command.setup" : "mac.command.page.home";
        w->click(w->find(menu + ".title"));
        ASSERT_TRUE(waitUntil([&] { return w->shows(first); }));
        Seen seen = seenNow(*w);
        QQuickItem* items = w->find(first)->parentItem();
        ASSERT_NE(items, nullptr);
        for (const QList<QQuickItem*> children = items->childItems(); auto* item : children) {
            if (!item->isVisible() || !item->inherits("QQuickMenuItem")) continue;
            const QString name = QAccessible::queryAccessibleInterface(item)->text(QAccessible::Name);
            if (name.trimmed().isEmpty())
                seen.faults << identifierOf(item) + " is not named";
            else if (name.contains('<') || name.contains(QStringLiteral("&amp;")))
                seen.faults << identifierOf(item) + " is spoken with markup: \"" + shown(name) + "\"";
        }
        EXPECT_TRUE(seen.faults.isEmpty()) << seen.faults.join("\n").toStdString();
        QTest::keyClick(w->window(), Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return !w->shows(first); }));
    }
}

}  // namespace outside_names_sweep_test
}  // namespace plimsy::testing
