/*
 * Wraps POSIX and std::filesystem calls so that failed operations surface as the engine's
 * exceptions. An errno goes to ThrowFor, which picks the kind and, for a missing path, looks at
 * the parent folder to tell a missing file from a missing folder. Descriptors are held by Fd, so a
 * throw on the way still closes them, and the writers that create a file exclusively unlink it
 * when a later step fails. The existence queries swallow errors and answer false. TextWriter
 * differs from the rest in keeping a C stream open between calls.
 */
#include "engine/core/content/files.hpp"

#include "engine/lang/errors.hpp"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {
namespace {

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

bool ParentExists(const fs::path& path) {
    std::error_code ec;
    fs::path parent = path.parent_path();
    // A bare file name has no parent part and refers to the working directory, which is taken as
    // present.
    if (parent.empty()) return true;
    return fs::is_directory(parent, ec);
}

// Turns an errno of an operation on path into the matching error kind.
[[noreturn]] void ThrowFor(int error, const fs::path& path, const char* action) {
    switch (error) {
        case ENOENT:
            // ENOENT alone does not say which part of the path is missing. For "logs/a.txt" the
            // file is blamed when "logs" is a folder, otherwise the folder is.
            if (ParentExists(path)) throw sys::FileNotFoundException(files::MissingFileMessage(path));
            throw sys::DirectoryNotFoundException("Could not find a part of the path " + Quoted(path) + ".");
        case ENOTDIR:
            throw sys::DirectoryNotFoundException("Could not find a part of the path " + Quoted(path) + ".");
        case EACCES:
        case EPERM:
        case EROFS:
            throw sys::IOException("Access to the path " + Quoted(path) + " is denied (" + action + ").");
        case EISDIR:
            throw sys::IOException("The path " + Quoted(path) + " is a folder, not a file (" + action + ").");
        default:
            throw sys::IOException(std::string("Could not ") + action + " " + Quoted(path) + ": " +
                                   std::strerror(error) + ".");
    }
}

// Sole owner of a descriptor; copying is deleted because two owners would close the same number
// twice. A negative value means the open failed and nothing is closed.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { if (fd_ >= 0) ::close(fd_); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Gives up ownership without closing. Writers call close(fd.release()) so they can check the
    // result while the destructor finds nothing left to close.
    int release() { int fd = fd_; fd_ = -1; return fd; }
private:
    int fd_;
};

// Nothing for a missing file in a folder that is there; every other failure is an error.
template <typename Buffer>
std::optional<Buffer> ReadAllUnlessMissing(const fs::path& path) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        // Saved first because ParentExists makes system calls of its own that may overwrite errno.
        const int error = errno;
        if (error == ENOENT && ParentExists(path)) return std::nullopt;
        ThrowFor(error, path, "read");
    }
    struct stat st{};
    if (::fstat(fd.get(), &st) != 0) ThrowFor(errno, path, "read");
    // Linux lets a folder be opened read-only, so it has to be caught here to get the folder
    // message.
    if (S_ISDIR(st.st_mode)) ThrowFor(EISDIR, path, "read");
    Buffer out;
    // The size is only a hint for the allocation. The loop reads until end of file, so a file that
    // reports 0 or grows meanwhile is still read to its end.
    if (st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0) {
            // A signal interrupted the call before any data was transferred; trying again loses
            // nothing.
            if (errno == EINTR) continue;
            ThrowFor(errno, path, "read");
        }
        if (n == 0) break;
        out.insert(out.end(), chunk, chunk + n);
    }
    return out;
}

template <typename Buffer>
Buffer ReadAll(const fs::path& path) {
    std::optional<Buffer> read = ReadAllUnlessMissing<Buffer>(path);
    if (!read) throw sys::FileNotFoundException(files::MissingFileMessage(path));
    return std::move(*read);
}

