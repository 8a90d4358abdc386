/*
 * Reads, writes, moves and deletes files by path, on POSIX calls where durability matters.
 * Failures come back as false or an empty optional, with a message put in the caller's `error`
 * string when one is given; nothing is logged here. WriteReplace swaps contents in through a
 * temporary file and a rename, while Append writes to the file in place.
 */
#include "engine/data/Files.h"

#include "engine/core/Application.h"
#include "engine/core/StaticResets.h"
#include "engine/data/AssetDatabase.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace Engine {

namespace {

bool g_FailBeforeRename = false;
void ResetFiles() {
    g_FailBeforeRename = false;
}
ENGINE_STATIC_RESET(ResetFiles);

bool Failed(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Reads errno, so it has to run before close, unlink or another call that may overwrite it; the
// write loops below build the message first for that reason.
std::string SystemError(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

} // namespace

std::string Files::PersistentDataPath() {
    return Application::PersistentDataPath();
}

std::string Files::PackagedDataPath() {
    return AssetDatabase::Root();
}

// An absolute `name` replaces the folder: "assets" and "/tmp/a" give "/tmp/a", while "assets" and
// "Meshes/Cloud.mesh" give "assets/Meshes/Cloud.mesh".
std::string Files::Combine(std::string_view folder, std::string_view name) {
    return (std::filesystem::path(folder) / std::filesystem::path(name)).generic_string();
}

bool Files::Exists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

std::optional<std::string> Files::Read(const std::string& path, std::string* error) {
    std::error_code code;
    if (std::filesystem::is_directory(path, code)) {
        Failed(error, "cannot read " + path + ": it is a folder");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Failed(error, SystemError("cannot open", path));
        return std::nullopt;
    }
    std::ostringstream contents;
    contents << in.rdbuf();
    // An empty file is no error: copying nothing sets the fail bit on `contents`, not on `in`, and
    // the result is an empty string.
    if (in.bad()) {
        Failed(error, SystemError("cannot read", path));
        return std::nullopt;
    }
    return contents.str();
}

// Readers see the old contents or the new, not a mixture, because the target changes only by the
// rename. The temporary sits beside the target since rename cannot cross file systems.
bool Files::WriteReplace(const std::string& path, std::string_view contents, std::string* error) {
    std::error_code code;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), code);
    static std::atomic<uint64_t> s_Writes{0};
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // Process id and counter keep writers apart: the first write of process 4242, to
        // save.json, uses save.json.4242-1.tmp. O_EXCL refuses a name that exists, and the loop
        // then takes the next number.
        temporary = path + "." + std::to_string(::getpid()) + "-" + std::to_string(++s_Writes) + ".tmp";
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break; // a left-over file of a dead process with our id: try the next name
    }
    if (fd < 0) return Failed(error, SystemError("cannot create", temporary));
    size_t written = 0;
    while (written < contents.size()) {
        // write may take fewer bytes than asked: if 4096 of 10000 go through, the next turn offers
        // the remaining 5904.
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            std::string message = SystemError("cannot write", temporary);
            ::close(fd);
            ::unlink(temporary.c_str());
            return Failed(error, message);
        }
        written += static_cast<size_t>(n);
    }
    // Flushed before the rename, or a crash could leave the target's name on data that never
    // reached the disk.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        std::string message = SystemError("cannot flush", temporary);
        ::unlink(temporary.c_str());
        return Failed(error, message);
    }
    if (g_FailBeforeRename) {
        ::unlink(temporary.c_str());
        return Failed(error, "cannot replace " + path + ": failure injected before the rename");
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        std::string message = SystemError("cannot replace", path);
        ::unlink(temporary.c_str());
        return Failed(error, message);
    }
    // Make the rename itself durable.
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : std::string(".");
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// Nothing is undone on failure, so part of `contents` may already be in the file.
bool Files::Append(const std::string& path, std::string_view contents, std::string* error) {
    std::error_code code;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), code);
    // O_APPEND: each write lands at the end even when another writer appends meanwhile.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return Failed(error, SystemError("cannot open", path));
    size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            std::string message = SystemError("cannot append to", path);
            ::close(fd);
            return Failed(error, message);
        }
        written += static_cast<size_t>(n);
    }
    if (::close(fd) != 0) return Failed(error, SystemError("cannot append to", path));
    return true;
}

bool Files::Delete(const std::string& path, std::string* error) {
    std::error_code code;
    if (!std::filesystem::exists(path, code)) return Failed(error, "cannot delete " + path + ": no such file");
    if (!std::filesystem::remove(path, code) || code)
        return Failed(error, "cannot delete " + path + ": " + code.message());
    return true;
}

// rename replaces an existing file at `to` and fails across file systems.
bool Files::Move(const std::string& from, const std::string& to, std::string* error) {
    if (::rename(from.c_str(), to.c_str()) != 0) return Failed(error, SystemError("cannot move", from));
    return true;
}

void Files::SetFailBeforeRenameForTests(bool fail) {
    g_FailBeforeRename = fail;
}

} // namespace Engine
