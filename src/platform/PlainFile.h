#pragma once
// Reading and writing the files the game keeps (the save, the settings, the device id, the scores, the
// analytics log, a screenshot) so that whatever else may sit in a file's place never hangs the game, is
// never read without end and is never written through: a pipe, a device, a folder, or a link.
//
// Reads follow a link to a regular file, as any program would. Writes never go through a link, and never
// replace anything but a regular file.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

enum class PlainRead { Read, Missing, TooLarge, Unreadable };

// Reads the whole of a regular file of at most `limit` bytes into `bytes`. It is opened without waiting,
// so a pipe in its place does not hang the caller, and checked once open: a pipe, a device or a folder is
// Unreadable with `error` "not a regular file". A larger file is TooLarge, read no further than one byte
// past the limit (its size may be stale or, for some files, zero). Missing: nothing there, or a link to
// nothing. `error` says what went wrong for Unreadable and TooLarge.
PlainRead ReadPlainFile(const std::filesystem::path& file, std::uintmax_t limit, std::string& bytes,
                        std::string& error);

// What is at a path, a link not followed.
enum class PathKind { Nothing, Regular, Link, Other };
PathKind KindAt(const std::filesystem::path& path);

struct AtomicWrite {
    mode_t mode = 0600;       // of a new file, less the process's umask
    bool makeFolder = false;  // make the folder (and those above it) when it is missing
};

// Makes `bytes` the whole of the file: written into a new file beside it, synced, renamed over it, and the
// folder synced, so that a full disk, a killed run or a power cut leaves the old file or the new one,
// never a cut-off one. A path that holds anything but a regular file (a link, a pipe, a device, a folder)
// is not replaced. Returns an empty string on success, else what failed ("cannot write: No space left on
// device"); no temporary file is left behind either way. Temporary files are named "<file>.tmp-<6 chars>".
std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                                AtomicWrite how = {});
inline constexpr std::string_view kTempFileMark = ".tmp-";

// Removes the temporary files of the file's writes that were cut off (the game killed part way); they are
// of no use.
void RemoveStaleTempFiles(const std::filesystem::path& file);

// Opens a regular file to append to, made with `mode` (less the umask) when missing, never through a link
// and never a pipe or a device: its descriptor, or -1 with `error` set. The caller closes it.
int OpenPlainFileToAppend(const std::filesystem::path& file, mode_t mode, std::string& error);

// Writes all of `bytes` to a descriptor; false (errno set) when a write fails.
bool WriteAllTo(int fd, std::string_view bytes);

}  // namespace engine
