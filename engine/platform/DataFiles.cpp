/*
 * Reads data files whole under a size limit, replaces them through a temporary file and a rename,
 * and moves files aside under a dated name. The pid in a temporary's name ties two functions
 * together: writeFileDurably puts it there, and removeStaleTemporaries reads it back to tell a
 * dead process's leftovers from a save under way. writeFileDurably and keepAside call
 * persistDataFolder last, once their rename has succeeded.
 */
#include "engine/platform/DataFiles.h"

#include "engine/platform/DataFolder.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dw {

namespace {
// Takes the error number by value, so library calls made while the message is built cannot change
// it.
[[noreturn]] void fail(const std::string& what, const std::filesystem::path& path, int error) {
    throw FileError(what + " " + path.string() + ": " + std::strerror(error));
}

// Closes on every path out; a failed close of a written file is a failed write.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    /// Closes now; returns 0 or the errno of the failure.
    int close() {
        const int rc = ::close(fd_);
        // Forgotten even when the close failed, so the destructor does not close the number again:
        // by then it could belong to another file.
        fd_ = -1;
        return rc == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Returns 0 or an errno. One write may take fewer bytes than asked, so the view is cut and the
// rest tried again: with 4 of 10 bytes taken, the next call gets the last 6.
int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

} // namespace

bool fileExists(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

std::string readWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // Not blocking: a FIFO in the file's place must not hold the game up until someone writes.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        fail("cannot open", path, errno);
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        fail("cannot read", path, errno);
    }
    // A device or a pipe never ends, or ends when it likes: only a file on disk is data.
    if (!S_ISREG(info.st_mode)) {
        throw FileError("cannot read " + path.string() + ": it is not a regular file");
    }
    const std::string tooBig =
        "cannot read " + path.string() + ": it is over " + std::to_string(maxBytes) + " bytes";
    // A file of exactly maxBytes passes; one byte more is refused before any of it is read.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        throw FileError(tooBig);
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail("cannot read", path, errno);
        }
        if (n == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
        // It may grow while it is read.
        if (text.size() > maxBytes) {
            throw FileError(tooBig);
        }
    }
    if (const int error = fd.close(); error != 0) {
        fail("cannot close", path, error);
    }
    return text;
}

void writeFileDurably(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // Being in the same folder keeps both names on one file system, which rename needs. The pid
    // keeps two processes saving the same file off each other's temporary.
    const std::filesystem::path temp =
        folder / (path.filename().string() + "." + std::to_string(::getpid()) + ".tmp");

    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) {
        fail("cannot create", temp, errno);
    }
    int error = writeAll(fd.get(), bytes);
    // The sync must come before the rename, or a power cut could leave the final name on a file
    // whose bytes never reached the disk.
    if (error == 0 && ::fsync(fd.get()) != 0) {
        error = errno;
    }
    // Closes whatever happened before, but an earlier error is kept over one from the close.
    if (const int closeError = fd.close(); error == 0) {
        error = closeError;
    }
    if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temp.c_str());
        fail("cannot write", path, error);
    }
    persistDataFolder();
}

namespace {
// The pid in "<name>.<pid>.tmp", or 0 when the name is not of that form.
pid_t temporaryOwner(const std::string& name) {
    constexpr std::string_view suffix = ".tmp";
    if (name.size() <= suffix.size() || !name.ends_with(suffix)) {
        return 0;
    }
    const std::string_view stem(name.data(), name.size() - suffix.size());
    const std::size_t dot = stem.rfind('.');
    // Both the name before the last dot and the digits after it must be there:
    // "Settings.json.412.tmp" gives 412, ".412.tmp" gives 0.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == stem.size()) {
        return 0;
    }
    pid_t pid = 0;
    const char* first = stem.data() + dot + 1;
    const char* last = stem.data() + stem.size();
    const auto [end, error] = std::from_chars(first, last, pid);
    // from_chars stops at the first character that is not a digit, so the test against last turns
    // away "a.12x.tmp"; a number too big for pid_t comes back as an error.
    return error == std::errc() && end == last && pid > 0 ? pid : 0;
}

// Signal 0 is not delivered; kill just checks that the process exists and may be signalled.
bool running(pid_t pid) {
    // EPERM: it runs, under another user.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}
} // namespace

int removeStaleTemporaries(const std::filesystem::path& folder) {
    std::error_code ec;
    // A folder that cannot be opened sets ec, so the loop does not run and the result is 0.
    std::filesystem::directory_iterator it(folder, ec);
    int removed = 0;
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const pid_t owner = temporaryOwner(it->path().filename().string());
        if (owner == 0 || owner == ::getpid() || running(owner) || !it->is_regular_file(ec)) {
            continue;
        }
        if (::unlink(it->path().c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

std::filesystem::path keepAside(const std::filesystem::path& path, std::string_view label) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = path.string() + "." + std::string(label) + "-" + stamp;
    std::filesystem::path target = base;
    // rename replaces an existing file without complaint, so a free name is found first: a second
    // file kept within the same second ends in "-2".
    for (int n = 2; fileExists(target); ++n) {
        target = base + "-" + std::to_string(n);
    }
    if (::rename(path.c_str(), target.c_str()) != 0) {
        fail("cannot move aside", path, errno);
    }
    persistDataFolder();
    return target;
}

} // namespace dw
