#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace dw {

/// A data file could not be read or written; the message names the file and the reason.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// True when a file (of any kind) exists at `path`.
bool fileExists(const std::filesystem::path& path);

/// The most a data file (a saved game, the settings) may hold: far more than a finished game's
/// save (about 3.5 KB), far less than what a link to a device would pour out.
inline constexpr std::size_t kMaxDataFileBytes = 1 << 20;

/// The whole content of the file. Throws FileError when it cannot be opened or read, when it is
/// not a regular file (a FIFO, a device, a folder; a link counts as what it leads to), or when
/// it holds more than `maxBytes`.
std::string readWholeFile(const std::filesystem::path& path,
                          std::size_t maxBytes = kMaxDataFileBytes);

/// Replaces the file's content with `bytes` so that a crash or a failure at any point leaves
/// either the old file or the new one, whole: writes `<name>.<pid>.tmp` beside it, checks every
/// write, syncs and closes it, then renames it over the old file. The folder is not synced: the
/// rename is atomic, so a power cut just after it may bring back the previous save but never a
/// broken one, and a second fsync per save would nearly double its cost. Throws FileError on any
/// failure; the temporary file is removed and the old file is untouched.
void writeFileDurably(const std::filesystem::path& path, std::string_view bytes);

/// Removes the temporary files that `writeFileDurably` leaves behind when its process is killed
/// part-way (`<name>.<pid>.tmp` of a process that no longer runs) from `folder`; the files of a
/// save still under way in a running process stay. Returns how many were removed; a file that
/// cannot be removed is left, since the next save of its name does not depend on it.
int removeStaleTemporaries(const std::filesystem::path& folder);

/// Moves `path` out of the way without deleting it: renames it to
/// `<name>.<label>-<UTC time, e.g. 20261222T233500Z>` in the same folder, adding "-2", "-3"...
/// when a file of that name is already kept, so no kept file is ever replaced. Returns the new
/// path. Throws FileError when it cannot be renamed.
std::filesystem::path keepAside(const std::filesystem::path& path, std::string_view label);

} // namespace dw
