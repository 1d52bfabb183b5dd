/*
 * Reads, replaces and appends to single files through POSIX calls, checking what sits at the path
 * on the way. A read opens first and then checks the descriptor, so the thing checked is the thing
 * read. A replacement goes into a temporary file in the same folder, is synced, and is renamed
 * over the target only if every step before succeeded. Failures travel as text built from errno,
 * with an empty string meaning success where a string is returned. Leftover temporary files are
 * found again by their name's prefix.
 */
#include "platform/PlainFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reads errno, so it has to run before any other call that could change it, such as the close that
// follows a failed write.
std::string SystemError(std::string_view what) { return std::string(what) + ": " + std::strerror(errno); }

fs::path FolderOf(const fs::path& file) {
    // A bare name like "save.dat" has no parent path; "." gives open and the directory walk a
    // folder they can use.
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// Six letters or digits that differ from call to call and from process to process.
std::string TempSuffix() {
    static std::atomic<uint64_t> calls{0};
    // The process id separates processes and the counter separates calls that read the same clock
    // value. A clash is still possible, so the caller creates the file with O_EXCL and tries
    // again.
    uint64_t x = static_cast<uint64_t>(::getpid()) * 0x9E3779B97F4A7C15ull ^
                 static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                 ++calls * 0xBF58476D1CE4E5B9ull;
    x ^= x >> 31;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 29;
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string out(6, 'a');
    // Takes base 62 digits, lowest first: x = 63 gives 1, then 1, then zeros, which is "bbaaaa".
    for (char& c : out) {
        c = kLetters[x % 62];
        x /= 62;
    }
    return out;
}

// Why a path that is there cannot be replaced; empty when it may be (nothing there, or a regular file).
std::string WhyNotReplaced(const fs::path& file) {
    switch (KindAt(file)) {
        case PathKind::Nothing:
        case PathKind::Regular:
            return {};
        case PathKind::Link:
            return "a link is in its place, and a link is neither written through nor replaced";
        case PathKind::Other:
            break;
    }
    return "it is not a regular file, and is not replaced";
}

}  // namespace

PlainRead ReadPlainFile(const fs::path& file, std::uintmax_t limit, std::string& bytes, std::string& error) {
    bytes.clear();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        // ENOTDIR means a folder in the path is really a file, so nothing can exist below it.
        // Missing leaves `error` untouched.
        if (errno == ENOENT || errno == ENOTDIR) return PlainRead::Missing;
        error = SystemError("cannot open");
        return PlainRead::Unreadable;
    }
    PlainRead result = PlainRead::Read;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = SystemError("cannot stat");
        result = PlainRead::Unreadable;
    } else if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        result = PlainRead::Unreadable;
    } else if (static_cast<std::uintmax_t>(info.st_size) > limit) {
        result = PlainRead::TooLarge;
    } else {
        char buffer[16384];
        for (;;) {
            // One byte more than the limit is asked for, to tell a full file from a larger one.
            // With a limit of 10 and 10 bytes read, room is 1: a byte read means TooLarge, and 0
            // means the file ended exactly at the limit.
            const std::uintmax_t room = limit + 1 - bytes.size();
            const ssize_t n =
                ::read(fd, buffer, static_cast<size_t>(std::min<std::uintmax_t>(sizeof buffer, room)));
            if (n > 0) {
                bytes.append(buffer, static_cast<size_t>(n));
                if (bytes.size() > limit) {
                    result = PlainRead::TooLarge;
                    break;
                }
            } else if (n == 0) {
                break;
            } else if (errno != EINTR) {
                error = SystemError("cannot read");
                result = PlainRead::Unreadable;
                break;
            }
        }
    }
    ::close(fd);
    if (result == PlainRead::TooLarge) error = "larger than " + std::to_string(limit) + " bytes";
    // Bytes read before a failure are dropped, so the caller gets the whole file or nothing.
    if (result != PlainRead::Read) bytes.clear();
    return result;
}

PathKind KindAt(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return PathKind::Nothing;
    if (S_ISLNK(info.st_mode)) return PathKind::Link;
    return S_ISREG(info.st_mode) ? PathKind::Regular : PathKind::Other;
}

// A write may take only part of the bytes, so the loop drops what was taken and offers the rest.
// Empty input succeeds without a write.
bool WriteAllTo(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            // A write of nothing sets no errno; EIO gives the caller a reason to report, and
            // returning keeps the loop from spinning.
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::string WriteFileAtomically(const fs::path& file, std::string_view bytes, AtomicWrite how) {
    const fs::path folder = FolderOf(file);
    if (how.makeFolder) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) return "cannot create folder \"" + folder.string() + "\": " + ec.message();
    }
    if (std::string why = WhyNotReplaced(file); !why.empty()) return why;

    std::string temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        // The temporary file lies beside the target because rename cannot move a file across file
        // systems.
        temp = file.string() + std::string(kTempFileMark) + TempSuffix();
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, how.mode);
        // Only a name already taken is worth another suffix; any other error would come back on
        // each try.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return SystemError("cannot create a temporary file");
    std::string error;
    if (!WriteAllTo(fd, bytes)) {
        error = SystemError("cannot write");
    } else if (::fsync(fd) != 0) {
        // The data is synced before the rename, or a power cut could leave the new name on a file
        // whose contents never reached the disk.
        error = SystemError("cannot sync");
    }
    // Close can report a late write error. An earlier error is kept, as it is the first cause.
    if (::close(fd) != 0 && error.empty()) error = SystemError("cannot write");
    // Looked at again just before the rename, which would replace whatever has come into the file's place.
    if (error.empty()) error = WhyNotReplaced(file);
    if (error.empty() && ::rename(temp.c_str(), file.c_str()) != 0) error = SystemError("cannot replace");
    if (!error.empty()) {
        ::unlink(temp.c_str());
        return error;
    }

    // Without this the rename itself may not survive a power cut.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // From here on the new file is already in place, so an error means only that the rename may
    // not be on disk yet.
    if (folderFd < 0) return SystemError("cannot open the folder to sync it");
    if (::fsync(folderFd) != 0) error = SystemError("cannot sync the folder");
    ::close(folderFd);
    return error;
}

// Must not run during a write of the same file, whose live temporary file has the same prefix.
// Errors are ignored: a missing folder simply ends the walk at once.
void RemoveStaleTempFiles(const fs::path& file) {
    const std::string prefix = file.filename().string() + std::string(kTempFileMark);
    std::error_code ec;
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(FolderOf(file), ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().starts_with(prefix)) stale.push_back(it->path());
    }
    // Removed after the walk, since deleting entries while iterating leaves it unspecified what
    // the iterator still sees.
    for (const auto& path : stale) fs::remove(path, ec);
}

int OpenPlainFileToAppend(const fs::path& file, mode_t mode, std::string& error) {
    const int fd = ::open(
        file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (fd < 0) {
        if (errno == ELOOP) {
            error = "a link is in its place, and a link is not written through";
        } else if (errno == ENXIO || errno == EISDIR) {
            error = "not a regular file";  // a pipe nobody reads, a folder
        } else {
            error = SystemError("cannot open");
        }
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // A pipe that has a reader opens without error, so the descriptor is checked too. Both
        // failures fall through to the close below; only a regular file's descriptor is handed
        // out.
        error = SystemError("cannot stat");
    } else if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
    } else {
        return fd;
    }
    ::close(fd);
    return -1;
}

}  // namespace engine
