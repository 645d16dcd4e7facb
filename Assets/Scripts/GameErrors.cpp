#include "GameErrors.h"

#include "SaveFileError.h"

#include "engine/core/Engine.h"
#include "engine/platform/DataFiles.h"

#include <cstdio>

namespace {

dw::AfterError keepUnreadableSave(const SaveReadError& e) {
    if (e.path().empty() || !dw::fileExists(e.path())) {
        std::fprintf(stderr, "dewfall: %s; playing on without it\n", e.what());
        return dw::AfterError::Skip;
    }
    try {
        const std::filesystem::path kept = dw::keepAside(e.path(), "unreadable");
        std::fprintf(stderr,
                     "dewfall: the saved game could not be read, so it was kept as %s and a new "
                     "game begins (%s)\n",
                     kept.string().c_str(), e.what());
        return dw::AfterError::Retry;
    } catch (const dw::FileError& moveError) {
        // Left where it is: the next save may replace it, but deleting it is never ours to do.
        std::fprintf(stderr, "dewfall: %s, and it could not be kept aside: %s\n", e.what(),
                     moveError.what());
        return dw::AfterError::Skip;
    }
}

} // namespace

dw::AfterError handleGameError(std::exception_ptr error, dw::Component& /*component*/,
                               dw::EntryPoint /*where*/, bool retrying) {
    try {
        std::rethrow_exception(error);
    } catch (const SaveReadError& e) {
        if (retrying) {
            std::fprintf(stderr, "dewfall: %s; playing on without it\n", e.what());
            return dw::AfterError::Skip;
        }
        return keepUnreadableSave(e);
    } catch (const SaveWriteError& e) {
        std::fprintf(stderr, "dewfall: %s; the previous save is kept\n", e.what());
        return dw::AfterError::Skip;
    }
}

void installGameErrorHandler(dw::Engine& engine) {
    engine.setErrorHandler(handleGameError);
}
