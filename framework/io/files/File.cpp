/*
 * Turns system paths into plain path strings for the engine's file functions and adds the few
 * operations that need several steps. Replace checks both files, optionally keeps a backup and
 * then renames over the destination. WriteTemporarySibling relies on CreateNew's exclusive
 * creation to claim a name, so a caller can prepare a whole file beside its target and then move
 * it into place.
 */
#include "framework/io/files/File.hpp"

#include <filesystem>

#include "engine/lang/errors.hpp"

namespace Quorvale::Io {

std::vector<std::uint8_t> File::ReadAllBytes(const Path::SystemPath& path) {
    return engine::files::ReadAllBytes(path.PathString());
}

std::optional<std::vector<std::uint8_t>> File::TryReadAllBytes(const Path::SystemPath& path) {
    return engine::files::TryReadAllBytes(path.PathString());
}

std::string File::ReadAllText(const Path::SystemPath& path) { return engine::files::ReadAllText(path.PathString()); }

void File::WriteAllBytes(const Path::SystemPath& path, std::span<const std::uint8_t> bytes) {
    engine::files::WriteAllBytes(path.PathString(), bytes);
}

void File::WriteAllText(const Path::SystemPath& path, std::string_view text) {
    engine::files::WriteAllText(path.PathString(), text);
}

std::unique_ptr<engine::TextWriter> File::AppendText(const Path::SystemPath& path) {
    return std::make_unique<engine::TextWriter>(path.PathString(), engine::TextWriter::Mode::Append);
}

std::unique_ptr<engine::TextWriter> File::CreateText(const Path::SystemPath& path) {
    return std::make_unique<engine::TextWriter>(path.PathString(), engine::TextWriter::Mode::Create);
}

bool File::Exists(const Path::SystemPath& path) { return engine::files::FileExists(path.PathString()); }

void File::Delete(const Path::SystemPath& path) { engine::files::Delete(path.PathString()); }

void File::Move(const Path::SystemPath& source, const Path::SystemPath& destination) {
    // The last argument refuses an existing destination; Replace passes true to overwrite it.
    engine::files::Rename(source.PathString(), destination.PathString(), false);
}

bool File::TryMove(const Path::SystemPath& source, const Path::SystemPath& destination) {
    return engine::files::TryRename(source.PathString(), destination.PathString());
}

void File::Replace(const Path::SystemPath& source, const Path::SystemPath& destination,
                   const std::optional<Path::SystemPath>& backup) {
    // The overwriting rename is not relied on to demand a destination, so its absence is reported
    // here, before the backup or the source is touched.
    if (!Exists(destination))
        throw sys::FileNotFoundException("Could not find file '" + destination.PathString() + "'.");
    if (!Exists(source)) throw sys::FileNotFoundException("Could not find file '" + source.PathString() + "'.");
    if (backup) {
        // The backup is a second name of the old file, so the destination is never missing.
        std::error_code ec;
        // A hard link cannot be created over an existing name, so an older backup goes first. The
        // error from this call is not examined: the next call sets ec anew, and a backup that
        // could not be removed makes the link fail.
        std::filesystem::remove(backup->PathString(), ec);
        // The link shares the old file's contents, so they survive under the backup name once the
        // rename gives the destination name to the source. Both names must be on one file system.
        std::filesystem::create_hard_link(destination.PathString(), backup->PathString(), ec);
        if (ec)
            throw sys::IOException("Could not keep a backup of '" + destination.PathString() + "' at '" +
                                   backup->PathString() + "': " + ec.message() + ".");
    }
    engine::files::Rename(source.PathString(), destination.PathString(), true);
}

bool File::CreateNew(const Path::SystemPath& path, std::span<const std::uint8_t> bytes) {
    return engine::files::CreateNew(path.PathString(), bytes);
}

Path::SystemPath File::WriteTemporarySibling(const Path::SystemPath& path, std::span<const std::uint8_t> bytes) {
    // A taken name is chance (or a stale file); a few fresh numbers settle it.
    constexpr int attempts = 16;
    for (int i = 0; i < attempts; ++i) {
        Path::SystemPath temporary = path.CreateTemporary();
        // Only a taken name leads to another try; any other failure throws out of the loop at
        // once. If two names are taken and the third is free, the call returns on i = 2; sixteen
        // taken names end in the exception below.
        if (CreateNew(temporary, bytes)) return temporary;
    }
    throw sys::IOException("Could not find a free temporary name beside '" + path.PathString() + "'.");
}

bool Directory::Exists(const Path::SystemPath& path) { return engine::files::DirectoryExists(path.PathString()); }

void Directory::CreateDirectory(const Path::SystemPath& path) { engine::files::EnsureDirectory(path.PathString()); }

void Directory::EnsureExists(const Path::SystemPath& path) {
    if (!Exists(path)) CreateDirectory(path);
}

}  // namespace Quorvale::Io
