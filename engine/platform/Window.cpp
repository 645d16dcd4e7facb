/*
 * Opens a window, attaches it to the engine and runs the engine at its fixed step rate until the
 * window closes, the engine asks to quit or a frame limit is reached. An event watch records what
 * happens to the window in a small shared state, which the loop reads once a round. The session
 * object owns the window and renderer and undoes the setup when the loop ends, by return or by
 * exception. In a capture run the loop neither pauses nor waits between frames.
 */
#include "engine/platform/Window.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderTarget.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace dw {

namespace {

/// What the event watch saw since the loop last looked.
struct WindowState {
    // Window events count only when they carry this id; quit and F11 are taken without it.
    Uint32 windowId = 0;
    bool closed = false;
    bool focused = true;
    bool toggleFullscreen = false;
};

// Sees every event as SDL queues it, so the input source can still drain the queue.
int watch(void* data, SDL_Event* e) {
    auto& s = *static_cast<WindowState*>(data);
    if (e->type == SDL_QUIT) {
        s.closed = true;
    } else if (e->type == SDL_WINDOWEVENT && e->window.windowID == s.windowId) {
        if (e->window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            s.focused = false;
        } else if (e->window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            s.focused = true;
        } else if (e->window.event == SDL_WINDOWEVENT_CLOSE) {
            s.closed = true;
        }
    } else if (e->type == SDL_KEYDOWN && e->key.keysym.scancode == SDL_SCANCODE_F11 &&
               e->key.repeat == 0) {
        // Only noted here; the loop makes the switch. Key repeats are left out, so holding F11
        // switches once.
        s.toggleFullscreen = true;
    }
    // SDL ignores what an event watch returns, so this filters nothing.
    return 0;
}

/// The window, its renderer and the hooks into the engine, undone in reverse on the way out.
class Session {
public:
    Session(Engine& engine, const WindowOptions& options) : engine_(engine) {
        // Nearest-pixel scaling. SDL reads the hint when a texture is created, so it is set before
        // there is a renderer.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            throw std::runtime_error(std::string("no display: ") + SDL_GetError());
        }
        Uint32 flags = SDL_WINDOW_RESIZABLE;
        if (options.fullscreen) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        }
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        if (window_ == nullptr) {
            // The destructor does not run for a constructor that throws, so fail() releases what
            // exists so far.
            fail("cannot open a window");
        }
        if (!options.softwareRenderer) {
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        }
        if (renderer_ == nullptr) {
            // Reached when software was asked for and also when no accelerated renderer could be
            // made.
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (renderer_ == nullptr) {
            fail("cannot create a renderer");
        }
        state_.windowId = SDL_GetWindowID(window_);
        SDL_AddEventWatch(watch, &state_);
        render_ = engine.findSystem<RenderSystem>();
        if (render_ == nullptr) {
            render_ = &engine.addSystem(std::make_unique<RenderSystem>());
        }
        render_->setTarget(std::make_unique<SdlRenderTarget>(renderer_));
        syncSize();
    }

    ~Session() {
        // The target was built on renderer_, so it is taken away before cleanup() destroys that
        // renderer.
        render_->setTarget(nullptr);
        // The loop can end while paused, and the audio system may outlive this session.
        setAudioFocus(true);
        // The watch holds a pointer to state_, so it must be gone before this object is.
        SDL_DelEventWatch(watch, &state_);
        cleanup();
    }

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    WindowState& state() { return state_; }
    RenderSystem& render() { return *render_; }

