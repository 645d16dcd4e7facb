#pragma once

#include "engine/input/InputScript.h"
#include "engine/input/InputSource.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

/// Plays an input script: each poll hands out the events of the frames up to the polled one.
/// Tests use it, and `--replay FILE` plays a recording through it.
class ScriptedSource : public InputSource {
public:
    explicit ScriptedSource(std::vector<ScriptedEvent> events, int speedPercent = 100);

    /// Parses `text`; errors name `name` and the line.
    static std::unique_ptr<ScriptedSource> fromText(std::string_view text,
                                                    const std::string& name = "input script");
    /// Reads and parses a script file; throws DataError naming the file when it cannot be read.
    static std::unique_ptr<ScriptedSource> fromFile(const std::filesystem::path& path);

    void poll(const PollContext& context, std::vector<InputEvent>& out) override;
    /// Every event has been handed out.
    bool finished() const { return next_ == events_.size(); }
    /// A script always plays at its own speed (100 % unless its header says otherwise).
    std::optional<int> speedPercent() const override { return speedPercent_; }

private:
    std::vector<ScriptedEvent> events_;
    int speedPercent_ = 100;
    std::size_t next_ = 0;
};

} // namespace dw
