#include "WindowPresenter.h"

namespace dewfall {

namespace {

dw::WindowOptions windowOptions(const Options& options) {
    dw::WindowOptions w;
    w.screenshot = options.screenshot;
    w.softwareRenderer = options.softwareRenderer;
    w.screenshotFrame = options.frames.value_or(0);
    w.inputDrainsEvents = options.replay.empty();
    return w;
}

} // namespace

WindowPresenter::WindowPresenter(const Options& options) : _window(windowOptions(options)) {}

} // namespace dewfall
