#pragma once

#include "engine/i18n/LocalizedString.h"
#include "engine/reflect/Codec.h"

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
