#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSource.h"
#include "engine/input/ScriptedSource.h"

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace levels {

/// Plays the whole game by handing each scene to its own player: a committed script (frames
/// counted from the scene's start) or a pilot that looks at the scene. When the scene changes it
/// lets go of every key and hands on. Everything passed on is written down as one input script
/// with the game's frames, so replaying it from "Main Menu" is the same run.
class GamePilot : public dw::InputSource {
public:
    using Player = std::function<std::unique_ptr<dw::InputSource>()>;

    GamePilot(dw::Engine& engine, std::map<std::string, Player> players)
        : engine_(engine), players_(std::move(players)) {}

    /// A scene's script with its quit taken out: the scene change ends it, not the script.
    static Player script(const std::string& text) {
        return [text] {
            std::string kept;
            std::size_t at = 0;
            while (at < text.size()) {
                std::size_t end = text.find('\n', at);
                end = end == std::string::npos ? text.size() : end;
                const std::string line = text.substr(at, end - at);
                if (line.find(" quit") == std::string::npos) {
                    kept += line + "\n";
                }
                at = end + 1;
            }
            return dw::ScriptedSource::fromText(kept, "scene script");
        };
    }
    static Player scriptFile(const std::string& path) {
        std::ifstream in(path);
        return script(std::string(std::istreambuf_iterator<char>(in), {}));
    }

    void poll(const dw::PollContext& c, std::vector<dw::InputEvent>& out) override {
        const std::string& name = engine_.scenes().active().name();
        if (name != scene_) {
            for (auto& [key, down] : down_) {
                if (down) {
                    pass(c.frame, dw::InputEvent::keyUp(key), out);
                }
            }
            scene_ = name;
            start_ = c.frame;
            const auto it = players_.find(name);
            player_ = it == players_.end() ? nullptr : it->second();
        }
        if (player_ == nullptr) {
            return;
        }
        std::vector<dw::InputEvent> mine;
        dw::PollContext local = c;
        local.frame = c.frame - start_;
        player_->poll(local, mine);
        for (const dw::InputEvent& e : mine) {
            if (e.type == dw::InputEvent::Type::Quit) {
                continue;
            }
            pass(c.frame, e, out);
        }
    }

    /// The script of everything passed on, ended by a quit at `quitFrame`.
    void write(const std::string& path, const std::string& title, std::uint64_t quitFrame) const {
        std::ofstream file(path);
        file << "# " << title << "\n";
        for (const std::string& line : lines_) {
            file << line << "\n";
        }
        file << quitFrame << " quit\n";
    }

private:
    void pass(std::uint64_t f, const dw::InputEvent& e, std::vector<dw::InputEvent>& out) {
        using T = dw::InputEvent::Type;
        if (e.type == T::KeyDown || e.type == T::KeyUp) {
            const bool isDown = e.type == T::KeyDown;
            if (down_[e.key] == isDown) {
                return;
            }
            down_[e.key] = isDown;
            lines_.push_back(std::to_string(f) + (isDown ? " down " : " up ") + e.key);
            out.push_back(e);
        }
    }

    dw::Engine& engine_;
    std::map<std::string, Player> players_;
    std::unique_ptr<dw::InputSource> player_;
    std::string scene_;
    std::uint64_t start_ = 0;
    std::map<std::string, bool> down_;
    std::vector<std::string> lines_;
};

} // namespace levels
