#include "engine/input/RecordingSource.h"

#include "engine/input/InputScript.h"

#include <stdexcept>

namespace dw {

RecordingSource::RecordingSource(std::unique_ptr<InputSource> inner,
                                 const std::filesystem::path& path)
    : inner_(std::move(inner)), path_(path), file_(path, std::ios::binary | std::ios::trunc) {
    if (!file_) {
        throw std::runtime_error(path.string() + ": cannot create the input recording");
    }
    file_ << "# Dewfall input recording: <frame> <event>, see docs/input.md\n";
}

RecordingSource::~RecordingSource() {
    // The one quit line: a window closed in the last frame, or the game quit by itself then.
    file_ << formatInputEvent(lastFrame_, InputEvent::quit()) << '\n';
}

std::optional<int> RecordingSource::speedPercent() const {
    return speed_ ? speed_ : inner_->speedPercent();
}

void RecordingSource::poll(const PollContext& context, std::vector<InputEvent>& out) {
    if (!speed_) {
        speed_ = inner_->speedPercent().value_or(context.speedPercent);
        if (*speed_ != 100) {
            file_ << "speed " << *speed_ << '\n';
        }
    }
    const std::size_t first = out.size();
    inner_->poll(context, out);
    lastFrame_ = context.frame;
    if (out.size() == first) {
        return;
    }
    for (std::size_t i = first; i < out.size(); ++i) {
        if (out[i].type != InputEvent::Type::Quit) {
            file_ << formatInputEvent(context.frame, out[i]) << '\n';
        }
    }
    // Flushed every frame, so a crash keeps the input that led to it.
    file_.flush();
    if (!file_) {
        throw std::runtime_error(path_.string() + ": cannot write the input recording");
    }
}

} // namespace dw
