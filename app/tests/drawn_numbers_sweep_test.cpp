// The counts every page, the person's card and the map's cell panel draw and speak, in a window
// paired over a sample whose counts run past a thousand: each count of a thousand or more carries
// the locale's digit grouping, as the one rule (formatWholeNumber) writes it, wherever it is drawn.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QRegularExpression>

#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/orbit/orbit_page_model.h"
#include "app/tests/app_test_support.h"
#include "app/tests/paired_sample_window.h"
#include "app/tests/sidebar_pages.h"
#include "app/tests/window_fixture.h"
#include "people/sync/sync_secrets.h"
#include "signals/synchost/sync_secrets_store.h"
#include "tools/sample-source/linkedin_export.h"
#include "tools/sample-source/sample_phone_side.h"

namespace plimsy::testing {
namespace drawn_numbers_sweep_test {

using sidebar_pages::pageShownBy;
using sidebar_pages::sidebarRows;

// Enough messages, calls and connections that the totals, a busy person's counts and the
// LinkedIn counts pass a thousand; few enough people for a quick run.
SampleSourceOptions busySample() {
    SampleSourceOptions options = SampleSourceOptions::tiny();
    options.people = 40;
    options.cards = 34;
    options.messages = 6000;
    options.calls = 1200;
    options.groupChats = 4;
    return options;
}

std::unique_ptr<WindowFixture> openBusy() {
    SampleLinkedInOptions linkedInOptions = SampleLinkedInOptions::tiny();
    linkedInOptions.connections = 1100;
    return openPairedWithExport(busySample(), linkedInOptions);
}

// An ungrouped number of a thousand or more in the words that is a count. The numbers that are
// not counts are told apart here, by their form, and nowhere else:
// - a year (1900 to 2099), written plain in dates and spans ("since 2019", "2019–2023"): a count
//   in those years slips through, which a sweep over thousands of counts can afford;
// - a part of a phone number, a time, a date, a code or an identifier: digits joined to other
//   digits, or to letters, by a hyphen, a slash, a colon, a dot or a blank ("555-0134",
//   "020 7946 0123", "12:30", "v2"), or starting with a 0;
// - seven digits or more: phone numbers and identifiers, which no page counts up to;
// - a percentage ("1000%").
QStringList ungroupedCounts(const QString& words) {
    static const QRegularExpression digits(QStringLiteral("\\d{4,}"));
    QStringList found;
    for (auto match = digits.globalMatch(words); match.hasNext();) {
        const QRegularExpressionMatch at = match.next();
        const QString number = at.captured();
        const qsizetype from = at.capturedStart();
        const qsizetype to = at.capturedEnd();
        const QChar before = from > 0 ? words[from - 1] : QChar(' ');
        const QChar after = to < words.size() ? words[to] : QChar(' ');
        const QChar beforeThat = from > 1 ? words[from - 2] : QChar(' ');
        const QChar afterThat = to + 1 < words.size() ? words[to + 1] : QChar(' ');
        const int value = number.size() <= 6 ? number.toInt() : 0;
        // A hyphen, slash, colon or dot joins digits to digits or letters; a blank or a bracket,
        // digits to digits only ("Place 1200" is a count).
        const auto joined = [](QChar joint, QChar next) {
            if (QStringLiteral("-/:.\u2013").contains(joint)) return next.isLetterOrNumber();
            return QStringLiteral(" ()").contains(joint) && next.isDigit();
        };
        const bool year = number.size() == 4 && value >= 1900 && value <= 2099;
        const bool partOfSomething = before.isLetter() || after.isLetter() || joined(before, beforeThat) ||
                                     joined(after, afterThat) || before == '.' || after == '.';
        if (year || partOfSomething || number.startsWith('0') || number.size() >= 7 || after == '%') continue;
        found << number;
    }
    return found;
}

TEST(DrawnNumbersSweep, TheFormOfANumberTellsACountFromAYearAPhoneOrACode) {
    const std::pair<const char*, QStringList> cases[] = {
        {"4834 messages", {"4834"}},
        {"Place 1200", {"1200"}},
        {"+1100 more", {"1100"}},
        {"4,834 messages \u00b7 4.834 \u00b7 4\u202f834 \u00b7 999", {}},
        {"since 2019 \u00b7 2019\u20132023 \u00b7 Jun 2024", {}},
        {"(415) 555-0134 \u00b7 +14155550134 \u00b7 020 7946 0123", {}},
        {"12:30 \u00b7 ABCD-1234 \u00b7 v1234 \u00b7 1000% \u00b7 0134", {}},
    };
    for (const auto& [words, counts] : cases)
        EXPECT_EQ(ungroupedCounts(QString::fromUtf8(words)), counts) << words;
}

// Every visible text and every spoken name under `under` with an ungrouped count.
void collect(QQuickItem* under, QStringList& faults, int& grouped) {
    static const QRegularExpression groupedNumber(QStringLiteral("\\d{1,3}([,.\u00a0\u202f\u2019 ]\\d{3})+"));
    for (const QList<QQuickItem*> children = under->childItems(); auto* item : children) {
        if (!item->isVisible()) continue;
        QStringList words;
        if (item->inherits("QQuickText") || item->inherits("QQuickTextEdit") ||
            item->inherits("QQuickTextInput"))
            words << item->property("text").toString();
        if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item))
            words << face->text(QAccessible::Name);
        for (const QString& text : words) {
            if (text.contains(groupedNumber)) ++grouped;
            if (const QStringList counts = ungroupedCounts(text); !counts.isEmpty()) {
                QString id;
                for (QQuickItem* at = item; at && id.isEmpty(); at = at->parentItem()) id = at->objectName();
                faults << id + ": \"" + text.left(80) + "\"";
            }
        }
        collect(item, faults, grouped);
    }
}

