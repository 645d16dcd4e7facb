#pragma once

#include "Options.h"
#include "Presenter.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dw {
class Engine;
class SceneLoader;
} // namespace dw

namespace dewfall {

/// How a run ended, for the headless summary line.
struct RunSummary {
    std::string scene;
    int buildIndex = -1;
    std::uint64_t frames = 0;
    /// Objects in the active scene and in the root that outlives scene loads.
    std::size_t objects = 0;
    /// Seconds.
    double gameTime = 0.0;
};

/// scene "Main Menu" (build index 0): 60 frames, 1 objects, game time 1.000 s
std::string describe(const RunSummary& summary);

/// Applies the settings file of the data folder (or the defaults) to the engine and writes every
/// later change back to it. An unreadable file is kept aside and named on stderr; one that could
/// not even be moved is never written over.
void applySettingsFile(dw::Engine& engine);

/// The game put together: the engine with every module's types and systems, the game's
/// components, the scene list, input from the options, and the game's error handling.
class GameApp {
public:
    /// Frames a headless run takes when the options name none: one second of game time.
    static constexpr std::uint64_t kDefaultHeadlessFrames = 60;

    /// Without a presenter the game runs headless. Throws for a setup the data or the options
    /// do not allow (a replay that cannot be read, a broken scene list).
    GameApp(const Options& options, std::unique_ptr<Presenter> presenter);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    dw::Engine& engine() { return *_engine; }

    /// Loads the options' scene (the first of the list by default) and runs until the frames are
    /// done, the game quits or the window closes. Throws dw::SceneError for an unknown scene.
    RunSummary run();

    /// run() in pieces, for a loop that is not ours (a browser's animation frame): start() loads
    /// the first scene, then each advance(steps) runs that many frame steps (none is fine) and
    /// presents the last. advance is false once the run is over.
    void start();
    bool advance(int steps);
    RunSummary summary();

private:
    void loadFirstScene();
    bool over() const;

    Options _options;
    std::unique_ptr<Presenter> _presenter;
    std::unique_ptr<dw::Engine> _engine;
    std::unique_ptr<dw::SceneLoader> _loader;
    std::optional<std::uint64_t> _limit;
    std::uint64_t _ran = 0;
    bool _closed = false;
    /// --world-hash: one line per frame step.
    std::ofstream _hashes;
    /// --heroine-log: one line per frame step, and the scene loads so far.
    std::ofstream _heroine;
    int _loads = 0;
};

/// The program: reads the command line, runs the game and reports; returns the exit code (0, 1
/// for a failed run, 2 for a bad command line).
int runDewfall(const std::vector<std::string_view>& args);

} // namespace dewfall
