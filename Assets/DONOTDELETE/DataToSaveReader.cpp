/*
 * Fills a save record directly from parser events. readDataToSave hands the text to nlohmann's SAX
 * parser, which reports keys, scalars and brackets to Reader; scalars go through value(), brackets
 * through open() and close(), and _at decides what an event means at that point. The last root
 * key, kept in _member, ties a key to the value after it. Type errors, bad JSON and a wrong root
 * leave as SaveFormatError, so a handler that returns has accepted its event.
 */
#include "DataToSaveReader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>

namespace {

using Json = nlohmann::json;

// Being noreturn lets integer() end on this call without a return value and keeps the List case in
// open() from running on into Skipping.
[[noreturn]] void wrongType(std::string_view member, const char* expected, const std::string& got) {
    throw SaveFormatError("member '" + std::string(member) + "': expected " + expected + ", got " +
                          got);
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
    wrongType(member, "a whole number in range", v.dump());
}

bool boolean(const Json& v, std::string_view member) {
    if (!v.is_boolean()) {
        wrongType(member, "true or false", v.dump());
    }
    return v.get<bool>();
}

float number(const Json& v, std::string_view member) {
    if (!v.is_number()) {
        wrongType(member, "a number", v.dump());
    }
    const double d = v.get<double>();
    // Tested before narrowing, because converting a double beyond the float range is undefined
    // behaviour: 1e39 is refused, the largest float being about 3.4e38.
    if (std::abs(d) > std::numeric_limits<float>::max()) {
        wrongType(member, "a number in the range of a float", v.dump());
    }
    return static_cast<float>(d);
}

dw::LocaleId locale(const Json& v) {
    if (v.is_null()) {
        return {};
    }
    if (!v.is_string()) {
        wrongType("selectedLocale", "a locale code", v.dump());
    }
    // A code this version does not know is kept, not refused: the rest of the game is good, the
    // language falls back to English where it is shown, and the file keeps the code until the
    // player picks a language.
    return dw::LocaleId{v.get<std::string>()};
}

// Where the reader stands in the document.
enum class At {
    Start,    ///< before the root object
    Root,     ///< among the record's members
    Location, ///< inside "location"
    List,     ///< inside one of the arrays
    Skipping, ///< inside a value of a member the record does not have
    End,      ///< after the root object
};

// A state machine that needs no stack: a list or location always leads back to Root, and deeper
// nesting is accepted only inside skipped values, where a depth count is enough.
class Reader : public nlohmann::json_sax<Json> {
public:
    explicit Reader(DataToSave& record) : _d(record) {}

    // Scalars are wrapped in a Json value so that one set of checks serves them all and dump() can
    // print the offending value.
    bool null() override { return value(Json(nullptr)); }
    bool boolean(bool b) override { return value(Json(b)); }
    bool number_integer(number_integer_t n) override { return value(Json(n)); }
    bool number_unsigned(number_unsigned_t n) override { return value(Json(n)); }
    bool number_float(number_float_t n, const string_t&) override { return value(Json(n)); }
    bool string(string_t& s) override { return value(Json(std::move(s))); }
    bool binary(binary_t&) override { return value(Json::binary({})); }

