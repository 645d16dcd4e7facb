#include "DataToSave.h"

#include "engine/i18n/Localization.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <type_traits>

namespace {

using OrderedJson = nlohmann::ordered_json;
using Json = nlohmann::json;

// The float's shortest decimal form, so the file says 0.1 rather than 0.10000000149011612. Read
// back as a double and then narrowed, that is nearly always the same float; where the double
// rounding would land on a neighbour, the float's exact value is written instead.
double shortest(float value, const char* member) {
    if (!std::isfinite(value)) {
        throw SaveFormatError(std::string("cannot save ") + member + ": " + std::to_string(value) +
                              " is not a finite number");
    }
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer - 1, value).ptr;
    *end = '\0';
    const double decimal = std::strtod(buffer, nullptr);
    return static_cast<float>(decimal) == value ? decimal : static_cast<double>(value);
}

[[noreturn]] void wrongType(std::string_view member, const char* expected, const Json& value) {
    throw SaveFormatError("member '" + std::string(member) + "': expected " + expected + ", got " +
                          value.dump());
}

template <class I> std::optional<I> asInteger(const Json& v) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<I>::max())) {
            return static_cast<I>(u);
        }
    } else if (v.is_number_integer()) {
        const auto wide = v.get<std::int64_t>();
        if (wide >= std::numeric_limits<I>::min() && wide <= std::numeric_limits<I>::max()) {
            return static_cast<I>(wide);
        }
    }
    return std::nullopt;
}

template <class I> I integer(const Json& v, std::string_view member) {
    if (const auto i = asInteger<I>(v)) {
        return *i;
    }
    wrongType(member, "a whole number in range", v);
}

bool boolean(const Json& v, std::string_view member) {
    if (!v.is_boolean()) {
        wrongType(member, "true or false", v);
    }
    return v.get<bool>();
}

float number(const Json& v, std::string_view member) {
    if (!v.is_number()) {
        wrongType(member, "a number", v);
    }
    const double d = v.get<double>();
    if (std::abs(d) > std::numeric_limits<float>::max()) {
        wrongType(member, "a number in the range of a float", v);
    }
    return static_cast<float>(d);
}

template <class T> std::vector<T> list(const Json& v, std::string_view member) {
    if (!v.is_array()) {
        wrongType(member, "an array", v);
    }
    std::vector<T> out;
    out.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        // The item's name is made only for a message: for every item it would cost more than
        // the read.
        auto item = [&] { return std::string(member) + "[" + std::to_string(i) + "]"; };
        if constexpr (std::is_same_v<T, std::string>) {
            if (!v[i].is_string()) {
                wrongType(item(), "a string", v[i]);
            }
            out.push_back(v[i].get<std::string>());
        } else if (const auto n = asInteger<T>(v[i])) {
            out.push_back(*n);
        } else {
            wrongType(item(), "a whole number in range", v[i]);
        }
    }
    return out;
}

dw::LocaleId locale(const Json& v) {
    if (v.is_null()) {
        return {};
    }
    if (!v.is_string()) {
        wrongType("selectedLocale", "a locale code", v);
    }
    dw::LocaleId id{v.get<std::string>()};
    if (!id.empty()) {
        try {
            dw::Localization::locale(id.code);
        } catch (const std::invalid_argument&) {
            wrongType("selectedLocale", "one of the codes en, ka, tok, ru, de", v);
        }
    }
    return id;
}

} // namespace

std::string DataToSave::ToJson() const {
    OrderedJson doc;
    doc["currentCheckpoint"] = currentCheckpoint;
    doc["selectedLocale"] = selectedLocale.code;
    doc["location"] = {{"x", shortest(location.x, "location.x")},
                       {"y", shortest(location.y, "location.y")}};
    doc["CurrentLevel"] = CurrentLevel;
    doc["Continuing"] = Continuing;
    doc["NewPlayer"] = NewPlayer;
    doc["Hearts"] = Hearts;
    doc["currentFragments"] = currentFragments;
    doc["FinishedDialogues"] = FinishedDialogues;
    doc["InjuryCounter"] = InjuryCounter;
    doc["IsMoving"] = IsMoving;
    doc["LookingL"] = LookingL;
    doc["LookingR"] = LookingR;
    doc["currentCollectibleAmount"] = currentCollectibleAmount;
    doc["totalCollectibles"] = totalCollectibles;
    doc["Collectibles"] = Collectibles;
    doc["Spiders"] = Spiders;
    doc["SpiderWebs"] = SpiderWebs;
    doc["Levers"] = Levers;
    try {
        return doc.dump(2) + "\n";
    } catch (const OrderedJson::type_error& e) {
        throw SaveFormatError(std::string("cannot save a lever name: ") + e.what());
    }
}

DataToSave DataToSave::FromJson(std::string_view text) {
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw SaveFormatError(std::string("not valid JSON: ") + e.what());
    }
    if (!doc.is_object()) {
        throw SaveFormatError("expected one JSON object, got " + std::string(doc.type_name()));
    }
    DataToSave d;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& k = it.key();
        const Json& v = it.value();
        if (k == "currentCheckpoint") {
            d.currentCheckpoint = integer<int>(v, k);
        } else if (k == "selectedLocale") {
            d.selectedLocale = locale(v);
        } else if (k == "location") {
            if (!v.is_object() || !v.contains("x") || !v.contains("y")) {
                wrongType(k, "an object with x and y", v);
            }
            d.location = {number(v["x"], "location.x"), number(v["y"], "location.y")};
        } else if (k == "CurrentLevel") {
            d.CurrentLevel = integer<int>(v, k);
        } else if (k == "Continuing") {
            d.Continuing = boolean(v, k);
        } else if (k == "NewPlayer") {
            d.NewPlayer = boolean(v, k);
        } else if (k == "Hearts") {
            d.Hearts = integer<int>(v, k);
        } else if (k == "currentFragments") {
            d.currentFragments = integer<int>(v, k);
        } else if (k == "FinishedDialogues") {
            d.FinishedDialogues = list<int>(v, k);
        } else if (k == "InjuryCounter") {
            d.InjuryCounter = integer<int>(v, k);
        } else if (k == "IsMoving") {
            d.IsMoving = boolean(v, k);
        } else if (k == "LookingL") {
            d.LookingL = boolean(v, k);
        } else if (k == "LookingR") {
            d.LookingR = boolean(v, k);
        } else if (k == "currentCollectibleAmount") {
            d.currentCollectibleAmount = integer<int>(v, k);
        } else if (k == "totalCollectibles") {
            d.totalCollectibles = integer<int>(v, k);
        } else if (k == "Collectibles") {
            d.Collectibles = list<std::int64_t>(v, k);
        } else if (k == "Spiders") {
            d.Spiders = list<std::int64_t>(v, k);
        } else if (k == "SpiderWebs") {
            d.SpiderWebs = list<std::int64_t>(v, k);
        } else if (k == "Levers") {
            d.Levers = list<std::string>(v, k);
        }
    }
    return d;
}
