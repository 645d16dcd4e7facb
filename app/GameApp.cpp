/*
 * Builds a running game from the options, picks the scene to begin in, steps frames until
 * something ends the run, and turns the outcome into an exit code. runDewfall parses the options,
 * opens a window if it can and hands it to a GameApp, whose constructor prepares settings, systems
 * and loader before a scene loads. run() is start() followed by advance(1) until that returns
 * false; a caller with its own loop makes the same calls in the same order. The frame count, the
 * limit and the closed flag carry the run's state between those calls.
 */
#include "GameApp.h"

#include "ControlBindings.h"
#include "GameErrors.h"
#include "GameTypes.h"
#include "HeroineLog.h"
#include "ManageData.h"
#include "SavedGame.h"
#include "SavedLocale.h"
#include "WindowPresenter.h"
#include "WorldHash.h"

#include "engine/Modules.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TiledMap.h"
#include "engine/input/Input.h"
#include "engine/input/InputSetup.h"
#include "engine/platform/AssetFiles.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/SettingsFile.h"
#include "engine/platform/SystemLocale.h"
#include "engine/ui/UiSystem.h"

#include <charconv>
#include <cstdio>
#include <iostream>

namespace dewfall {

std::string describe(const RunSummary& s) {
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", s.gameTime);
    return "scene \"" + s.scene + "\" (build index " + std::to_string(s.buildIndex) +
           "): " + std::to_string(s.frames) + " frames, " + std::to_string(s.objects) +
           " objects, game time " + time + " s";
}

void applySettingsFile(dw::Engine& engine) {
    dw::LoadedSettings loaded = dw::loadSettingsFile();
    if (!loaded.problem.empty()) {
        std::cerr << "dewfall: " << loaded.problem << "\n";
    }
    // Bindings that cannot be used take their defaults for the run; the file keeps them until
    // the player changes a setting.
    if (const std::string note = ControlBindings::checked(loaded.settings); !note.empty()) {
        std::cerr << "dewfall: " << note << "\n";
    }
    // Applied before the listener below is set, so loading the file does not by itself cause it to
    // be written again.
    engine.changeSettings(loaded.settings);
    // Without a listener, changes made during the run still reach the engine but are not written
    // to the file.
    if (!loaded.canSave) {
        return;
    }
    // A settings file that cannot be written costs the change, never the game.
    engine.setSettingsListener([](const dw::Settings& s) {
        try {
            dw::saveSettingsFile(s);
        } catch (const dw::FileError& e) {
            std::cerr << "dewfall: the settings could not be saved: " << e.what() << "\n";
        }
    });
}

GameApp::GameApp(const Options& options, std::unique_ptr<Presenter> presenter)
    : _options(options), _presenter(std::move(presenter)) {
    // The folder is set before applySettingsFile runs further down, since the settings are read
    // from it.
    if (!_options.dataDir.empty()) {
        dw::setPersistentDataPath(_options.dataDir);
    }
    // The absence of a presenter alone decides this, so a run that wanted a window but found no
    // display is set up just like one started with --headless.
    const bool headless = _presenter == nullptr;
    dw::EngineConfig config;
    config.headless = headless;
    config.assetRoot = dw::defaultAssetRoot();
    _engine = std::make_unique<dw::Engine>(config);
    dw::registerEngineTypes(_engine->types());
    registerGameTypes(_engine->types());
    installGameErrorHandler(*_engine);
#ifndef __EMSCRIPTEN__
    // The browser build has no threads; there a save is a write to memory, which the page's
    // script copies to IndexedDB after the frame.
    ManageData::SaveInBackground(true);
#endif
    applySettingsFile(*_engine);

    dw::Input& input = _engine->addSystem(std::make_unique<dw::Input>());
    input.setSource(dw::makeInputSource({headless, _options.replay, _options.record}));
    // A click on a menu button must not turn the heroine's controls into touch controls.
    input.setMouseAsTouch(_options.mouseAsTouch);
    _engine->addSystem(std::make_unique<dw::UiSystem>(*_engine));
    _engine->addSystem(std::make_unique<dw::AnimationSystem>());
    _engine->addSystem(std::make_unique<dw::AudioSystem>(*_engine));

    _loader = std::make_unique<dw::SceneLoader>(*_engine, config.assetRoot);
    dw::installTiledMaps(*_loader);
    _loader->install();
    // Comes last because Presenter promises attach() an engine whose systems are already set up.
    if (_presenter) {
        _presenter->attach(*_engine);
    }
}

GameApp::~GameApp() {
    // Quitting waits for the last save.
    ManageData::FinishSaving();
}

// Tries the choices in order: the saved game, the first scene of the list, a scene by name, then
// by build index. The saved game is read and the language settled before any of these loads, so
// the first scene starts with both.
void GameApp::loadFirstScene() {
    dw::SceneManager& scenes = _engine->scenes();
    SavedGame::ReadAtStart();
    if (_options.locale) {
        SavedLocale::force({*_options.locale});
    } else {
        SavedLocale::applyAtStart(dw::preferredLanguages());
    }
    if (_options.continuing) {
        if (SavedGame::CanContinue()) {
            scenes.loadNow(SavedGame::Continue());
            return;
        }
        // As the menu, where "continue" is greyed out: the game starts there.
        std::cerr << "dewfall: there is no saved game to continue; starting at the main menu\n";
        scenes.loadNow(0);
        return;
    }
    if (!_options.scene) {
        scenes.loadNow(0);
        return;
    }
    const std::string& wanted = *_options.scene;
    // Names are tried before numbers, so a scene whose name is "3" would win over the scene with
    // build index 3.
    if (scenes.buildIndexOf(wanted) >= 0) {
        scenes.loadNow(std::string_view(wanted));
        return;
    }
    int index = -1;
    // The whole text must be a number inside the list. "4x" parses as 4 but leaves the end pointer
    // at the "x", "-1" parses but fails the lower bound, and an empty text or one too large for an
    // int sets the error; all of them end in the exception below.
    const auto [end, error] = std::from_chars(wanted.data(), wanted.data() + wanted.size(), index);
    if (error == std::errc() && end == wanted.data() + wanted.size() && index >= 0 &&
        index < static_cast<int>(scenes.sceneList().size())) {
        scenes.loadNow(index);
        return;
    }
    std::string names;
    for (const dw::SceneInfo& info : scenes.sceneList()) {
        names += (names.empty() ? "" : ", ") + info.name;
    }
    throw dw::SceneError("no scene '" + wanted + "' in the scene list (the scenes are " + names +
                         ")");
}

RunSummary GameApp::run() {
    start();
    // One step per call, so with a presenter each frame is shown.
    while (advance(1)) {
    }
    return summary();
}

void GameApp::start() {
    if (!_options.heroineLog.empty()) {
        _heroine.open(_options.heroineLog, std::ios::trunc);
        if (!_heroine) {
            throw std::runtime_error(_options.heroineLog.string() + ": cannot write the log");
        }
        dw::SceneManager& scenes = _engine->scenes();
        // Hooked in before loadFirstScene so that the first load can be counted too. The earlier
        // handler is kept and called, because assigning onLoaded replaces it. The lambda holds
        // this, so the GameApp must still exist whenever a scene loads.
        scenes.onLoaded = [this, before = scenes.onLoaded](dw::Scene& scene) {
            ++_loads;
            if (before) {
                before(scene);
            }
        };
    }
    loadFirstScene();
    _limit = _options.frames;
    // A headless run has no window to close, so without a limit it would end only if the game
    // itself asked to quit.
    if (!_limit && !_presenter) {
        _limit = kDefaultHeadlessFrames;
    }
    if (!_options.worldHash.empty()) {
        _hashes.open(_options.worldHash, std::ios::trunc);
        if (!_hashes) {
            throw std::runtime_error(_options.worldHash.string() + ": cannot write the hashes");
        }
    }
}

// An unset limit never ends the run; the quit request and the closed window are checked either
// way.
bool GameApp::over() const {
    return (_limit && _ran >= *_limit) || _engine->quitRequested() || _closed;
}

// over() is asked before each step, so a batch stops early: with two frames left of the limit,
// advance(5) steps twice, presents once and returns false. With advance(0) nothing is stepped or
// presented, and the result only tells whether the run is over.
bool GameApp::advance(int steps) {
    int stepped = 0;
    for (; stepped < steps && !over(); ++stepped) {
        _engine->step();
        ++_ran;
        if (_hashes.is_open()) {
            // Large enough for the longest line: 20 digits of frame number, a space, 16 hex
            // digits, the newline and the terminator make 39 characters.
            char line[40];
            std::snprintf(line, sizeof line, "%llu %016llx\n",
                          static_cast<unsigned long long>(_ran),
                          static_cast<unsigned long long>(worldHash(*_engine)));
            _hashes << line;
        }
        if (_heroine.is_open()) {
            _heroine << heroineLine(*_engine, _ran, _loads);
        }
    }
    // Only the last state of a batch is shown. A false result is remembered in _closed, so later
    // calls to advance() step no further.
    if (stepped > 0 && _presenter && !_presenter->present(*_engine)) {
        _closed = true;
    }
    return !over();
}

RunSummary GameApp::summary() {
    dw::SceneManager& scenes = _engine->scenes();
    // Filled by position, so the order must match the fields of RunSummary.
    return {scenes.active().name(), scenes.active().buildIndex(), _ran,
            scenes.active().objectCount() + scenes.persistent().objectCount(),
            _engine->time().time()};
}

int runDewfall(const std::vector<std::string_view>& args) {
    Options options;
    try {
        options = parseOptions(args);
    } catch (const OptionError& e) {
        std::cerr << "dewfall: " << e.what() << "\n";
        return 2;
    }
    if (options.help) {
        std::cout << usage();
        return 0;
    }
    if (options.version) {
        std::cout << "Dewfall " DEWFALL_VERSION "\n";
        return 0;
    }
    try {
        std::unique_ptr<WindowPresenter> window;
        if (!options.headless) {
            try {
                // Only a missing display falls back to headless; any other failure to open the
                // window goes to the outer handlers and ends the program.
                window = std::make_unique<WindowPresenter>(options);
            } catch (const dw::NoDisplayError& e) {
                if (!options.screenshot.empty()) {
                    // Thrown inside a handler, so it skips the sibling catch clauses and reaches
                    // the outer OptionError handler, giving exit code 2.
                    throw OptionError(std::string("--screenshot needs a window, and there is no "
                                                  "display (") +
                                      e.what() + ")");
                }
                std::cerr << "dewfall: no display (" << e.what() << "); running headless\n";
            }
        }
        if (!window && !options.screenshot.empty()) {
            // Without a window nothing is drawn, and an empty file would pass for a picture.
            throw OptionError("--screenshot needs a window");
        }
        // Taken before the window is moved into the app, which owns it from then on. The pointer
        // stays valid below because app lives until the end of this try block.
        WindowPresenter* shooter = options.screenshot.empty() ? nullptr : window.get();
        GameApp app(options, std::move(window));
        const RunSummary summary = app.run();
        if (shooter != nullptr && !shooter->screenshotWritten()) {
            throw std::runtime_error(options.screenshot.string() +
                                     ": the game ended before the frame to capture");
        }
        std::cout << describe(summary) << std::endl;
        return 0;
    } catch (const OptionError& e) {
        // This handler must stand before the std::exception one: OptionError derives from
        // std::runtime_error, and the first matching handler wins, so the other order would return
        // 1 for a bad command line.
        std::cerr << "dewfall: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "dewfall: " << e.what() << "\n";
        return 1;
    }
}

} // namespace dewfall
