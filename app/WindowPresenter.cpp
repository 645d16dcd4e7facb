/*
 * Maps the app's options to the window's before the window member is constructed from them.
 */
#include "WindowPresenter.h"

namespace dewfall {

namespace {

dw::WindowOptions windowOptions(const Options& options, bool paced) {
    dw::WindowOptions w;
    w.screenshot = options.screenshot;
    w.softwareRenderer = options.softwareRenderer;
    w.screenshotFrame = options.frames.value_or(0);
    // A replay turns this off; without a frame count, screenshotFrame above is 0.
    w.inputDrainsEvents = options.replay.empty();
    w.paced = paced;
    return w;
}

} // namespace

WindowPresenter::WindowPresenter(const Options& options, bool paced)
    : _window(windowOptions(options, paced)) {}

} // namespace dewfall
