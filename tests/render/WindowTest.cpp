/*
 * Runs the game and the window code against a virtual X display and checks the pictures, output
 * and timing that result. WindowTest starts the display for a whole suite and skips its tests when
 * there is none. Its own tests launch the game as a separate process, with the display passed
 * through the environment. The Letterbox tests build an engine in this process and drive it
 * through runWindowed or a Window, pushing SDL events by hand. Screenshots are read back through
 * Picture.
 */
#include "Xvfb.h"

#include "CameraResolution.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SimulatedAudio.h"
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/window/Window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

// Loads an image file and owns the converted surface. When loading fails the surface stays null,
// so a test has to check it before calling at() or count(); the destructor copes with null.
struct Picture {
    SDL_Surface* surface = nullptr;
    explicit Picture(const std::filesystem::path& file) {
        if (SDL_Surface* s = IMG_Load(file.string().c_str())) {
            surface = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
        }
    }
    ~Picture() { SDL_FreeSurface(surface); }
    // The mask drops the alpha byte, so pure red reads as 0xff0000 and black as 0.
    Uint32 at(int x, int y) const {
        return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xffffff;
    }
    /// Pixels in [x0, x1) x [y0, y1) for which `test(r, g, b)` holds.
    template <class F> int count(int x0, int y0, int x1, int y1, F test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Uint32 p = at(x, y);
                n += test(int(p >> 16), int((p >> 8) & 0xff), int(p & 0xff)) ? 1 : 0;
            }
        }
        return n;
    }
};

// The process id in the name keeps test processes that run at the same time from sharing a file.
std::filesystem::path tempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("dewfall-render-" + std::to_string(::getpid()) + "-" + name);
}

// Runs the game through the shell, with env as a prefix that sets its variables, and appends what
// it prints to out, errors included. Returns its exit code, or -1 when the pipe could not be
// opened or the process ended by a signal.
int runDewfall(const std::string& env, const std::string& args, std::string& out) {
    const std::string command = env + " '" + DW_DEWFALL_BIN + "' " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return -1;
    }
    std::array<char, 4096> buf;
    // Reads until the game closes its end. Closing the pipe earlier could cut off its output and
    // break its writes.
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) {
        out.append(buf.data(), n);
    }
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class WindowTest : public ::testing::Test {
protected:
    // gtest calls this once per suite. Letterbox inherits it and so gets a display of its own,
    // after this suite's was deleted. DISPLAY is set for the windows opened inside the test
    // process.
    static void SetUpTestSuite() {
        xvfb = new Xvfb;
        if (!xvfb->display().empty()) {
            ::setenv("DISPLAY", xvfb->display().c_str(), 1);
        }
    }
    static void TearDownTestSuite() {
        delete xvfb;
        xvfb = nullptr;
    }
    void SetUp() override {
        if (xvfb->display().empty()) {
            GTEST_SKIP() << "Xvfb is not available";
        }
    }
    static Xvfb* xvfb;
};

Xvfb* WindowTest::xvfb = nullptr;

bool whiteish(int r, int g, int b) {
    return r > 0xd0 && g > 0xd0 && b > 0xd0;
}

TEST_F(WindowTest, SandboxShowsItsWorldTextAndButton) {
    const auto shot = tempFile("sandbox.png");
    std::string out;
    // The sound libraries SDL_mixer loads and unloads leave allocations the sanitizer's leak
    // check cannot name; the game's own leaks are checked by the headless runs.
    const int code = runDewfall(
        "DISPLAY=" + xvfb->display() + " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0",
        "--scene Sandbox --frames 90 --screenshot '" + shot.string() + "'", out);
    ASSERT_EQ(code, 0) << "on display " << xvfb->display() << ": " << out;
    const Picture pic(shot);
    ASSERT_NE(pic.surface, nullptr) << IMG_GetError();
    ASSERT_EQ(pic.surface->w, 1280);
    ASSERT_EQ(pic.surface->h, 720);

    std::set<Uint32> colours;
    // Every third pixel in both directions is enough to tell a drawn scene from a nearly blank
    // one.
    for (int y = 0; y < 720; y += 3) {
        for (int x = 0; x < 1280; x += 3) {
            colours.insert(pic.at(x, y));
        }
    }
    EXPECT_GT(colours.size(), 100u) << "the picture is nearly blank";

    // Cave rock fills the bottom: dark blue, never black.
    const Uint32 rock = pic.at(640, 690);
    EXPECT_GT(rock & 0xff, (rock >> 16) & 0xff) << std::hex << rock;
    EXPECT_NE(rock, 0u);
    // The five lines of text, one per locale, white on the cave.
    for (int line = 0; line < 5; ++line) {
        const int y = 28 + line * 47;
        EXPECT_GT(pic.count(40, y, 460, y + 26, whiteish), 150) << "line " << line;
    }
    // Yuri's cyan hair, running on the ground.
    EXPECT_GT(pic.count(240, 400, 340, 540,
                        [](int r, int g, int b) { return r < 0x70 && g > 0xb0 && b > 0xe0; }),
              20);
    // The rock has fallen onto the ground.
    EXPECT_GT(pic.count(825, 490, 885, 540, [](int r, int g, int) { return r > 55 && g > 70; }),
              100);
    // The language button names the language in white.
    EXPECT_GT(pic.count(1080, 38, 1185, 68, whiteish), 80);
    std::filesystem::remove(shot);
}

