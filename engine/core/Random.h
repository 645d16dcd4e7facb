#pragma once

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>

namespace dw {

/// Seedable uniform random numbers; one generator per engine so runs can be replayed. The
/// draws are computed here from the raw 64-bit generator (whose output the standard fixes),
/// not by the library's distributions, so a seed gives the same numbers on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed) : gen_(seed) {}
    void seed(std::uint64_t s) { gen_.seed(s); }

    /// A uniform integer from `minInclusive` to `maxInclusive`. Throws on an empty range.
    int range(int minInclusive, int maxInclusive) {
        if (maxInclusive < minInclusive) {
            throw std::invalid_argument("random range " + std::to_string(minInclusive) + " to " +
                                        std::to_string(maxInclusive) + " is empty");
        }
        const std::uint64_t span =
            static_cast<std::uint64_t>(static_cast<std::int64_t>(maxInclusive) - minInclusive) + 1;
        // Rejecting the top partial block keeps every value equally likely.
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
        std::uint64_t x = gen_();
        while (x >= limit) {
            x = gen_();
        }
        return static_cast<int>(minInclusive + static_cast<std::int64_t>(x % span));
    }
    /// A uniform float in [minInclusive, maxInclusive); `minInclusive` when the two are equal.
    float rangef(float minInclusive, float maxInclusive) {
        if (!(minInclusive <= maxInclusive)) {
            throw std::invalid_argument("random float range is empty");
        }
        const float unit = static_cast<float>(gen_() >> 40) * 0x1.0p-24f;
        const float v = minInclusive + unit * (maxInclusive - minInclusive);
        return v < maxInclusive ? v : minInclusive;
    }

private:
    std::mt19937_64 gen_;
};

} // namespace dw
