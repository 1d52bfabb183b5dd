#pragma once
// Odd things a user, a tool or a mishap can leave where the game keeps one of its files: a pipe, a link to
// /dev/zero, a folder, a link to a file elsewhere, a link that leads nowhere. Place() puts one there,
// ExpectAsPlaced() checks afterwards that the game left it, and what it leads to, untouched.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace odd_files {

namespace fs = std::filesystem;

enum class InPlace { Pipe, LinkToZero, Folder, LinkToFile, LinkToNothing };

inline const char* Name(InPlace kind) {
    switch (kind) {
        case InPlace::Pipe:
            return "a pipe";
        case InPlace::LinkToZero:
            return "a link to /dev/zero";
        case InPlace::Folder:
            return "a folder";
        case InPlace::LinkToFile:
            return "a link to a file elsewhere";
        case InPlace::LinkToNothing:
            return "a link to nothing";
    }
    return "?";
}

// A fresh folder under the test's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::path(testing::TempDir()) / "velmorra-odd-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

inline std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// What was put in a file's place, to be checked afterwards.
struct Placed {
    InPlace kind;
    fs::path path;
    fs::path target;          // where a link leads
    std::string targetBytes;  // what the file a link leads to holds
};

// Puts `kind` at `path` (its folder made first). A link to a file leads to a file of that name in
// `elsewhere` holding `bytes`; a link to nothing leads to a name there that nothing has.
inline Placed Place(InPlace kind, const fs::path& path, const fs::path& elsewhere, std::string bytes = {}) {
    fs::create_directories(path.parent_path());
    Placed placed{kind, path, {}, std::move(bytes)};
    switch (kind) {
        case InPlace::Pipe:
            EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
            break;
        case InPlace::LinkToZero:
            placed.target = "/dev/zero";
            fs::create_symlink(placed.target, path);
            break;
        case InPlace::Folder:
            fs::create_directory(path);
            WriteBytes(path / "inside", "kept");
            break;
        case InPlace::LinkToFile:
            fs::create_directories(elsewhere);
            placed.target = elsewhere / path.filename();
            WriteBytes(placed.target, placed.targetBytes);
            fs::create_symlink(placed.target, path);
            break;
        case InPlace::LinkToNothing:
            placed.target = elsewhere / ("no-" + path.filename().string());
            fs::create_symlink(placed.target, path);
            break;
    }
    return placed;
}

// The names in a folder, sorted.
inline std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// It is there as it was put: the same kind of thing, a link leading where it led, the file it leads to
// (or the folder's file) holding what it held, and no file made beside it under a name of its own.
inline void ExpectAsPlaced(const Placed& p) {
    SCOPED_TRACE(std::string(Name(p.kind)) + " at " + p.path.string());
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(p.path, ec);
    switch (p.kind) {
        case InPlace::Pipe:
            EXPECT_EQ(status.type(), fs::file_type::fifo);
            break;
        case InPlace::Folder:
            ASSERT_EQ(status.type(), fs::file_type::directory);
            EXPECT_EQ(NamesIn(p.path), std::vector<std::string>{"inside"});
            EXPECT_EQ(ReadBytes(p.path / "inside"), "kept");
            break;
        case InPlace::LinkToZero:
        case InPlace::LinkToFile:
        case InPlace::LinkToNothing:
            ASSERT_EQ(status.type(), fs::file_type::symlink);
            EXPECT_EQ(fs::read_symlink(p.path, ec), p.target);
            if (p.kind == InPlace::LinkToFile) {
                EXPECT_EQ(fs::symlink_status(p.target, ec).type(), fs::file_type::regular);
                EXPECT_EQ(ReadBytes(p.target), p.targetBytes);
            }
            if (p.kind == InPlace::LinkToNothing) {
                EXPECT_FALSE(fs::exists(fs::symlink_status(p.target, ec)));
            }
            break;
    }
    const std::string own = p.path.filename().string() + ".";
    for (const std::string& name : NamesIn(p.path.parent_path()))
        EXPECT_FALSE(name.starts_with(own + "tmp")) << "a temporary file is left: " << name;
}

}  // namespace odd_files
