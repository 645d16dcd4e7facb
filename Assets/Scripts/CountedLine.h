#pragma once

#include "engine/i18n/LocalizedString.h"
#include "engine/reflect/Codec.h"

#include <string>
#include <vector>

/// One case of a line that says what she did: its text stands while the count is at most
/// `upTo`.
struct CountCase {
    int upTo = 0;
    dw::LocalizedString text;

    static void reflect(dw::RecordBuilder<CountCase>& r) {
        r.field("upTo", &CountCase::upTo).field("text", &CountCase::text);
    }
};

/// What she did, by name: "fragments" taken, "webs" torn, "spiders" beaten, "drops" gathered.
/// Throws std::invalid_argument, naming the known counts, for any other name.
int countOf(const std::string& name);

/// The text of the first case whose `upTo` the count does not pass, else `otherwise`: "You found
/// every fragment" only when she did. Cases are listed from the lowest `upTo` up.
const dw::LocalizedString& sayWhatSheDid(const std::string& count,
                                         const std::vector<CountCase>& cases,
                                         const dw::LocalizedString& otherwise);

/// A dialogue line that depends on what she did: `line`, wherever the dialogue has it, gives
/// way to the case that fits the count.
struct CountedLine {
    dw::LocalizedString line;
    std::string count;
    std::vector<CountCase> cases;

    static void reflect(dw::RecordBuilder<CountedLine>& r) {
        r.field("line", &CountedLine::line)
            .field("count", &CountedLine::count)
            .field("cases", &CountedLine::cases);
    }
};
