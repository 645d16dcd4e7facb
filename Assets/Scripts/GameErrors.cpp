#include "GameErrors.h"

#include "SaveFileError.h"

#include "engine/core/Engine.h"
#include "engine/platform/DataFiles.h"

#include <cstdio>

bool keepUnreadableSaveAside(const SaveReadError& e) {
    if (e.path().empty() || !dw::fileExists(e.path())) {
        std::fprintf(stderr, "dewfall: %s; playing on without it\n", e.what());
        return false;
    }
    try {
        const std::filesystem::path kept = dw::keepAside(e.path(), "unreadable");
        std::fprintf(stderr,
                     "dewfall: the saved game could not be read, so it was kept as %s and a new "
                     "game begins (%s)\n",
                     kept.string().c_str(), e.what());
        return true;
    } catch (const dw::FileError& moveError) {
        // Left where it is: the next save may replace it, but deleting it is never ours to do.
        std::fprintf(stderr, "dewfall: %s, and it could not be kept aside: %s\n", e.what(),
                     moveError.what());
        return false;
    }
}

dw::AfterError handleGameError(std::exception_ptr error, dw::Component& /*component*/,
                               dw::EntryPoint /*where*/, bool retrying) {
    try {
        std::rethrow_exception(error);
    } catch (const SaveReadError& e) {
        if (retrying) {
            std::fprintf(stderr, "dewfall: %s; playing on without it\n", e.what());
            return dw::AfterError::Skip;
        }
        return keepUnreadableSaveAside(e) ? dw::AfterError::Retry : dw::AfterError::Skip;
    } catch (const SaveWriteError& e) {
        std::fprintf(stderr, "dewfall: %s; the previous save is kept\n", e.what());
        return dw::AfterError::Skip;
    }
}

void installGameErrorHandler(dw::Engine& engine) {
    engine.setErrorHandler(handleGameError);
}
