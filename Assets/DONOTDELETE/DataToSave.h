#pragma once

#include "engine/core/Math.h"
#include "engine/i18n/Locale.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// Text that is not a save record: not JSON, not an object, or a member of the wrong type.
class SaveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The save record: the JSON form of "SaveData.json". The members are the document's keys, in
/// this order. Two defaults differ from the game state record's first use: `location` (1, 1) and
/// `currentCheckpoint` 0.
class DataToSave {
public:
    int currentCheckpoint = 0;
    /// Stored as the locale's code ("ka"), or "" for none.
    dw::LocaleId selectedLocale;
    dw::Vec2 location{1.0f, 1.0f};
    int CurrentLevel = 1;
    bool Continuing = false;
    bool NewPlayer = true;
    int Hearts = 3;
    int currentFragments = 0;
    std::vector<int> FinishedDialogues;
    int InjuryCounter = 0;
    bool IsMoving = false;
    bool LookingL = false;
    bool LookingR = true;
    int currentCollectibleAmount = 0;
    int totalCollectibles = 0;
    std::vector<std::int64_t> Collectibles;
    std::vector<std::int64_t> Spiders;
    std::vector<std::int64_t> SpiderWebs;
    std::vector<std::string> Levers;

    /// The document: pretty-printed UTF-8 JSON, one member per line. Throws SaveFormatError for a
    /// value JSON cannot hold (a location that is not a finite number, a name that is not UTF-8),
    /// since such a file could never be read back.
    std::string ToJson() const;
    /// Reads a document. Members it lacks keep their defaults and members it does not know are
    /// passed over; a member of the wrong type, or text that is not one JSON object, throws
    /// SaveFormatError naming the member.
    static DataToSave FromJson(std::string_view text);

    bool operator==(const DataToSave&) const = default;
};
