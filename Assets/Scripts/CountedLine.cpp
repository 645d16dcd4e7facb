/*
 * Turns a count's name into a number read live from the Score record, then picks the text that
 * number falls under. The reference handed back points into the caller's cases or fallback, so
 * those must outlive its use.
 */
#include "CountedLine.h"

#include "Data/Score.h"

#include <stdexcept>

using DefaultNamespace::Score;

int countOf(const std::string& name) {
    if (name == "fragments") {
        return Score::currentFragments;
    }
    if (name == "webs") {
        return static_cast<int>(Score::SpiderWebs.size());
    }
    if (name == "spiders") {
        return static_cast<int>(Score::Spiders.size());
    }
    if (name == "drops") {
        return static_cast<int>(Score::Collectibles.size());
    }
    throw std::invalid_argument("count '" + name +
                                "' is none of \"fragments\", \"webs\", \"spiders\", \"drops\"");
}

const dw::LocalizedString& sayWhatSheDid(const std::string& count,
                                         const std::vector<CountCase>& cases,
                                         const dw::LocalizedString& otherwise) {
    const int n = countOf(count);
    // The first match wins, so order matters: with limits 0 and 3, a count of 2 fails 2 <= 0 and
    // takes the second text, and a count of 4 gets the fallback.
    for (const CountCase& c : cases) {
        if (n <= c.upTo) {
            return c.text;
        }
    }
    return otherwise;
}
