#pragma once

#include "ChaptersFile.h"

#include <string>

class DataToSave;

/// The chapters: the levels reached so far, each with its tally, and visits to one of them.
///
/// A visit plays a level from its start. What she takes there counts in the game as in a first
/// visit, but every save during it keeps the saved game's resume point (its level, place, hearts
/// and whether there is a game to continue), so "continue" still resumes where the game was
/// left. Its level end saves and leads back to the main menu.
namespace Chapters {

/// "Level 1" to "Level 7" and "Fight": the build indices of the chapters.
inline constexpr int kFirst = 3;
inline constexpr int kLast = 10;
bool IsChapter(int buildIndex);

/// What the current game has found in a chapter.
ChaptersTally Found(const std::string& scene);
/// What the page shows: the best of every game, the current one included.
ChaptersTally Shown(const std::string& scene);
/// Reached in this game (its level is at or beyond it) or in an earlier one.
bool Reached(const std::string& scene);

/// Folds the current game into the record: the active scene when it is a chapter, the chapters
/// up to the game's level, each chapter's tally as its best where it is higher. Writes the file
/// when that changed. Called when a level starts and before a new game wipes the record.
void Remember();
/// The record as remembered (read from the file on first use in a data folder).
const ChaptersRecord& Record();

/// Begins a visit of the chapter at `buildIndex` and loads it: she starts there afresh with
/// three hearts. The saved game's resume point is kept from the game state record as it is.
void StartVisit(int buildIndex);
/// A visit is under way in the active scene.
bool Visiting();
void EndVisit();
/// During a visit: the resume point of the saved game put back into a record about to be
/// saved. The visited level's fragment counts only when it is the next the game lacks.
void KeepResumePoint(DataToSave& record);

/// Forgets the record read and the visit (tests that change the data folder).
void Forget();

} // namespace Chapters
