/*
 * Reads colours and rectangles from JSON in their accepted spellings, reporting bad input through
 * the field context. Values are collected in a local array and checked, and `out` is assigned as
 * the last step of each form. The code relies on `ctx.fail` not returning, since the lines after a
 * check use the value as if it had passed.
 */
#include "engine/render/Color.h"
#include "engine/render/Rect.h"

#include <nlohmann/json.hpp>

#include <cctype>

namespace dw {

namespace {

float channel(const Json& v, const char* name, const FieldContext& ctx) {
    if (!v.is_number()) {
        ctx.fail(std::string("colour channel ") + name + " must be a number, got " + v.dump());
    }
    const float c = v.get<float>();
    // Written as a negated range so that a NaN, for which both comparisons are false, is rejected
    // too.
    if (!(c >= 0.0f && c <= 1.0f)) {
        ctx.fail(std::string("colour channel ") + name + " must lie in 0..1, got " + v.dump());
    }
    return c;
}

Color fromHex(const std::string& s, const FieldContext& ctx) {
    const bool shapeOk = (s.size() == 7 || s.size() == 9) && s[0] == '#';
    // Each digit is checked because `std::stoi` is laxer than the format: it would take "+f" as
    // 15. The cast matters as well, since `std::isxdigit` is undefined for negative char values.
    for (std::size_t i = 1; shapeOk && i < s.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) {
            ctx.fail("colour \"" + s + "\" is not #rrggbb or #rrggbbaa");
        }
    }
    if (!shapeOk) {
        ctx.fail("colour \"" + s + "\" is not #rrggbb or #rrggbbaa");
    }
    // Reads the two digits at `at`: "#ff8000" gives 255, 128 and 0, so 1, about 0.502 and 0, with
    // alpha 1 as there is no fourth pair.
    auto byte = [&](std::size_t at) {
        return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
}

} // namespace

void Codec<Color>::read(const Json& v, Color& out, const FieldContext& ctx) {
    if (v.is_string()) {
        out = fromHex(v.get<std::string>(), ctx);
        return;
    }
    static constexpr const char* kNames[] = {"r", "g", "b", "a"};
    if (v.is_array()) {
        if (v.size() != 3 && v.size() != 4) {
            ctx.fail("expected [r, g, b] or [r, g, b, a], got " + v.dump());
        }
        // The preset alpha stays when only three channels are given.
        float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        for (std::size_t i = 0; i < v.size(); ++i) {
            c[i] = channel(v[i], kNames[i], ctx);
        }
        out = {c[0], c[1], c[2], c[3]};
        return;
    }
    if (v.is_object()) {
        float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        for (auto it = v.begin(); it != v.end(); ++it) {
            // Unknown keys are refused, so a misspelt channel is reported instead of ignored. The
            // index must be valid below, as -1 would write in front of the array.
            int index = -1;
            for (int i = 0; i < 4; ++i) {
                if (it.key() == kNames[i]) {
                    index = i;
                }
            }
            if (index < 0) {
                ctx.fail("unknown colour channel '" + it.key() + "' (r, g, b, a)");
            }
            c[index] = channel(it.value(), kNames[index], ctx);
        }
        // Only r, g and b are required; a missing alpha keeps its 1.
        for (int i = 0; i < 3; ++i) {
            if (!v.contains(kNames[i])) {
                ctx.fail(std::string("colour lacks channel ") + kNames[i]);
            }
        }
        out = {c[0], c[1], c[2], c[3]};
        return;
    }
    ctx.fail("expected a colour (\"#rrggbb\", [r, g, b, a] or {\"r\", ...}), got " + v.dump());
}

void Codec<Rect>::read(const Json& v, Rect& out, const FieldContext& ctx) {
    static constexpr const char* kNames[] = {"x", "y", "w", "h"};
    float c[4] = {};
    // An array of another length falls through to the last branch and its general message.
    if (v.is_array() && v.size() == 4) {
        for (std::size_t i = 0; i < 4; ++i) {
            if (!v[i].is_number()) {
                ctx.fail(std::string("rectangle ") + kNames[i] + " must be a number, got " +
                         v.dump());
            }
            c[i] = v[i].get<float>();
        }
    } else if (v.is_object()) {
        for (int i = 0; i < 4; ++i) {
            // `contains` comes first because nlohmann's const operator[] must not be given a
            // missing key.
            if (!v.contains(kNames[i]) || !v[kNames[i]].is_number()) {
                ctx.fail(std::string("rectangle needs a number ") + kNames[i] + ", got " +
                         v.dump());
            }
            c[i] = v[kNames[i]].get<float>();
        }
        // All four names are known to be present here, so any other size means an extra key.
        if (v.size() != 4) {
            ctx.fail("a rectangle has only x, y, w and h, got " + v.dump());
        }
    } else {
        ctx.fail("expected a rectangle [x, y, w, h] or {\"x\", \"y\", \"w\", \"h\"}, got " +
                 v.dump());
    }
    // Zero sizes pass, and x and y may be negative.
    if (c[2] < 0.0f || c[3] < 0.0f) {
        ctx.fail("a rectangle's size must not be negative, got " + v.dump());
    }
    out = {c[0], c[1], c[2], c[3]};
}

} // namespace dw
