#pragma once

#include "DialogManager.h"

#include "engine/core/Random.h"
#include "engine/input/InputSource.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace levels {

/// How late and how unsteady a newcomer is, in frames (60 a second).
struct NewcomerHabits {
    std::uint64_t reactionFrames = 15;
    /// A jump's press lands this many frames either side of its time, at most.
    int jumpJitter = 4;
    /// A jump is held this many frames longer or shorter, at most.
    int holdJitter = 3;
    std::uint64_t framesPerLetter = 4;
    std::uint64_t readingPause = 30;
};

/// Plays like someone new to the game, by handing on what a sure pilot would press, late and
/// unsteady: every press and release reaches the game a reaction time after the pilot saw its
/// reason (0.25 s), each jump goes down a few frames early or late and is held a little longer
/// or shorter, and a dialogue's next line is asked for only once the shown one could be read
/// (the typing, then 15 letters a second and a moment). The noise is seeded, so a run can be
/// played again.
class NewcomerPilot : public dw::InputSource {
public:
    NewcomerPilot(std::unique_ptr<dw::InputSource> sure, std::uint64_t seed,
                  NewcomerHabits habits = {})
        : sure_(std::move(sure)), random_(seed), habits_(habits) {}

    void poll(const dw::PollContext& c, std::vector<dw::InputEvent>& out) override {
        std::vector<dw::InputEvent> wanted;
        sure_->poll(c, wanted);
        for (dw::InputEvent& e : wanted) {
            schedule(c.frame, std::move(e));
        }
        watchTheDialogue(c.frame);
        while (!queue_.empty() && queue_.front().frame <= c.frame) {
            Pending& next = queue_.front();
            if (isNextLine(next.event) && next.event.type == dw::InputEvent::Type::KeyDown &&
                c.frame < readableAt_) {
                break;
            }
            out.push_back(std::move(next.event));
            queue_.pop_front();
        }
    }

private:
    struct Pending {
        std::uint64_t frame;
        dw::InputEvent event;
    };

    static bool isJump(const dw::InputEvent& e) {
        return (e.type == dw::InputEvent::Type::KeyDown || e.type == dw::InputEvent::Type::KeyUp) &&
               (e.key == "up" || e.key == "w");
    }
    static bool isNextLine(const dw::InputEvent& e) {
        return e.key == "space" || e.key == "return";
    }

    /// Events keep their order: one is never handed on before one that came earlier.
    void schedule(std::uint64_t now, dw::InputEvent e) {
        std::uint64_t at = now + habits_.reactionFrames;
        if (isJump(e)) {
            const int jitter =
                e.type == dw::InputEvent::Type::KeyDown ? habits_.jumpJitter : habits_.holdJitter;
            at = static_cast<std::uint64_t>(std::max<std::int64_t>(
                static_cast<std::int64_t>(now + 1),
                static_cast<std::int64_t>(at) + random_.range(-jitter, jitter)));
        }
        if (!queue_.empty()) {
            at = std::max(at, queue_.back().frame);
        }
        // A key let go in the frame it went down is never seen held (a lever's "c").
        if (e.type == dw::InputEvent::Type::KeyUp && downAt_.count(e.key) > 0) {
            at = std::max(at, downAt_[e.key] + 1);
        }
        if (e.type == dw::InputEvent::Type::KeyDown) {
            downAt_[e.key] = at;
        }
        queue_.push_back({at, std::move(e)});
    }

    /// When the line on show changes, the next one may be asked for once it could be read.
    void watchTheDialogue(std::uint64_t now) {
        const DialogManager* dm = DialogManager::Instance.get();
        const dw::TextLabel* label =
            dm != nullptr && dm->dialogActive ? dm->dialogText.get() : nullptr;
        const std::string shown = label != nullptr ? label->text : std::string();
        if (shown != line_) {
            // Each letter typed starts the reading again, so it counts from the whole line.
            readableAt_ = now + habits_.readingPause + habits_.framesPerLetter * shown.size();
            line_ = shown;
        }
    }

    std::unique_ptr<dw::InputSource> sure_;
    dw::Random random_;
    NewcomerHabits habits_;
    std::deque<Pending> queue_;
    std::map<std::string, std::uint64_t> downAt_;
    std::string line_;
    std::uint64_t readableAt_ = 0;
};

} // namespace levels
