#pragma once

#include <filesystem>

namespace dw {

/// The app's persistent data folder, where saves live. Chosen on first use: the folder set with
/// `setPersistentDataPath` (the app's `--data-dir`), else the environment variable
/// DEWFALL_DATA_DIR, else SDL's preference path for the game. The folder is created if missing;
/// throws FileError when it cannot be. Stale temporary files of interrupted saves in it are
/// removed when it is first opened.
const std::filesystem::path& persistentDataPath();

/// Uses `folder` from now on (created on next use); an empty path goes back to the default.
void setPersistentDataPath(std::filesystem::path folder);

/// Makes what was just written in the data folder last. In a browser the folder is a copy in
/// memory of the page's IndexedDB, and this starts writing it back; elsewhere files last as they
/// are written and this does nothing. writeFileDurably and keepAside call it.
void persistDataFolder();

} // namespace dw