TEST_F(WindowTest, WithoutADisplayTheGameSaysSoAndRunsHeadless) {
    std::string out;
    // Both variables are removed because the suite has put DISPLAY into this process's
    // environment, which the game would inherit.
    const int code = runDewfall("env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy",
                                "--scene Sandbox --frames 3", out);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("dewfall: no display ("), std::string::npos) << out;
    EXPECT_NE(out.find("running headless"), std::string::npos) << out;
    EXPECT_NE(out.find("3 frames"), std::string::npos) << out;
}

// An engine with a red main camera that keeps 16:9; no input system, so the window drains
// SDL's queue itself.
class Letterbox : public WindowTest {
protected:
    void SetUp() override {
        // A skip in here returns from the base method alone. The rest of this SetUp still runs,
        // but gtest then leaves out the test body.
        WindowTest::SetUp();
        dw::Scene& s = engine.scenes().createEmpty("Window test");
        dw::Object& cam = s.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<dw::Camera>().background = {1.0f, 0.0f, 0.0f, 1.0f};
        fit = &cam.addComponent<CameraResolution>();
        options.inputDrainsEvents = false;
        // Mesa's OpenGL on the CPU would only make the tests slower.
        options.softwareRenderer = true;
    }
    // The screen size is global and outlives the engine, so a test that opened a 960 x 720 window
    // must not pass it on to the next.
    void TearDown() override { dw::setScreenSize(1280, 720); }

    dw::Engine engine;
    CameraResolution* fit = nullptr;
    dw::WindowOptions options;
};

TEST_F(Letterbox, A4By3WindowGetsBlackBarsAboveAndBelow) {
    options.width = 960;
    options.height = 720;
    options.screenshot = tempFile("letterbox.png");
    // The run ends with the frame that takes the screenshot, hence the 2 frames returned below.
    options.screenshotFrame = 2;
    EXPECT_EQ(dw::runWindowed(engine, options), 2u);
    EXPECT_EQ(fit->ScreenSizeX, 960);
    const Picture pic(options.screenshot);
    ASSERT_NE(pic.surface, nullptr);
    EXPECT_EQ(pic.surface->w, 960);
    // 16:9 in 960 x 720 is 960 x 540: bars of 90 rows.
    for (int x : {0, 480, 959}) {
        EXPECT_EQ(pic.at(x, 0), 0u);
        EXPECT_EQ(pic.at(x, 89), 0u);
        EXPECT_EQ(pic.at(x, 90), 0xff0000u);
        EXPECT_EQ(pic.at(x, 629), 0xff0000u);
        EXPECT_EQ(pic.at(x, 630), 0u);
        EXPECT_EQ(pic.at(x, 719), 0u);
    }
    std::filesystem::remove(options.screenshot);
}

TEST_F(Letterbox, F11SwitchesFullScreen) {
    dw::Window window(options);
    window.attach(engine);
    EXPECT_FALSE(window.fullscreen());
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_F11;
    // The key waits in SDL's queue until present() reads it, so the mode is checked after that
    // call.
    SDL_PushEvent(&key);
    engine.step();
    EXPECT_TRUE(window.present(engine));
    EXPECT_TRUE(window.fullscreen());
}

TEST_F(Letterbox, WithoutFocusTheGameWaitsWithItsSoundPaused) {
    // Records the focus changes that reach the sound backend and then passes them on. The log
    // pointer must be set before the first change arrives, which is why it is filled in before the
    // system is added.
    struct FocusLog : dw::SimulatedAudio {
        using SimulatedAudio::SimulatedAudio;
        std::vector<bool>* log = nullptr;
        void setFocused(bool focused) override {
            log->push_back(focused);
            SimulatedAudio::setFocused(focused);
        }
    };
    std::vector<bool> log;
    auto backend = std::make_unique<FocusLog>(engine.time());
    backend->log = &log;
    engine.addSystem(std::make_unique<dw::AudioSystem>(engine, std::move(backend)));
    dw::Window window(options);
    window.attach(engine);
    auto focus = [&](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        // The event carries the window's id, as a real one from the display would.
        e.window.windowID = window.id();
        e.window.event = event;
        SDL_PushEvent(&e);
    };
    // Let the display's own focus events (the window just mapped) pass first.
    engine.step();
    window.present(engine);
    // Gives late focus events time to arrive, then throws them away with what was logged, so that
    // the log holds just the two changes made below.
    SDL_Delay(50);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    log.clear();
    focus(SDL_WINDOWEVENT_FOCUS_LOST);
    // present() blocks while the focus is away, so the event that ends the wait has to come from
    // another thread.
    std::thread back([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        focus(SDL_WINDOWEVENT_FOCUS_GAINED);
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(window.present(engine));
    const auto waited = std::chrono::steady_clock::now() - start;
    // A thread must be joined before it is destroyed, or the program is terminated.
    back.join();
    // The thread starts its 200 ms slightly before the clock is read, so the limit is set lower.
    EXPECT_GE(waited, std::chrono::milliseconds(150));
    EXPECT_EQ(log, (std::vector<bool>{false, true}));
    // The single frame is the step made before the focus was lost: waiting adds none.
    EXPECT_EQ(engine.time().frameCount(), 1u);
}

TEST_F(Letterbox, ARunThatEndsBeforeItsScreenshotFails) {
    options.screenshot = tempFile("never.png");
    options.screenshotFrame = 10;
    engine.step();
    // The engine is told to quit long before frame 10, so the screenshot can never be taken and
    // the run has to report that.
    engine.quit();
    EXPECT_THROW(dw::runWindowed(engine, options), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(options.screenshot));
}

} // namespace
