#include "DataToSave.h"

#include "DataToSaveReader.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

using OrderedJson = nlohmann::ordered_json;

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
    return readDataToSave(text);
}
