#pragma once
// Whole-file reading and writing, folders and line writers on the local file system. Every
// failure is one of the engine's error kinds with the path in its text: FileNotFoundException,
// DirectoryNotFoundException (a missing folder on the way) or IOException (anything else).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct WriteOptions {
    // Write a temporary file beside the target, flush it to disk and rename it over the target,
    // so a reader sees the old or the new contents and never a part.
    bool atomicReplace = false;
    // Make the file readable and writable by its owner only (mode 0600), set before any byte is
    // written.
    bool ownerOnly = false;
};

namespace files {

std::string ReadAllText(const std::filesystem::path& path);
std::vector<std::uint8_t> ReadAllBytes(const std::filesystem::path& path);
// As ReadAllBytes, but a missing file (in a folder that is there) is no error: nothing is read.
std::optional<std::vector<std::uint8_t>> TryReadAllBytes(const std::filesystem::path& path);
// The text of the FileNotFoundException for a missing file: "Could not find file '<path>'.".
std::string MissingFileMessage(const std::filesystem::path& path);

// Creates or replaces the file; the folder must exist.
void WriteAllText(const std::filesystem::path& path, std::string_view text, WriteOptions options = {});
void WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                   WriteOptions options = {});

bool Exists(const std::filesystem::path& path);           // a file or a folder
bool FileExists(const std::filesystem::path& path);       // a regular file
bool DirectoryExists(const std::filesystem::path& path);

// Creates the folder and every missing parent; an existing folder is fine, a file in the way is
// an IOException.
void EnsureDirectory(const std::filesystem::path& path);

// Deletes a file. A missing file is not an error; a missing folder on the way is
// DirectoryNotFoundException; a folder is an IOException.
void Delete(const std::filesystem::path& path);
// Deletes a folder (with everything in it when recursive). A missing folder is
// DirectoryNotFoundException.
void DeleteDirectory(const std::filesystem::path& path, bool recursive = false);

// Renames a file over another atomically (both in one file system).
void Move(const std::filesystem::path& from, const std::filesystem::path& to);

// Creates a file that must not exist yet (exclusive creation), writes the bytes and flushes them
// to disk before closing. False, with nothing touched, when a file of that name is there already;
// any other failure removes the part written and is an error.
bool CreateNew(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
// Renames a file and flushes its folder so the rename survives a power cut. Without replace an
// existing destination is an IOException and stays as it was.
void Rename(const std::filesystem::path& from, const std::filesystem::path& to, bool replace);
// Renames without replacing: false, with nothing touched, when the destination exists.
bool TryRename(const std::filesystem::path& from, const std::filesystem::path& to);
// Flushes a folder's entries to disk; file systems that cannot do so are passed over.
void SyncFolder(const std::filesystem::path& folder);

}  // namespace files

// A text file written line by line; each line is flushed to the file at once, so a reader (or a
// crash) sees every line written so far.
class TextWriter {
public:
    enum class Mode { Create, Append };  // Create truncates an existing file
    explicit TextWriter(const std::filesystem::path& path, Mode mode = Mode::Create);
    ~TextWriter();
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    void Write(std::string_view text);       // buffered until the next line or Flush
    void WriteLine(std::string_view text = {});  // text and "\n", then flush
    void Flush();
    void Close();  // further writes are an InvalidOperationException
    bool IsOpen() const { return file_ != nullptr; }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
};

}  // namespace engine