// write may accept fewer bytes than offered, so the loop goes on from where it stopped: of 10
// bytes with 6 taken, data moves on by 6 and size becomes 4.
void WriteFd(int fd, const fs::path& path, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowFor(errno, path, "write");
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

void WriteDirect(const fs::path& path, const std::uint8_t* data, std::size_t size, bool ownerOnly) {
    // O_TRUNC empties an existing file at once, so a failure after this point does not bring the
    // old contents back. WriteAtomic is the variant that keeps them.
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, ownerOnly ? 0600 : 0666));
    if (fd.get() < 0) ThrowFor(errno, path, "write");
    // The mode given to open counts only when the file is created; an existing file needs fchmod
    // to become owner-only before data goes in.
    if (ownerOnly && ::fchmod(fd.get(), 0600) != 0) ThrowFor(errno, path, "write");
    WriteFd(fd.get(), path, data, size);
    // Closed by hand because some file systems report a failed write only at close, and the
    // destructor would drop that error.
    if (::close(fd.release()) != 0) ThrowFor(errno, path, "write");
}

void WriteAtomic(const fs::path& path, const std::uint8_t* data, std::size_t size, bool ownerOnly) {
    static std::atomic<unsigned> counter{0};
    fs::path temp = path;
    // Process id and counter keep concurrent writers apart: process 1234 first writes
    // "a.json.tmp-1234-0", then "a.json.tmp-1234-1". The name stays in the target's folder because
    // rename cannot cross file systems.
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    // Keep the old file's permissions unless the caller asks for owner-only.
    mode_t mode = 0666;
    struct stat old{};
    // The mask strips the file-type bits and keeps the permission bits. With no old file the mode
    // stays 0666, which the process umask then narrows.
    if (!ownerOnly && ::stat(path.c_str(), &old) == 0) mode = old.st_mode & 07777;
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, ownerOnly ? 0600 : mode));
    // Errors name the target, not the temporary file, since that is the path the caller knows.
    if (fd.get() < 0) ThrowFor(errno, path, "write");
    try {
        if (ownerOnly && ::fchmod(fd.get(), 0600) != 0) ThrowFor(errno, path, "write");
        WriteFd(fd.get(), path, data, size);
        // The data must be on disk before the rename; otherwise a crash could leave the new name
        // pointing at incomplete contents.
        if (::fsync(fd.get()) != 0) ThrowFor(errno, path, "write");
        if (::close(fd.release()) != 0) ThrowFor(errno, path, "write");
        if (::rename(temp.c_str(), path.c_str()) != 0) ThrowFor(errno, path, "replace");
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    // Make the rename itself durable; a failure here leaves a complete file either way.
    fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    // The result is ignored on purpose: the new file is already in place, and throwing now would
    // report a completed write as failed.
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

void Write(const fs::path& path, const std::uint8_t* data, std::size_t size, WriteOptions options) {
    if (options.atomicReplace) WriteAtomic(path, data, size, options.ownerOnly);
    else WriteDirect(path, data, size, options.ownerOnly);
}

}  // namespace

namespace files {

std::string ReadAllText(const fs::path& path) { return ReadAll<std::string>(path); }

std::vector<std::uint8_t> ReadAllBytes(const fs::path& path) { return ReadAll<std::vector<std::uint8_t>>(path); }

std::optional<std::vector<std::uint8_t>> TryReadAllBytes(const fs::path& path) {
    return ReadAllUnlessMissing<std::vector<std::uint8_t>>(path);
}

std::string MissingFileMessage(const fs::path& path) { return "Could not find file " + Quoted(path) + "."; }

void WriteAllText(const fs::path& path, std::string_view text, WriteOptions options) {
    Write(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), options);
}

void WriteAllBytes(const fs::path& path, std::span<const std::uint8_t> bytes, WriteOptions options) {
    Write(path, bytes.data(), bytes.size(), options);
}

// With the error_code overload a path that cannot be examined, for instance for lack of
// permission, reads as absent instead of throwing. The two queries below do the same.
bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool FileExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool DirectoryExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

void EnsureDirectory(const fs::path& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return;
    fs::create_directories(path, ec);
    if (ec) {
        // These two codes mean that something other than a folder occupies the path or one of its
        // parents, which deserves a clearer message than ThrowFor would give.
        if (ec == std::errc::file_exists || ec == std::errc::not_a_directory)
            throw sys::IOException("Could not create the folder " + Quoted(path) +
                                   ": a file of that name is in the way.");
        ThrowFor(ec.value(), path, "create the folder");
    }
}

void Delete(const fs::path& path) {
    if (::unlink(path.c_str()) == 0) return;
    int error = errno;
    // The file being gone is the wanted outcome, so that counts as success. A missing parent still
    // throws, as it suggests a wrong path.
    if (error == ENOENT && ParentExists(path)) return;
    ThrowFor(error, path, "delete");
}