    // The phrase does two jobs: open() compares it to tell objects from arrays and also puts it in
    // error messages. Rewording it here means changing those comparisons too.
    bool start_object(std::size_t) override { return open("an object"); }
    bool start_array(std::size_t) override { return open("an array"); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    // Keys met while skipping are dropped, so a "Hearts" nested in an unknown member leaves the
    // record's Hearts alone.
    bool key(string_t& k) override {
        if (_at == At::Root) {
            _member = std::move(k);
        } else if (_at == At::Location) {
            _locationKey = std::move(k);
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        // Throwing, rather than returning false, is what lets readDataToSave ignore the result of
        // sax_parse. Text after the root object ends up here as well, because sax_parse is strict
        // by default.
        throw SaveFormatError(std::string("not valid JSON: ") + e.what());
    }

private:
    bool isListMember() const {
        return _member == "FinishedDialogues" || _member == "Collectibles" ||
               _member == "Spiders" || _member == "SpiderWebs" || _member == "Levers";
    }
    // Separates a known member holding the wrong kind of value, which is an error, from an unknown
    // one, which is passed over. A new scalar member needs both an entry here and a branch in
    // member(); with the entry alone its values would be refused.
    bool isMember() const {
        static const char* const kScalars[] = {"currentCheckpoint",
                                               "selectedLocale",
                                               "location",
                                               "CurrentLevel",
                                               "Continuing",
                                               "NewPlayer",
                                               "Hearts",
                                               "currentFragments",
                                               "InjuryCounter",
                                               "IsMoving",
                                               "LookingL",
                                               "LookingR",
                                               "currentCollectibleAmount",
                                               "totalCollectibles"};
        for (const char* m : kScalars) {
            if (_member == m) {
                return true;
            }
        }
        return isListMember();
    }
    // Call it only once isMember() has said yes: the last return stands for the int members by
    // elimination, and an unknown name would get it too.
    const char* expectedFor() const {
        if (_member == "location") {
            return "an object with x and y";
        }
        if (isListMember()) {
            return "an array";
        }
        if (_member == "selectedLocale") {
            return "a locale code";
        }
        if (_member == "Continuing" || _member == "NewPlayer" || _member == "IsMoving" ||
            _member == "LookingL" || _member == "LookingR") {
            return "true or false";
        }
        return "a whole number in range";
    }
    std::string item() const { return _member + "[" + std::to_string(_index) + "]"; }

    bool value(const Json& v) {
        switch (_at) {
        case At::Start:
            throw SaveFormatError("expected one JSON object, got " + std::string(v.type_name()));
        case At::Root:
            member(v);
            break;
        case At::Location:
            // Other keys in location are ignored. The flags let close() tell a missing coordinate
            // from one given with its default value.
            if (_locationKey == "x") {
                _d.location.x = number(v, "location.x");
                _sawX = true;
            } else if (_locationKey == "y") {
                _d.location.y = number(v, "location.y");
                _sawY = true;
            }
            break;
        case At::List:
            listItem(v);
            break;
        case At::Skipping:
        case At::End:
            break;
        }
        return true;
    }

    // Reads the scalar after a root key. Lists and location have no branch here, so one that
    // reaches isMember() has a scalar where a container belongs: "Levers": 5 reports that an array
    // was expected. An unknown name matches nothing and its value is dropped.
    void member(const Json& v) {
        const std::string& k = _member;
        if (k == "currentCheckpoint") {
            _d.currentCheckpoint = integer<int>(v, k);
        } else if (k == "selectedLocale") {
            _d.selectedLocale = locale(v);
        } else if (k == "CurrentLevel") {
            _d.CurrentLevel = integer<int>(v, k);
        } else if (k == "Continuing") {
            // The :: is needed because the handler Reader::boolean hides the free function of the
            // same name.
            _d.Continuing = ::boolean(v, k);
        } else if (k == "NewPlayer") {
            _d.NewPlayer = ::boolean(v, k);
        } else if (k == "Hearts") {
            _d.Hearts = integer<int>(v, k);
        } else if (k == "currentFragments") {
            _d.currentFragments = integer<int>(v, k);
        } else if (k == "InjuryCounter") {
            _d.InjuryCounter = integer<int>(v, k);
        } else if (k == "IsMoving") {
            _d.IsMoving = ::boolean(v, k);
        } else if (k == "LookingL") {
            _d.LookingL = ::boolean(v, k);
        } else if (k == "LookingR") {
            _d.LookingR = ::boolean(v, k);
        } else if (k == "currentCollectibleAmount") {
            _d.currentCollectibleAmount = integer<int>(v, k);
        } else if (k == "totalCollectibles") {
            _d.totalCollectibles = integer<int>(v, k);
        } else if (isMember()) {
            wrongType(k, expectedFor(), v.dump());
        }
    }

    // startList() leaves exactly one of the three pointers set, and that fixes the item type. So
    // 3000000000 is accepted in Spiders, which holds 64-bit values, but refused in
    // FinishedDialogues, which holds int.
    void listItem(const Json& v) {
        if (_strings != nullptr) {
            if (!v.is_string()) {
                wrongType(item(), "a string", v.dump());
            }
            _strings->push_back(v.get<std::string>());
        } else if (_ints != nullptr) {
            if (const auto n = asInteger<int>(v)) {
                _ints->push_back(*n);
            } else {
                wrongType(item(), "a whole number in range", v.dump());
            }
        } else if (const auto n = asInteger<std::int64_t>(v)) {
            _ids->push_back(*n);
        } else {
            wrongType(item(), "a whole number in range", v.dump());
        }
        ++_index;
    }

    bool open(const char* what) {
        switch (_at) {
        case At::Start:
            if (std::string_view(what) != "an object") {
                throw SaveFormatError(std::string("expected one JSON object, got ") + what);
            }
            _at = At::Root;
            break;
        case At::Root:
            if (_member == "location" && std::string_view(what) == "an object") {
                _at = At::Location;
                // Cleared at each opening, so a second location object must supply both
                // coordinates itself.
                _sawX = _sawY = false;
                _locationKey.clear();
            } else if (isListMember() && std::string_view(what) == "an array") {
                startList();
            } else if (isMember()) {
                // "Hearts": [] or "Levers": {} is refused here; skipping it would silently keep
                // the default.
                wrongType(_member, expectedFor(), what);
            } else {
                skip();
            }
            break;
        case At::Location:
            if (_locationKey == "x" || _locationKey == "y") {
                wrongType("location." + _locationKey, "a number", what);
            }
            skip();
            break;
        case At::List:
            wrongType(item(), _strings != nullptr ? "a string" : "a whole number in range", what);
        case At::Skipping:
            ++_skipDepth;
            break;
        case At::End:
            break;
        }
        return true;
    }

    // Undoes one open(). For "extra": {"a": [1]}, skip() sets the depth to 1, the inner array
    // raises it to 2, and the two closings bring it to 0, which restores the state in which
    // skipping began.
    bool close() {
        switch (_at) {
        case At::Skipping:
            if (--_skipDepth == 0) {
                _at = _afterSkip;
            }
            break;
        case At::List:
            _at = At::Root;
            break;
        case At::Location:
            // {"x": 3} fails here instead of pairing 3 with the default y. Leaving location out
            // altogether keeps the default (1, 1).
            if (!_sawX || !_sawY) {
                wrongType("location", "an object with x and y", "one that lacks x or y");
            }
            _at = At::Root;
            break;
        case At::Root:
            _at = At::End;
            break;
        case At::Start:
        case At::End:
            break;
        }
        return true;
    }

    // The pointers are nulled first because listItem() tests them in a fixed order, and one left
    // from an earlier list would win. The last branch takes a name not matched before it to be
    // SpiderWebs, so the names must agree with isListMember().
    void startList() {
        _ints = nullptr;
        _ids = nullptr;
        _strings = nullptr;
        if (_member == "FinishedDialogues") {
            _ints = &_d.FinishedDialogues;
        } else if (_member == "Levers") {
            _strings = &_d.Levers;
        } else if (_member == "Collectibles") {
            _ids = &_d.Collectibles;
        } else if (_member == "Spiders") {
            _ids = &_d.Spiders;
        } else {
            _ids = &_d.SpiderWebs;
        }
        // A member given twice keeps its last value, as for the other members.
        if (_ints != nullptr) {
            _ints->clear();
        } else if (_ids != nullptr) {
            _ids->clear();
        } else {
            _strings->clear();
        }
        _index = 0;
        _at = At::List;
    }

    // Runs when the bracket is already open, hence a depth of 1. The state to return to is Root or
    // Location, the two places it is called from.
    void skip() {
        _afterSkip = _at;
        _skipDepth = 1;
        _at = At::Skipping;
    }

    DataToSave& _d;
    At _at = At::Start;
    At _afterSkip = At::Root;
    int _skipDepth = 0;
    std::string _member;
    std::string _locationKey;
    bool _sawX = false;
    bool _sawY = false;
    // These point into the vectors of _d and own nothing.
    std::vector<int>* _ints = nullptr;
    std::vector<std::int64_t>* _ids = nullptr;
    std::vector<std::string>* _strings = nullptr;
    std::size_t _index = 0;
};

} // namespace

// If parsing throws, the half-filled record is destroyed with this call and the caller never sees
// it.
DataToSave readDataToSave(std::string_view text) {
    DataToSave record;
    Reader reader(record);
    Json::sax_parse(text, &reader);
    return record;
}
