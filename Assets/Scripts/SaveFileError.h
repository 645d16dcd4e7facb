#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

/// The save file could not be read or written. The message names the file and the reason.
class SaveFileError : public std::runtime_error {
public:
    SaveFileError(std::filesystem::path path, const std::string& message)
        : std::runtime_error(message), _path(std::move(path)) {}
    /// The save file, or empty when even its folder could not be found.
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

/// A save file exists but cannot be opened, read or parsed, or holds a value of the wrong type.
/// Nothing of it was applied.
class SaveReadError : public SaveFileError {
public:
    using SaveFileError::SaveFileError;
};

/// The save file could not be written; the previous file is as it was.
class SaveWriteError : public SaveFileError {
public:
    using SaveFileError::SaveFileError;
};