void DeleteDirectory(const fs::path& path, bool recursive) {
    std::error_code ec;
    if (!fs::is_directory(path, ec))
        throw sys::DirectoryNotFoundException("Could not find a part of the path " + Quoted(path) + ".");
    if (recursive) {
        fs::remove_all(path, ec);
        if (ec) ThrowFor(ec.value(), path, "delete the folder");
        return;
    }
    if (::rmdir(path.c_str()) != 0) {
        int error = errno;
        // POSIX allows either code for a folder that still has entries.
        if (error == ENOTEMPTY || error == EEXIST)
            throw sys::IOException("The folder " + Quoted(path) + " is not empty.");
        ThrowFor(error, path, "delete the folder");
    }
}

void Move(const fs::path& from, const fs::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        int error = errno;
        // rename gives ENOENT both for a missing source and for a missing destination folder.
        // Checking the source decides which path the exception names.
        if (error == ENOENT && !Exists(from)) ThrowFor(error, from, "move");
        ThrowFor(error, to, "move");
    }
}

bool CreateNew(const fs::path& path, std::span<const std::uint8_t> bytes) {
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.get() < 0) {
        // Returns before the try block, so the unlink below can hit only a file this call created
        // itself.
        if (errno == EEXIST) return false;
        ThrowFor(errno, path, "write");
    }
    try {
        WriteFd(fd.get(), path, bytes.data(), bytes.size());
        if (::fsync(fd.get()) != 0) ThrowFor(errno, path, "write");
        if (::close(fd.release()) != 0) ThrowFor(errno, path, "write");
    } catch (...) {
        ::unlink(path.c_str());
        throw;
    }
    return true;
}

namespace {
// False when the destination exists and replace is off (nothing is touched then).
bool RenameUnlessTaken(const fs::path& from, const fs::path& to, bool replace) {
    int result = replace ? ::rename(from.c_str(), to.c_str())
                         : ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (result != 0) {
        int error = errno;
        if (error == EEXIST) return false;
        if (error == ENOENT && !Exists(from)) ThrowFor(error, from, "move");
        ThrowFor(error, to, "move");
    }
    // Reached only after a successful rename, and cannot turn it into an error because SyncFolder
    // ignores failures.
    SyncFolder(to.parent_path());
    return true;
}
}  // namespace

void Rename(const fs::path& from, const fs::path& to, bool replace) {
    if (!RenameUnlessTaken(from, to, replace))
        throw sys::IOException("Cannot move to " + Quoted(to) + ": the file already exists.");
}

bool TryRename(const fs::path& from, const fs::path& to) { return RenameUnlessTaken(from, to, false); }

void SyncFolder(const fs::path& folder) {
    fs::path target = folder.empty() ? fs::path(".") : folder;
    Fd dir(::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace files

TextWriter::TextWriter(const fs::path& path, Mode mode) : path_(path) {
    // The "e" in the mode is the glibc flag for close-on-exec, so child programs do not inherit
    // the stream.
    file_ = std::fopen(path.c_str(), mode == Mode::Append ? "ae" : "we");
    if (!file_) ThrowFor(errno, path, "open");
}

// A destructor should not throw, so a failed last flush goes unnoticed here. Call Close first when
// that error matters.
TextWriter::~TextWriter() {
    if (file_) std::fclose(file_);
}

void TextWriter::Write(std::string_view text) {
    if (!file_) throw sys::InvalidOperationException("Cannot write to a closed TextWriter.");
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file_) != text.size())
        ThrowFor(errno, path_, "write");
}

void TextWriter::WriteLine(std::string_view text) {
    Write(text);
    Write("\n");
    Flush();
}

void TextWriter::Flush() {
    if (!file_) throw sys::InvalidOperationException("Cannot write to a closed TextWriter.");
    if (std::fflush(file_) != 0) ThrowFor(errno, path_, "write");
}

void TextWriter::Close() {
    if (!file_) return;
    std::FILE* f = file_;
    // Cleared before fclose because the stream is gone even when fclose fails; the destructor must
    // not close it again if the next line throws.
    file_ = nullptr;
    if (std::fclose(f) != 0) ThrowFor(errno, path_, "write");
}

}  // namespace engine