    void toggleFullscreen() {
        // The desktop flag contains the plain fullscreen bit, so either kind counts as full.
        const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    /// Tells input and the screen the window's present size.
    void syncSize() {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        // Input works in window units, while the screen size below is in the renderer's output
        // pixels; the two can differ. An empty size is not passed to input.
        if (Input* input = engine_.findSystem<Input>(); input != nullptr && w > 0 && h > 0) {
            input->setScreenSize(w, h);
        }
        int pw = 0;
        int ph = 0;
        if (SDL_GetRendererOutputSize(renderer_, &pw, &ph) == 0) {
            setScreenSize(pw, ph);
        }
    }

    void setAudioFocus(bool focused) {
        if (auto* audio = engine_.findSystem<AudioSystem>()) {
            audio->setFocused(focused);
        }
    }

private:
    [[noreturn]] void fail(const std::string& what) {
        // Copied before cleanup(), whose SDL calls could replace the error text.
        const std::string why = SDL_GetError();
        cleanup();
        throw std::runtime_error(what + ": " + why);
    }
    // Also serves a half-built session, hence the null checks. The renderer goes before the window
    // it draws to, and the last call balances the constructor's SDL_InitSubSystem.
    void cleanup() {
        if (renderer_ != nullptr) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    Engine& engine_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    RenderSystem* render_ = nullptr;
    WindowState state_;
};

} // namespace

bool displayAvailable(std::string* why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (why != nullptr) {
            *why = SDL_GetError();
        }
        return false;
    }
    // SDL counts subsystem starts, so this undoes only the probe's own and leaves video running if
    // it already was.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

std::uint64_t runWindowed(Engine& engine, const WindowOptions& options) {
    Session session(engine, options);
    WindowState& state = session.state();
    const bool capture = !options.screenshot.empty();
    // Frames count from 1 here; a request for 0 would otherwise match no frame.
    const std::uint64_t captureFrame = std::max<std::uint64_t>(1, options.screenshotFrames);
    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    const Uint64 tick = ticksPerSecond / Time::kStepsPerSecond;
    Uint64 next = SDL_GetPerformanceCounter();
    bool paused = false;
    std::uint64_t frames = 0;

    while (!state.closed && !engine.quitRequested()) {
        if (!options.inputDrainsEvents) {
            SDL_Event e;
            // The events are thrown away, but polling also collects new ones, and the watch sees
            // them as they are queued.
            while (SDL_PollEvent(&e) != 0) {
            }
        }
        if (state.toggleFullscreen) {
            state.toggleFullscreen = false;
            session.toggleFullscreen();
        }
        const bool shouldPause = !state.focused && !capture;
        if (shouldPause != paused) {
            paused = shouldPause;
            // Reached only when the pause state changes, not on every round.
            session.setAudioFocus(!paused);
        }
        if (paused) {
            // Nobody polls while the game stands still: keep the watch hearing the window.
            SDL_PumpEvents();
            SDL_Delay(10);
            // Moves the schedule along, so time spent paused does not count as being late.
            next = SDL_GetPerformanceCounter();
            continue;
        }
        session.syncSize();
        // Asked for just before the step that makes the frame: for frame 3 this is when two are
        // done.
        if (capture && frames + 1 == captureFrame) {
            session.render().requestScreenshot(options.screenshot);
        }
        engine.step();
        ++frames;
        if ((capture && frames >= captureFrame) ||
            (options.maxFrames != 0 && frames >= options.maxFrames)) {
            break;
        }
        if (!capture) {
            // The schedule advances by a fixed tick and not from the present time, so a frame up
            // to a quarter second late is made up by running the next ones without a delay.
            next += tick;
            const Uint64 now = SDL_GetPerformanceCounter();
            if (now < next) {
                // Rounds down to whole milliseconds: 16,666,666 ticks at a billion per second wait
                // 16 ms. The lost fraction does not build up, since next keeps the exact ticks.
                SDL_Delay(static_cast<Uint32>((next - now) * 1000 / ticksPerSecond));
            } else if (now - next > ticksPerSecond / 4) {
                // Far behind (a stall, a debugger): start afresh rather than race to catch up.
                next = now;
            }
        }
    }
    // The window was closed or the engine quit too early, so the missing picture is reported as an
    // error.
    if (capture && session.render().screenshotPending()) {
        throw std::runtime_error(options.screenshot.string() +
                                 ": the run ended before the frame to capture");
    }
    return frames;
}

} // namespace dw
