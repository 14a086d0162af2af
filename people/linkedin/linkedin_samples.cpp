/*
 * Holds the invented people and the feature explanations as constant data, and builds the sample
 * list from them. Eight people are written out by hand and 32 more are put together from the
 * tables by index arithmetic, so the list is the same on every run. The list is built once, on the
 * first call that needs it, and shown() copies its beginning.
 */
#include "people/linkedin/linkedin_samples.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace plimsy {

// Nothing is left out for an empty part: with no company the text still begins with the separator.
std::string LinkedInSample::subtitle() const {
    return company + " \u00B7 " + title;
}

namespace LinkedInSamples {

namespace {

// The tables hold views of string literals, so they cost no allocation. A table with fewer entries
// than its declared size still compiles and ends in empty views, so the size and the entries must
// change together.
constexpr std::array<std::string_view, 32> firstNames{
    "Ada", "Bram",  "Celia", "Dario", "Elsie", "Felix", "Greta", "Hugo",  "Iris", "Jonah", "Kira",
    "Leo", "Mina",  "Nils",  "Opal",  "Pavel", "Quinn", "Rhea",  "Soren", "Tess", "Umar",  "Vera",
    "Wes", "Xenia", "Yusuf", "Zora",  "Anouk", "Basil", "Cleo",  "Dov",   "Edda", "Fintan"};
constexpr std::array<std::string_view, 32> surnames{
    "Quillfeather", "Marrowby",   "Thistlecombe", "Wrenfield",  "Ashgrove",  "Brindlewick", "Copperlane",
    "Dovecote",     "Emberly",    "Farthingale",  "Gorsebrook", "Hazelmere", "Inkwood",     "Juniper",
    "Kestrelton",   "Larkspur",   "Mossbank",     "Nettlefold", "Oakhurst",  "Pebbleford",  "Quarrington",
    "Rookwood",     "Saltmarsh",  "Tallowby",     "Umberfield", "Vantwell",  "Willowmere",  "Yarrowby",
    "Zephyrine",    "Bramblecot", "Cinderby",     "Dapplegate"};
constexpr std::array<std::string_view, 12> titles{"Product Manager",   "Staff Engineer",      "Design Lead",
                                                  "Account Executive", "Data Scientist",      "Founder",
                                                  "Recruiter",         "Marketing Director",  "UX Researcher",
                                                  "Sales Manager",     "Engineering Manager", "Consultant"};
constexpr std::array<std::string_view, 16> companies{
    "Northwind Example", "Contoso Sample",  "Fabrikam Demo",    "Tailspin Made-up",
    "Litware Pretend",   "Adatum Invented", "Proseware Mock",   "Wingtip Fictional",
    "Lamna Placeholder", "Margie Example",  "Relecloud Sample", "Trey Demo",
    "Woodgrove Pretend", "Alpine Invented", "Coho Mock",        "Fourth Coffee Sample"};
constexpr std::array<std::string_view, 5> lines{"Worked together on the launch", "Met at a conference",
                                                "Same team, years ago", "Introduced by a friend",
                                                "Studied together"};
// Runs from the shortest to the longest silence, but generated() picks by remainder, so
// neighbouring samples step through the labels and start again after six.
constexpr std::array<std::string_view, 6> quietLabels{"8 months", "1 year",  "18 months",
                                                      "2 years",  "3 years", "4 years"};

// Takes the values in the order in which the fields of LinkedInSample are declared, because the
// aggregate below is filled by position. The two flags are neighbours of the same type, so
// swapping them would compile without complaint.
LinkedInSample fixed(std::string name, std::string title, std::string company, std::string line,
                     std::int64_t messages, bool endorsed, bool emailed, std::string quiet) {
    return LinkedInSample{std::move(name), std::move(title), std::move(company), std::move(line), messages,
                          endorsed,        emailed,          std::move(quiet)};
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference. The ids are distinct, and the order is that of the list.
const std::vector<LinkedInExample>& examples() {
    static const std::vector<LinkedInExample> list{
        {"reachBackOut", "Gone quiet", "Real history you\u2019ve gone quiet on, at the top."},
        {"lines", "Reach out, with your lines", "Tick lines, Plimsy copies them and opens their profile."},
        {"reconnectAbout", "+ Reconnect about\u2026", "Tick many; give them a reason to reconnect."},
        {"era", "The era you overlapped", "Where and when your paths crossed."},
        {"match", "Match to your phone + update it", "Same person? Then their company and title come in."},
    };
    return list;
}

// These are the surnames of the first four fixed samples and also the first four in the surname
// table, so generated(0) to generated(3) carry them too. The other surnames are not in the set.
const std::set<std::string>& inventedSurnames() {
    static const std::set<std::string> names{"Quillfeather", "Marrowby", "Thistlecombe", "Wrenfield"};
    return names;
}

// Each remainder is the size of its table, and a table that grows or shrinks needs its number
// changed here. First name and surname share one index, so 0 to 31 give 32 different names. For i
// = 13 the result is Nils Juniper, titles[1], companies[13], lines[3], 91 % 19 = 15 messages, not
// endorsed, emailed, and quiet for "1 year".
LinkedInSample generated(std::size_t i) {
    return LinkedInSample{std::string(firstNames[i % 32]) + " " + std::string(surnames[i % 32]),
                          std::string(titles[i % 12]),
                          std::string(companies[i % 16]),
                          std::string(lines[i % 5]),
                          static_cast<std::int64_t>((7 * i) % 19),
                          i % 5 == 0,
                          i % 4 == 1,
                          std::string(quietLabels[i % 6])};
}

const std::vector<LinkedInSample>& all() {
    // The lambda runs once, when the static is first initialised, which C++ guarantees even if
    // several threads arrive together.
    static const std::vector<LinkedInSample> list = [] {
        std::vector<LinkedInSample> out{
            fixed("Maren Quillfeather", "Head of Product", "Northwind Example",
                  "Worked together on the launch", 42, true, true, "2 years"),
            fixed("Tobias Marrowby", "Staff Engineer", "Contoso Sample", "Same team, years ago", 17, false,
                  true, "3 years"),
            fixed("Lina Thistlecombe", "Design Lead", "Fabrikam Demo", "Met at a conference", 5, true, false,
                  "18 months"),
            fixed("Oren Wrenfield", "Founder", "Tailspin Made-up", "Introduced by a friend", 9, false, false,
                  "1 year"),
            fixed("Sadie Ashgrove", "Recruiter", "Litware Pretend", "Studied together", 3, false, true,
                  "4 years"),
            fixed("Emil Copperlane", "Data Scientist", "Adatum Invented", "Worked together on the launch", 21,
                  true, false, "2 years"),
            fixed("Noor Emberly", "Consultant", "Proseware Mock", "Met at a conference", 0, true, true,
                  "8 months"),
            fixed("Jasper Hazelmere", "Sales Manager", "Wingtip Fictional", "Same team, years ago", 12, false,
                  false, "3 years"),
        };
        // Generated people come after the fixed ones, which keeps the hand-written eight inside
        // the range that shown() takes and makes 40 in all.
        for (std::size_t i = 0; i < 32; ++i) out.push_back(generated(i));
        return out;
    }();
    return list;
}

std::vector<LinkedInSample> shown() {
    const std::vector<LinkedInSample>& list = all();
    // The smaller of the two counts keeps the end iterator inside the list should it ever hold
    // fewer than shownCount samples.
    return {list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(shownCount, list.size()))};
}

}  // namespace LinkedInSamples

}  // namespace plimsy
