#pragma once

#include "engine/i18n/LocalizedString.h"
#include "engine/reflect/Codec.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

/// One block of a dialogue: who speaks, with which face, and the lines they say in turn.
/// Authored in the scene inside a DialogStarter's list.
class Dialog {
public:
    Dialog() = default;
    Dialog(std::string name, std::string expression, std::vector<dw::LocalizedString> lines)
        : _name(std::move(name)), _expression(std::move(expression)), _lines(std::move(lines)) {}

    /// "Yuri", "You", or "Yuri " (trailing blank: nobody's portrait).
    const std::string& Name() const { return _name; }
    /// The portrait key, e.g. "yuri hm" or "hottie oh".
    const std::string& Expression() const { return _expression; }
    const std::vector<dw::LocalizedString>& Lines() const { return _lines; }

    static void reflect(dw::RecordBuilder<Dialog>& r) {
        r.field("name", &Dialog::_name)
            .field("expression", &Dialog::_expression)
            .field("lines", &Dialog::_lines);
    }

private:
    std::string _name;
    std::string _expression;
    std::vector<dw::LocalizedString> _lines;
};

/// Throws std::invalid_argument when `dialogue` (read from the field `field`) has no blocks or a
/// block without lines: typing it would run out of lines half way through.
inline void requireLines(const std::vector<Dialog>& dialogue, const std::string& field) {
    if (dialogue.empty()) {
        throw std::invalid_argument(field + " is empty: a dialogue needs at least one block");
    }
    for (std::size_t i = 0; i < dialogue.size(); ++i) {
        if (dialogue[i].Lines().empty()) {
            throw std::invalid_argument(field + "[" + std::to_string(i) + "] ('" +
                                        dialogue[i].Name() + "', '" + dialogue[i].Expression() +
                                        "') has no lines");
        }
    }
}
