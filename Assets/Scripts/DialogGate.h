#pragma once

#include <functional>

/// Whether a dialogue holds the heroine's controls: `DialogManager.Instance` exists and its
/// `dialogActive` is true. A seam of its own until the dialogue manager is part of the build; the
/// manager's scene installs the question, tests install their own.
namespace DialogGate {

bool dialogActive();
/// Installs what `dialogActive` asks; an empty function means no dialogue manager.
void setSource(std::function<bool()> source);

} // namespace DialogGate
