#pragma once
// Whole-file operations on system paths. Failures are the engine's error kinds unchanged:
// sys::FileNotFoundException for a missing file, sys::DirectoryNotFoundException for a missing
// folder on the way, sys::IOException for anything else (access denied, disk full, a name taken);
// callers tell them apart by kind.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/content/files.hpp"
#include "framework/io/paths/Paths.hpp"

namespace Quorvale::Io {

class File {
public:
    static std::vector<std::uint8_t> ReadAllBytes(const Path::SystemPath& path);
    // A missing file (in a folder that is there) reads as nothing rather than an error.
    static std::optional<std::vector<std::uint8_t>> TryReadAllBytes(const Path::SystemPath& path);
    static std::string ReadAllText(const Path::SystemPath& path);
    // Create or truncate, then write.
    static void WriteAllBytes(const Path::SystemPath& path, std::span<const std::uint8_t> bytes);
    static void WriteAllText(const Path::SystemPath& path, std::string_view text);
    static std::unique_ptr<engine::TextWriter> AppendText(const Path::SystemPath& path);
    static std::unique_ptr<engine::TextWriter> CreateText(const Path::SystemPath& path);
    static bool Exists(const Path::SystemPath& path);
    // A missing file is not an error.
    static void Delete(const Path::SystemPath& path);
    // An existing destination is an IOException and is left alone.
    static void Move(const Path::SystemPath& source, const Path::SystemPath& destination);
    // As Move, but an existing destination is no error: false, and both files stay as they were.
    static bool TryMove(const Path::SystemPath& source, const Path::SystemPath& destination);
    // The source takes the destination's place in one step; with a backup path the old
    // destination is kept there first. A missing destination is a FileNotFoundException.
    static void Replace(const Path::SystemPath& source, const Path::SystemPath& destination,
                        const std::optional<Path::SystemPath>& backup);

    // Writes a file that must not exist yet and flushes it to disk; false when the name is taken.
    // Temporary siblings are made this way so that two writers never share one.
    static bool CreateNew(const Path::SystemPath& path, std::span<const std::uint8_t> bytes);
    // Writes the bytes to a fresh temporary sibling of path (exclusive creation, flushed) and
    // returns its path.
    static Path::SystemPath WriteTemporarySibling(const Path::SystemPath& path, std::span<const std::uint8_t> bytes);
};

class Directory {
public:
    static bool Exists(const Path::SystemPath& path);
    static void CreateDirectory(const Path::SystemPath& path);
    // Creates the folder only when it is not there.
    static void EnsureExists(const Path::SystemPath& path);
};

}  // namespace Quorvale::Io
