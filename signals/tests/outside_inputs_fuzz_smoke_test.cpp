// A short, deterministic run of the outside inputs' fuzz body (the LinkedIn export's readers, the
// pairing-link decision, drawn names) over mutated seeds, so that every test run feeds them hostile bytes.
// The libFuzzer target (people/tests/fuzz/run-sync-decoders-fuzz) explores far more.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "people/tests/fuzz/outside_inputs_fuzz_body.h"

namespace plimsy {
namespace outside_inputs_fuzz_smoke_test {

std::string mutated(const std::string& seed, std::mt19937& random) {
    std::string out = seed;
    const std::string structural = std::string(",\"\r\n :/?=#%") + '\0';
    for (int step = 0, steps = 1 + static_cast<int>(random() % 4); step < steps; ++step) {
        const std::size_t at = out.size() <= 1 ? out.size() : 1 + random() % (out.size() - 1);
        switch (random() % 4) {
            case 0:
                out.insert(at, 1, structural[random() % structural.size()]);
                break;
            case 1:
                out.erase(at, random() % 8);
                break;
            case 2:
                out.insert(at, out.substr(at, 1 + random() % 24));
                break;
            default:
                if (at < out.size()) out[at] = static_cast<char>(random());
        }
    }
    return out;
}

TEST(OutsideInputsFuzzSmokeTest, MutatedSeedsNeverBreakTheReaders) {
    const std::string connections =
        "Notes:\n\"a, note\"\n\nFirst Name,Last Name,URL,Email Address,Company,Position,Connected On\n"
        "Ann,Lee,https://www.linkedin.com/in/ann,ann@example.com,Acme,Engineer,03 Feb 2020\n"
        "\"Bo \"\"B\"\"\",Ray,linkedin.com/in/bo/,,,,\n";
    const std::string messages =
        "FROM,SENDER PROFILE URL,TO,RECIPIENT PROFILE URLS,DATE\nMo,https://www.linkedin.com/in/mo,Ann Lee,"
        "https://www.linkedin.com/in/ann,2021-06-09 14:03:27 UTC\n";
    const std::vector<std::string> seeds{
        std::string(1, '\0') + connections,
        std::string(1, '\1') + connections + std::string(1, '\0') + messages + std::string(1, '\0') +
            "Company Name,Title,Started On,Finished On\nAcme,Eng,Jan 2018,\n",
        // Positions that overlap, start together and end where others start, against connections
        // made at those moments.
        std::string(1, '\1') + connections + "Cy,Po,https://www.linkedin.com/in/cy,,Bolt Inc,,01 Mar 2019\n" +
            std::string(1, '\0') + std::string(1, '\0') +
            "Company Name,Title,Started On,Finished On\nAcme,Eng,Jan 2018,Feb 2020\nBolt,Lead,Mar 2019,\n"
            "The Acme Co,Eng,Jan 2018,\nCove,,Feb 2020,Feb 2020\nDune,,2010,2012\n",
        "\2plimsy://pair?c=ABCDEF",
        "\3 plimsy://pair?c=abc-def&x=1 ",
        "\2https://plimsy.app/pair#c=ABCDEF",
        // Names that end the isolate around them early and override the words after it.
        "\4\u2069\u202EEscaped",
        "\4a\u202Ab\u202Bc\u202Cd\u202De\u2066f\u2067g\u2068h\u2069i",
        "\1First Name,Last "
        "Name,URL,Company\n\u2069\u202EEscaped,Lee\u2067,linkedin.com/in/ann,\u2069\u202DAcme\n",
    };
    std::mt19937 random(20261219);
    for (const std::string& seed : seeds) {
        fuzzing::feedOutsideInputs(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
        for (int i = 0; i < 150; ++i) {
            const std::string input = mutated(seed, random);
            fuzzing::feedOutsideInputs(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
        }
    }
    SUCCEED();
}

}  // namespace outside_inputs_fuzz_smoke_test
}  // namespace plimsy
