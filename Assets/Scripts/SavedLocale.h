#pragma once

#include "engine/i18n/Locale.h"

#include <string>
#include <vector>

/// The locale the game shows, from the saved game's code or the command line.
namespace SavedLocale {

/// Shows `Score.CurrentlySelectedLocale`, unless a tester's `--locale` holds: an empty code (a
/// first run) keeps what is shown, a code that is not one of the five shows English and says so
/// on stderr once per run. The record keeps the code either way, so the file keeps it until the
/// player picks a language.
void apply();

/// At the start of a run: as `apply`, but a first run (no saved code) shows the system's language
/// when it is one of the five, else English. Nothing is saved: the player has not chosen.
void applyAtStart(const std::vector<std::string>& systemLanguages);

/// `--locale CODE`: shown at once and kept over saved codes until the player picks a language.
/// Throws std::invalid_argument for a code that is not one of the five.
void force(const dw::LocaleId& locale);

/// The player picked a language: a forced one no longer holds.
void release();

} // namespace SavedLocale
