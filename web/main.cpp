// The game in a browser: the desktop program's run, driven by the page's animation frames. Each
// frame runs the fixed 60 Hz steps that are due (none, one or several) and shows the last.
#include "GameApp.h"
#include "WindowPresenter.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/FixedStepClock.h"
#include "engine/ui/UiReport.h"
#include "engine/ui/UiSystem.h"

#include <emscripten.h>

#include <iostream>
#include <memory>

namespace {

struct BrowserRun {
    std::unique_ptr<dewfall::GameApp> app;
    dw::FixedStepClock clock;
};

// Tells the page (web/page.js) how the run ended: 0 done, 1 failed, 2 a bad address.
void ended(int code) {
    EM_ASM({ Module.dewfallEnded($0); }, code);
}

// The window's size and the touches are CSS pixels here, and the drawing buffer has one pixel
// per CSS pixel; rules made for a phone's own pixels count the display's, so the input gets the
// device's ratio (kept by web/page.js, which gives SDL a ratio of one). It changes when the page
// moves to another screen or is zoomed, so it is read every frame.
void tellPixelRatio(dewfall::GameApp& app) {
    const double ratio = EM_ASM_DOUBLE({ return Module.dewfallDeviceRatio(); });
    if (dw::Input* input = app.engine().findSystem<dw::Input>()) {
        input->setPixelRatio(static_cast<float>(ratio));
    }
}

void frame(void* data) {
    auto& run = *static_cast<BrowserRun*>(data);
    const double begin = emscripten_get_now();
    const int steps = run.clock.stepsDue(begin / 1000.0);
    try {
        tellPixelRatio(*run.app);
        if (!run.app->advance(steps)) {
            emscripten_cancel_main_loop();
            std::cout << dewfall::describe(run.app->summary()) << std::endl;
            ended(0);
            return;
        }
    } catch (const std::exception& e) {
        emscripten_cancel_main_loop();
        std::cerr << "dewfall: " << e.what() << std::endl;
        ended(1);
        return;
    }
    EM_ASM({ Module.dewfallFrame($0, $1); }, steps, emscripten_get_now() - begin);
}

BrowserRun* running = nullptr;

} // namespace

// The page's window on the canvas (Module.dewfallUi in web/page.js): the shown buttons' and
// labels' sizes in CSS pixels, as the UI system lays them out (engine/ui/UiReport.h).
extern "C" EMSCRIPTEN_KEEPALIVE void dewfall_ui_report() {
    std::string report = "null";
    if (running != nullptr && running->app) {
        dw::Engine& engine = running->app->engine();
        if (const dw::UiSystem* ui = engine.findSystem<dw::UiSystem>()) {
            report = dw::describeShownUi(*ui, engine.scenes());
        }
    }
    EM_ASM({ Module.dewfallUiText = UTF8ToString($0); }, report.c_str());
}

int main(int argc, char** argv) {
    dewfall::Options options;
    try {
        options = dewfall::parseOptions(std::vector<std::string_view>(argv + 1, argv + argc));
    } catch (const dewfall::OptionError& e) {
        std::cerr << "dewfall: " << e.what() << std::endl;
        ended(2);
        return 2;
    }
    if (options.help) {
        std::cout << dewfall::usage();
        ended(0);
        return 0;
    }
    // A phone's browser may vibrate where a pad would rumble; other browsers have no vibrate.
    dw::setRumbleHook([](float, int milliseconds) {
        EM_ASM(
            {
                if (navigator.vibrate) {
                    navigator.vibrate($0);
                }
            },
            milliseconds);
    });
    // Lives as long as the page: the animation frames call into it after main has returned.
    static BrowserRun run;
    running = &run;
    try {
        std::unique_ptr<dewfall::WindowPresenter> window;
        if (!options.headless) {
            window = std::make_unique<dewfall::WindowPresenter>(options, false);
        }
        run.app = std::make_unique<dewfall::GameApp>(options, std::move(window));
        run.app->start();
    } catch (const std::exception& e) {
        std::cerr << "dewfall: " << e.what() << std::endl;
        ended(1);
        return 1;
    }
    emscripten_set_main_loop_arg(frame, &run, 0, false);
    return 0;
}
