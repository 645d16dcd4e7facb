/*
 * Keeps one replaceable callable and asks it afresh on each query; with none installed the answer
 * is false.
 */
#include "DialogGate.h"

#include <utility>

namespace DialogGate {

namespace {
std::function<bool()>& source() {
    static std::function<bool()> s;
    return s;
}
} // namespace

bool dialogActive() {
    const auto& s = source();
    return s && s();
}

void setSource(std::function<bool()> s) {
    source() = std::move(s);
}

} // namespace DialogGate
