/*
 * Wraps POSIX calls and the filesystem library so that failures come back as false, an empty
 * optional or a shorter list. Write fills a draft beside the target and renames it into place,
 * then clears drafts left over from earlier writes; Append works on the file directly. Functions
 * that create a target first make its folder.
 */
#include "Engine/Storage/Files.h"

#include "Engine/Core/Crypto.h"
#include "Engine/Core/Text.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace Engine::Files
{
namespace
{
namespace fs = std::filesystem;

// The system may take only part of the bytes, so the rest is offered again: of 10 bytes with 4
// taken, 6 remain. An interrupted call returns -1, which counts as 0 taken and is retried.
bool WriteAll(int file, std::string_view bytes)
{
    while (!bytes.empty())
    {
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR)
            return false;
        bytes.remove_prefix(std::size_t(std::max<ssize_t>(written, 0)));
    }
    return true;
}

constexpr std::size_t DraftTagBytes = 6;
constexpr std::string_view DraftEnding = ".tmp";

/// A draft of `Write` for `path`: the path, a dot, the hex tag and ".tmp".
bool IsDraftOf(std::string_view candidate, std::string_view path)
{
    // Each byte gives two hex digits, so a path of 3 characters has drafts of 3 + 1 + 12 + 4 = 20.
    // The length is compared first, which keeps the later indexing in range.
    const std::size_t tagLength = 2 * DraftTagBytes;
    if (candidate.size() != path.size() + 1 + tagLength + DraftEnding.size() || !candidate.starts_with(path) ||
        !candidate.ends_with(DraftEnding) || candidate[path.size()] != '.')
        return false;
    return std::ranges::all_of(candidate.substr(path.size() + 1, tagLength),
                               [](char c) { return Text::IsHexDigit(static_cast<unsigned char>(c)); });
}

/// A write that was killed leaves its draft behind; the next one of the same file takes it away.
void DeleteOtherDrafts(const std::string& path, const std::string& own)
{
    for (const std::string& candidate : List(FolderOf(path)))
        if (candidate != own && IsDraftOf(candidate, path))
            Delete(candidate);
}

int OpenForWriting(const std::string& path, int flags, Access access)
{
    CreateFolder(FolderOf(path));
    // The mode counts only when the file is created, and the umask narrows it; an existing file
    // keeps its own.
    return open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, access == Access::OwnerOnly ? 0600 : 0666);
}
} // namespace

std::optional<std::string> Read(const std::string& path)
{
    const auto size = Size(path);
    std::ifstream file(path, std::ios::binary);
    if (!size || !file)
        return std::nullopt;
    // The size taken earlier fixes how much is read: a file that has shrunk since gives none, one
    // that has grown is cut there. An empty file gives an empty string.
    std::string bytes(std::size_t(*size), '\0');
    if (!file.read(bytes.data(), *size))
        return std::nullopt;
    return bytes;
}

bool Write(const std::string& path, std::string_view bytes, Access access)
{
    const std::string draft = path + "." + ToHex(SecureRandomBytes(DraftTagBytes)) + std::string(DraftEnding);
    const int file = OpenForWriting(draft, O_EXCL, access);
    if (file < 0)
        return false;
    // The data must reach the disk before the rename, or a power cut could leave the new name with
    // incomplete content.
    const bool isWritten = WriteAll(file, bytes) && fdatasync(file) == 0;
    // close stands first so that the descriptor is released even when writing failed.
    if (close(file) == 0 && isWritten && rename(draft.c_str(), path.c_str()) == 0)
    {
        DeleteOtherDrafts(path, draft);
        return true;
    }
    Delete(draft);
    return false;
}

bool Append(const std::string& path, std::string_view bytes)
{
    const int file = OpenForWriting(path, O_APPEND, Access::Default);
    if (file < 0)
        return false;
    const bool isWritten = WriteAll(file, bytes);
    return close(file) == 0 && isWritten;
}

bool Exists(const std::string& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::optional<std::int64_t> Size(const std::string& path)
{
    std::error_code error;
    const auto size = fs::file_size(path, error);
    return error ? std::nullopt : std::optional(std::int64_t(size));
}

bool Delete(const std::string& path)
{
    return unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool Move(const std::string& from, const std::string& to)
{
    CreateFolder(FolderOf(to));
    // A rename cannot cross file systems (EXDEV), so the file is then copied and the source
    // deleted only once the copy succeeded.
    return rename(from.c_str(), to.c_str()) == 0 || (errno == EXDEV && Copy(from, to) && Delete(from));
}

bool Copy(const std::string& from, const std::string& to)
{
    CreateFolder(FolderOf(to));
    std::error_code error;
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
}

bool CreateFolder(const std::string& path)
{
    std::error_code error;
    fs::create_directories(path, error);
    // create_directories also returns false for a folder that already existed, so the answer comes
    // from looking.
    return fs::is_directory(path, error);
}

std::vector<std::string> List(const std::string& folder)
{
    std::vector<std::string> paths;
    std::error_code error;
    // An error turns the iterator into the end one, so an unreadable folder yields an empty list.
    for (fs::directory_iterator entry(folder, error); entry != fs::directory_iterator(); entry.increment(error))
        if (Exists(entry->path()))
            paths.push_back(entry->path());
    std::ranges::sort(paths);
    return paths;
}

std::string Combine(std::string_view folder, std::string_view name)
{
    // "a" and "a/" with "b" both give "a/b"; an empty part adds no slash.
    const bool needsSlash = !folder.empty() && !name.empty() && !folder.ends_with('/');
    return std::string(folder).append(needsSlash ? "/" : "").append(name);
}

std::string FileName(std::string_view path)
{
    return fs::path(path).filename();
}

std::string FolderOf(std::string_view path)
{
    return fs::path(path).parent_path();
}
} // namespace Engine::Files