// The map's cell with the most people.
std::optional<MacMapCell> fullestCell(MacOrbitModel& orbit) {
    std::optional<MacMapCell> fullest;
    std::size_t most = 0;
    for (const MacPersonRow& at : orbit.rows())
        for (const MacLine& line : at.lines)
            if (line.ring)
                if (const MacMapCell cell{line.layer, *line.ring};
                    orbit.map()->cellPeople(cell).size() > most) {
                    most = orbit.map()->cellPeople(cell).size();
                    fullest = cell;
                }
    return fullest;
}

TEST(DrawnNumbersSweep, EveryPageTheCardAndTheCellGroupTheirCounts) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> w = openBusy();
    MacOrbitModel* orbit = w->model->orbit();
    // The person with the most messages, whose card counts past a thousand.
    std::string busiest;
    std::int64_t most = -1;
    for (const MacPersonRow& at : orbit->rows())
        if (!at.isUnplaced() && at.msgsTotal > most) {
            most = at.msgsTotal;
            busiest = at.id;
        }
    ASSERT_GE(most, 1000) << "no one in the sample has a thousand messages";
    QStringList views = sidebarRows();
    views << "people-card"
          << "orbit-card"
          << "orbit-cell";
    int grouped = 0;
    for (const QString& view : views) {
        SCOPED_TRACE(view.toStdString());
        const QString row = view.section('-', 0, 0);
        w->context()->selectItem(row);
        ASSERT_TRUE(waitUntil([&] { return w->shows(pageShownBy(row)); })) << pageShownBy(row).toStdString();
        const QString with = view.section('-', 1);
        orbit->setOpenPersonText(with == "card" ? QString::fromStdString(busiest) : QString());
        orbit->map()->setMapCell(with == "cell" ? fullestCell(*orbit) : std::nullopt);
        ASSERT_TRUE(waitUntil([&] { return w->shows("mac.orbit.drawer") == (with == "card"); }));
        if (with == "cell") ASSERT_TRUE(waitUntil([&] { return w->shows("mac.orbit.cell"); }));
        EXPECT_TRUE(waitForFrames());
        QStringList faults;
        collect(w->window()->contentItem(), faults, grouped);
        faults.removeDuplicates();
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    }
    EXPECT_GT(grouped, 0) << "no page drew a count of a thousand or more";
}

}  // namespace drawn_numbers_sweep_test
}  // namespace plimsy::testing
