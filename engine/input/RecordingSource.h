#pragma once

#include "engine/input/InputSource.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace dw {

/// Passes another source's events through and writes them as an input script, so that a live
/// run can be replayed (`--record FILE`). The file is closed with one "quit" in the last frame
/// polled (it stands for a closed window too), so a replay stops where the recording stopped.
class RecordingSource : public InputSource {
public:
    /// Throws std::runtime_error naming the file when it cannot be created.
    RecordingSource(std::unique_ptr<InputSource> inner, const std::filesystem::path& path);
    ~RecordingSource() override;

    void poll(const PollContext& context, std::vector<InputEvent>& out) override;
    /// The speed of the first frame recorded, written as the script's header: the recording
    /// keeps it to the end, so the replay matches.
    std::optional<int> speedPercent() const override;
    void rumble(float strength, int milliseconds) override {
        inner_->rumble(strength, milliseconds);
    }

private:
    std::unique_ptr<InputSource> inner_;
    std::filesystem::path path_;
    std::ofstream file_;
    std::uint64_t lastFrame_ = 0;
    std::optional<int> speed_;
};

} // namespace dw
