#pragma once

#include "engine/core/EntryPoint.h"

#include <exception>

namespace dw {
class Engine;
}

/// What the game does with an error that leaves a component's entry point:
/// - an unreadable save file is kept aside (renamed, never deleted), one plain line goes to the
///   log, and the call runs again, now finding no file, so play goes on with the defaults; a
///   file that cannot be moved (or a data folder that cannot be opened) is left as it is, and
///   the run plays on with the defaults and saves nothing (ManageData::PlayWithoutSaving);
/// - a save that could not be written is logged with what is on disk now, and play goes on;
/// - anything else is rethrown: it is a fault, and the app stops with its message.
dw::AfterError handleGameError(std::exception_ptr error, dw::Component& component,
                               dw::EntryPoint where, bool retrying);

class SaveReadError;
class SaveWriteError;

/// Says in one line on stderr that a save failed, and whether a previous save is kept or
/// nothing is saved yet.
void reportUnsavedGame(const SaveWriteError& error);

/// Keeps an unreadable save aside (renamed, never deleted) so a fresh game can begin without
/// replacing it, and says so in one line on stderr. When it cannot be moved, the run plays on
/// with the defaults and without saving, and the line says that instead.
void keepUnreadableSaveAside(const SaveReadError& error);

/// Installs `handleGameError` as the engine's error handler.
void installGameErrorHandler(dw::Engine& engine);
