#pragma once

#include <cstdint>
#include <random>

namespace dw {

/// Seedable uniform random numbers; one generator per engine so runs can be replayed.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed) : gen_(seed) {}
    void seed(std::uint64_t s) { gen_.seed(s); }

    /// A uniform integer from `minInclusive` to `maxInclusive`.
    int range(int minInclusive, int maxInclusive) {
        std::uniform_int_distribution<int> d(minInclusive, maxInclusive);
        return d(gen_);
    }
    /// A uniform float in [minInclusive, maxInclusive).
    float rangef(float minInclusive, float maxInclusive) {
        std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
        return d(gen_);
    }

private:
    std::mt19937_64 gen_;
};

} // namespace dw
