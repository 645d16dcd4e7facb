#pragma once

#include "engine/input/InputSource.h"

#include <filesystem>
#include <memory>

namespace dw {

/// What the command line asks of input.
struct InputOptions {
    /// No window: input comes only from `replay`.
    bool headless = true;
    /// Input script played instead of the devices (`--replay FILE`); empty for none.
    std::filesystem::path replay;
    /// Where the run's input is written as a script (`--record FILE`); empty for none.
    std::filesystem::path record;
};

/// The source the options ask for: the replay when there is one, else the SDL devices with a
/// window, else none (nullptr); wrapped in a recorder when `record` is set. Throws DataError for
/// a replay that cannot be read or parsed, std::runtime_error for a recording that cannot be
/// created or that would have nothing to record (headless without a replay).
std::unique_ptr<InputSource> makeInputSource(const InputOptions& options);

} // namespace dw
