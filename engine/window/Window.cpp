#include "engine/window/Window.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderTarget.h"

#include <SDL.h>

#include <atomic>
#include <stdexcept>
#include <string>

namespace dw {

namespace {

/// Starts SDL's video. SDL falls back to its offscreen or dummy driver when no display answers;
/// those count as a display only when asked for by name (SDL_VIDEODRIVER).
bool startVideo(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        return false;
    }
    const std::string driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        why = "no X11 or Wayland display answers (DISPLAY, WAYLAND_DISPLAY)";
        return false;
    }
    return true;
}

/// The SDL window and renderer. Shared with the render target, so whichever of the window and
/// the engine goes last closes them.
class Device {
public:
    explicit Device(const WindowOptions& options) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
        std::string why;
        if (!startVideo(why)) {
            throw NoDisplayError(why);
        }
        videoStarted_ = true;
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        }
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        if (window == nullptr) {
            fail("cannot open a window");
        }
        // Chosen here or through SDL's own setting (SDL_RENDER_DRIVER=software), software
        // drawing goes straight to the window system: shown through OpenGL, the picture would
        // pass through a second renderer, on the CPU too, every frame.
        const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        const bool software = options.softwareRenderer ||
                              (driver != nullptr && SDL_strcasecmp(driver, "software") == 0);
        if (!software) {
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        }
        if (renderer == nullptr) {
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (renderer == nullptr) {
            fail("cannot create a renderer");
        }
    }
    ~Device() { close(); }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;

private:
    [[noreturn]] void fail(const std::string& what) {
        const std::string why = SDL_GetError();
        close();
        throw std::runtime_error(what + ": " + why);
    }
    void close() {
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
            window = nullptr;
        }
        if (videoStarted_) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            videoStarted_ = false;
        }
    }
    bool videoStarted_ = false;
};

/// A render target that keeps the device open while the engine holds it.
class WindowTarget : public SdlRenderTarget {
public:
    explicit WindowTarget(std::shared_ptr<Device> device)
        : SdlRenderTarget(device->renderer), device_(std::move(device)) {}
    ~WindowTarget() override {
        // Textures go before the renderer that made them.
        releaseResources();
    }

private:
    std::shared_ptr<Device> device_;
};

} // namespace

/// What the event watch saw since the window last looked. Events pushed from another thread
/// reach the watch on that thread.
struct WindowEvents {
    Uint32 windowId = 0;
    std::atomic<bool> closed = false;
    std::atomic<bool> focused = true;
    std::atomic<bool> toggleFullscreen = false;
};

namespace {

// Sees every event as SDL queues it, so the input source can still drain the queue.
int watch(void* data, SDL_Event* e) {
    auto& s = *static_cast<WindowEvents*>(data);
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
        s.toggleFullscreen = true;
    }
    return 0;
}

} // namespace

struct Window::Impl {
    WindowOptions options;
    std::shared_ptr<Device> device;
    WindowEvents events;
    SdlRenderTarget* target = nullptr;
    std::uint64_t frames = 0;
    bool shotWritten = false;
    /// The audio is paused for a lost focus in an unpaced window.
    bool audioHeld = false;
    Uint64 next = 0;

    bool capture() const { return !options.screenshot.empty(); }

    void syncSize(Engine& engine) {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(device->window, &w, &h);
        if (Input* input = engine.findSystem<Input>(); input != nullptr && w > 0 && h > 0) {
            input->setScreenSize(w, h);
        }
        int pw = 0;
        int ph = 0;
        if (SDL_GetRendererOutputSize(device->renderer, &pw, &ph) == 0) {
            setScreenSize(pw, ph);
        }
    }

    static void setAudioFocus(Engine& engine, bool focused) {
        if (auto* audio = engine.findSystem<AudioSystem>()) {
            audio->setFocused(focused);
        }
    }

    void drain() {
        if (!options.inputDrainsEvents) {
            SDL_Event e;
            while (SDL_PollEvent(&e) != 0) {
            }
        }
    }

    // Holds the game still until the window has its focus back or is closed.
    void waitForFocus(Engine& engine) {
        if (events.focused || capture()) {
            return;
        }
        if (!options.paced) {
            // The loop is not ours to hold: keep the audio quiet until the focus is back.
            if (!audioHeld) {
                setAudioFocus(engine, false);
                audioHeld = true;
            }
            return;
        }
        setAudioFocus(engine, false);
        while (!events.focused && !events.closed) {
            // Nobody polls while the game stands still: keep the watch hearing the window.
            SDL_PumpEvents();
            drain();
            SDL_Delay(10);
        }
        setAudioFocus(engine, true);
        next = SDL_GetPerformanceCounter();
    }

