/*
 * Each public call goes to the Secret Service when the name is valid and a session bus is present,
 * and to one file per entry when the service is not used or does not report Done. The file
 * functions get their path from EntryPath, which refuses bad names and, for a write, makes the
 * folder first. Both ways depend on the data folder: the files lie under it, and the service calls
 * are given its path as a key.
 */
#include "platform/io/CredentialStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/io/Paths.h"
#include "platform/io/SecretServiceStore.h"
#include "platform/log/Log.h"

namespace {

constexpr const char* folderName = "credentials";
constexpr mode_t folderMode = 0700;
constexpr mode_t fileMode = 0600;

// Entry names are fixed keys of the game; anything that could leave the folder is refused.
bool ValidName(std::string_view name) {
    // With ".tmp" added the longest name has 104 bytes, well within the usual limit of 255 for a
    // file name.
    if (name.empty() || name.size() > 100) return false;
    // A dot is refused too, so no entry can share a name with the temporary file of another.
    for (const char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

std::filesystem::path Folder() { return Paths::DataDir() / folderName; }

// Without `create` a missing folder is left missing; opening the entry then fails with ENOENT,
// which the callers take as absent.
std::optional<std::filesystem::path> EntryPath(std::string_view name, bool create) {
    if (!ValidName(name)) {
        Log::Error("CredentialStore: invalid entry name");
        return std::nullopt;
    }
    const std::filesystem::path folder = Folder();
    if (create) {
        if (mkdir(folder.c_str(), folderMode) != 0 && errno != EEXIST) {
            Log::Error(std::string("CredentialStore: cannot create its folder: ") + std::strerror(errno));
            return std::nullopt;
        }
        // The umask can narrow the mode given to mkdir, and a folder that was already there keeps
        // its old one, so the mode is set again.
        chmod(folder.c_str(), folderMode);
    }
    return folder / std::string(name);
}

std::string Errno() { return std::strerror(errno); }

std::optional<std::string> FileGet(std::string_view name) {
    const auto path = EntryPath(name, false);
    if (!path) return std::nullopt;
    // O_NOFOLLOW makes the open fail when the entry itself is a symbolic link.
    const int fd = open(path->c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) Log::Error("CredentialStore: cannot read an entry: " + Errno());
        return std::nullopt;
    }
    struct stat info {};
    // The open descriptor is examined, not the path, so the file checked is the file read. Mode
    // 0640 is refused for its group bit; 0600 passes.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid() ||
        (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        Log::Error("CredentialStore: an entry that others could read or that is not the user's is refused");
        close(fd);
        return std::nullopt;
    }
    std::string secret;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Log::Error("CredentialStore: cannot read an entry: " + Errno());
            close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        secret.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    // An empty file yields an empty string, which counts as a stored entry and not as none.
    return secret;
}

bool FileSet(std::string_view name, std::string_view secret) {
    const auto path = EntryPath(name, true);
    if (!path) return false;
    const std::filesystem::path temporary = path->string() + ".tmp";
    // A temporary file left by an interrupted write would make the O_EXCL open below fail.
    unlink(temporary.c_str());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, fileMode);
    if (fd < 0) {
        Log::Error("CredentialStore: cannot write an entry: " + Errno());
        return false;
    }
    bool ok = true;
    // A write may take only part of the data: if 6 of 10 bytes are taken, the next round writes 4
    // from offset 6.
    for (std::size_t done = 0; ok && done < secret.size();) {
        const ssize_t n = write(fd, secret.data() + done, secret.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += static_cast<std::size_t>(n);
    }
    // The data is synced before the rename, so that the entry's name does not come to stand for
    // contents that have not reached the disk.
    ok = ok && fsync(fd) == 0;
    // close stands first in the expression so that it runs even after a failed write.
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temporary.c_str(), path->c_str()) == 0;
    if (!ok) {
        Log::Error("CredentialStore: cannot write an entry: " + Errno());
        unlink(temporary.c_str());
    }
    return ok;
}

void FileDelete(std::string_view name) {
    const auto path = EntryPath(name, false);
    if (path && unlink(path->c_str()) != 0 && errno != ENOENT)
        Log::Error("CredentialStore: cannot delete an entry: " + Errno());
}

// Normalized as text only, so "/x/a/../b" and "/x/b" give the same key; symbolic links are not
// resolved.
std::string DataDirKey() { return Paths::DataDir().lexically_normal().string(); }

}  // namespace

// With a session bus the Secret Service is asked first; when it cannot be asked, the file
// serves. An entry that a run without the service left in the file is moved to the
// service when it is found there.
std::optional<std::string> CredentialStore::Get(std::string_view name) {
    // An invalid name does not reach the service; FileGet logs it and returns none.
    if (!ValidName(name)) return FileGet(name);
    if (SecretServiceStore::SessionBusPresent()) {
        SecretServiceStore::Outcome outcome;
        std::optional<std::string> secret = SecretServiceStore::Lookup(name, DataDirKey(), outcome);
        if (outcome == SecretServiceStore::Outcome::Done) {
            if (secret) return secret;
            secret = FileGet(name);
            // The file copy is removed only once the service reports Done, so after a failed move
            // the entry is still there for the next Get.
            if (secret && SecretServiceStore::Store(name, DataDirKey(), *secret) == SecretServiceStore::Outcome::Done)
                FileDelete(name);
            return secret;
        }
    }
    return FileGet(name);
}

bool CredentialStore::Set(std::string_view name, std::string_view secret) {
    if (ValidName(name) && SecretServiceStore::SessionBusPresent() &&
        SecretServiceStore::Store(name, DataDirKey(), secret) == SecretServiceStore::Outcome::Done) {
        FileDelete(name);  // no older copy stays beside it
        return true;
    }
    return FileSet(name, secret);
}

// This is a full Get, so it may also move an entry from the file to the service.
bool CredentialStore::Has(std::string_view name) { return Get(name).has_value(); }

void CredentialStore::Delete(std::string_view name) {
    if (ValidName(name) && SecretServiceStore::SessionBusPresent())
        SecretServiceStore::Clear(name, DataDirKey());
    // The file is removed even when the service was used, as a copy left there would be found by
    // the next Get and stored in the service again.
    FileDelete(name);
}
