/*
 * Sorts errors by type and decides whether the failed call is retried, skipped or left to fail. A
 * read error first tries to move the save out of the way; if that is impossible, saving is turned
 * off for the run. A write error is only reported.
 */
#include "GameErrors.h"

#include "ManageData.h"
#include "SaveFileError.h"

#include "engine/core/Engine.h"
#include "engine/platform/DataFiles.h"

#include <cstdio>
#include <filesystem>

void keepUnreadableSaveAside(const SaveReadError& e) {
    try {
        if (!e.path().empty() && dw::fileExists(e.path())) {
            const std::filesystem::path kept = dw::keepAside(e.path(), "unreadable");
            std::fprintf(stderr,
                         "dewfall: the saved game could not be read, so it was kept as %s and a "
                         "new game begins (%s)\n",
                         kept.string().c_str(), e.what());
            // Returning here leaves saving on: the old file has been moved, so a new save cannot
            // overwrite it.
            return;
        }
        std::fprintf(stderr, "dewfall: %s; a new game begins, and this run saves nothing\n",
                     e.what());
    } catch (const dw::FileError& moveError) {
        std::fprintf(stderr,
                     "dewfall: %s, and it could not be kept aside (%s): it is left as it is, a "
                     "new game begins, and this run saves nothing over it\n",
                     e.what(), moveError.what());
    }
    // Whatever is there may be progress this run has not read: never write over it.
    ManageData::PlayWithoutSaving();
}

void reportUnsavedGame(const SaveWriteError& e) {
    std::error_code ec;
    // The error_code overload makes a failed check count as no previous save instead of throwing
    // from the handler.
    const bool previous = !e.path().empty() && std::filesystem::is_regular_file(e.path(), ec);
    std::fprintf(stderr, "dewfall: %s; %s\n", e.what(),
                 previous ? "the previous save is kept" : "nothing is saved yet");
}

dw::AfterError handleGameError(std::exception_ptr error, dw::Component& /*component*/,
                               dw::EntryPoint /*where*/, bool retrying) {
    try {
        // Rethrowing gives the catch clauses the real type; an error that matches neither leaves
        // this function.
        std::rethrow_exception(error);
    } catch (const SaveReadError& e) {
        // A read error in the repeated call is skipped, since another retry could go on without
        // end.
        if (retrying) {
            std::fprintf(stderr, "dewfall: %s; playing on without it\n", e.what());
            return dw::AfterError::Skip;
        }
        keepUnreadableSaveAside(e);
        return dw::AfterError::Retry;
    } catch (const SaveWriteError& e) {
        reportUnsavedGame(e);
        return dw::AfterError::Skip;
    }
}

void installGameErrorHandler(dw::Engine& engine) {
    engine.setErrorHandler(handleGameError);
}