    void pace() {
        const Uint64 perSecond = SDL_GetPerformanceFrequency();
        const Uint64 now = SDL_GetPerformanceCounter();
        next += perSecond / Time::kStepsPerSecond;
        if (now < next) {
            SDL_Delay(static_cast<Uint32>((next - now) * 1000 / perSecond));
        } else if (now - next > perSecond / 4) {
            // Far behind (a stall, a debugger): start afresh rather than race to catch up.
            next = now;
        }
    }
};

bool displayAvailable(std::string* why) {
    std::string reason;
    if (!startVideo(reason)) {
        if (why != nullptr) {
            *why = reason;
        }
        return false;
    }
    // SDL falls back to its offscreen driver when there is no display: a window there shows
    // nothing to anyone, so it only counts when asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
        if (why != nullptr) {
            *why = "no video device, only SDL's " + driver + " driver";
        }
        return false;
    }
    return true;
}

Window::Window(const WindowOptions& options) : impl_(std::make_unique<Impl>()) {
    impl_->options = options;
    impl_->device = std::make_shared<Device>(options);
    impl_->events.windowId = SDL_GetWindowID(impl_->device->window);
    SDL_AddEventWatch(watch, &impl_->events);
    impl_->next = SDL_GetPerformanceCounter();
}

Window::~Window() {
    SDL_DelEventWatch(watch, &impl_->events);
}

void Window::attach(Engine& engine) {
    auto* render = engine.findSystem<RenderSystem>();
    if (render == nullptr) {
        render = &engine.addSystem(std::make_unique<RenderSystem>());
    }
    auto target = std::make_unique<WindowTarget>(impl_->device);
    impl_->target = target.get();
    render->setTarget(std::move(target));
    impl_->syncSize(engine);
}

bool Window::present(Engine& engine) {
    Impl& w = *impl_;
    ++w.frames;
    w.drain();
    const bool last = w.events.closed || engine.quitRequested();
    const bool shotDue =
        w.options.screenshotFrame == 0 ? last : w.frames == w.options.screenshotFrame;
    if (w.capture() && !w.shotWritten && shotDue && w.target != nullptr) {
        w.target->savePng(w.options.screenshot);
        w.shotWritten = true;
    }
    if (w.target != nullptr) {
        w.target->present();
    }
    if (w.shotWritten || w.events.closed) {
        return false;
    }
    // F11 changes the setting, and the window follows the setting, wherever it was changed.
    if (w.events.toggleFullscreen) {
        w.events.toggleFullscreen = false;
        Settings s = engine.settings();
        s.fullScreen = !fullscreen();
        engine.changeSettings(s);
    }
    if (!w.capture() && engine.settings().fullScreen != fullscreen()) {
        SDL_SetWindowFullscreen(w.device->window,
                                engine.settings().fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    if (w.audioHeld && w.events.focused) {
        w.setAudioFocus(engine, true);
        w.audioHeld = false;
    }
    w.waitForFocus(engine);
    if (!w.capture() && w.options.paced) {
        w.pace();
    }
    w.syncSize(engine);
    return !w.events.closed;
}

bool Window::screenshotWritten() const {
    return impl_->shotWritten;
}

std::uint32_t Window::id() const {
    return impl_->events.windowId;
}

bool Window::fullscreen() const {
    return (SDL_GetWindowFlags(impl_->device->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

std::uint64_t runWindowed(Engine& engine, const WindowOptions& options) {
    Window window(options);
    window.attach(engine);
    std::uint64_t frames = 0;
    struct Detach {
        Engine& engine;
        ~Detach() {
            if (auto* render = engine.findSystem<RenderSystem>()) {
                render->setTarget(nullptr);
            }
        }
    } detach{engine};
    do {
        engine.step();
        ++frames;
    } while (window.present(engine) && !engine.quitRequested());
    if (!options.screenshot.empty() && !window.screenshotWritten()) {
        throw std::runtime_error(options.screenshot.string() +
                                 ": the run ended before the frame to capture");
    }
    return frames;
}

} // namespace dw
