/*
 * Each thread's passes nest: construction makes one current and destruction restores its outer, so
 * they must end in reverse order.
 */
#include "engine/data/CheckPass.h"

namespace dw {

namespace {
thread_local CheckPass* current_ = nullptr;
}

CheckPass::CheckPass() : outer_(current_) {
    current_ = this;
}

CheckPass::~CheckPass() {
    current_ = outer_;
}

CheckPass* CheckPass::current() {
    return current_;
}

} // namespace dw
