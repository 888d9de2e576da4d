#pragma once
// The engine's asset bundle files (see docs/engine-assets.md). A bundle is one file of named
// entries, each with a kind: object templates and scenes as the engine's JSON scene text (object
// ids and references between objects resolve when the template is built), and named assets
// (data sheets, data assets, clips, fonts, text and other bytes). The manifest is a bundle named
// after the platform holding one entry "AssetBundleManifest" of kind manifest.
//
// Reading never trusts the file: a wrong magic or version, sizes that do not fit, truncation, an
// unknown kind, an empty, bad or repeated name, or bytes after the last entry are a
// FormatException naming the bundle.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene/engine_object.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/lang/errors.hpp"

namespace engine {

class SceneObject;

enum class AssetKind : std::uint8_t {
    Template = 1,  // one root object, engine scene JSON
    Scene = 2,     // engine scene JSON
    Sheet = 3,     // a data sheet's JSON
    Data = 4,      // a data asset's JSON
    Clip = 5,      // sound file bytes
    Font = 6,      // font file bytes
    Text = 7,
    Binary = 8,
    Manifest = 9,  // the bundle manifest's JSON
};

// "template", "scene", "sheet", "data", "clip", "font", "text", "binary", "manifest".
std::string_view AssetKindName(AssetKind kind);
// The kind of a name above; nothing for any other text.
std::optional<AssetKind> AssetKindFromName(std::string_view name);

// Bundle names become the last part of a download address and a file name: letters, digits,
// "_", "-" and "." only, at most 255 of them, and not "." or "..".
bool IsBundleName(std::string_view name);

// The file layout's limits.
struct AssetBundleLimits {
    static constexpr std::uint32_t FormatVersion = 1;
    static constexpr std::size_t MaxNameLength = 1024;
    // Chains of dependencies are walked recursively when bundles load.
    static constexpr int MaxDependencyDepth = 64;
};

// Makes a bundle file.
class AssetBundleWriter {
public:
    // An empty, bad or repeated name is an ArgumentException.
    void Add(AssetKind kind, std::string name, std::string bytes);
    std::string Write() const;
    std::size_t Count() const noexcept { return entries_.size(); }

private:
    struct Entry {
        AssetKind kind;
        std::string name;
        std::string bytes;
    };
    std::vector<Entry> entries_;
};

// A named asset loaded from a bundle: its kind and bytes.
class BundledAsset final : public Object {
public:
    BundledAsset(std::string name, AssetKind kind, std::string bytes)
        : name_(std::move(name)), kind_(kind), bytes_(std::move(bytes)) {}
    const std::string& name() const override { return name_; }
    AssetKind kind() const noexcept { return kind_; }
    const std::string& bytes() const noexcept { return bytes_; }

private:
    std::string name_;
    AssetKind kind_;
    std::string bytes_;
};

// A whole file mapped read-only into memory: the bytes are read from the disk's cache as they are
// touched, with no copy. The file must not be changed in place while it is mapped (the bundle cache
// replaces its files by renaming, which leaves a mapping of the old file whole).
class MappedFile {
public:
    // Null when the file cannot be opened or mapped.
    static std::shared_ptr<const MappedFile> Open(const std::filesystem::path& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    std::string_view bytes() const noexcept { return {static_cast<const char*>(data_), size_}; }

private:
    MappedFile() = default;
    void* data_ = nullptr;
    std::size_t size_ = 0;
};

// A bundle read into memory. Loading an entry makes its object once: a template's root object in
// the template area, any other kind a BundledAsset; later loads give the same object.
class AssetBundle {
public:
    struct Entry {
        AssetKind kind;
        std::string name;
        std::size_t offset;
        std::size_t size;
    };

    // Checks the whole file (see above); the bundle keeps the bytes.
    static std::shared_ptr<AssetBundle> Read(std::string bytes, std::string bundleName);
    // The same over a mapped file, which the bundle keeps.
    static std::shared_ptr<AssetBundle> Read(std::shared_ptr<const MappedFile> file, std::string bundleName);
    // Checks a file's layout without keeping anything (the same errors as Read).
    static std::vector<Entry> ReadEntries(std::string_view bytes, const std::string& bundleName);

    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    const std::string& name() const noexcept { return name_; }
    bool Contains(std::string_view entryName) const;
    const std::vector<Entry>& Entries() const noexcept { return entries_; }
    // The entry's bytes; a KeyNotFoundException for a name it does not hold.
    std::string_view Bytes(std::string_view entryName) const;

    // The entry's object; null for a name it does not hold. A template that does not build
    // (bad JSON, unknown component, not exactly one root) is a FormatException naming the bundle
    // and the entry.
    Object* LoadAsset(std::string_view entryName);

    // Drops the bytes. With unloadAllLoadedObjects the objects made from the bundle are destroyed
    // too; without, they stay for the run.
    void Unload(bool unloadAllLoadedObjects);
    bool Unloaded() const noexcept { return unloaded_; }

private:
    AssetBundle() = default;
    const Entry* Find(std::string_view entryName) const;
    // Checks the layout of bytes_ and files the entries.
    void ReadLayout();
    static std::vector<Entry> ReadEntries(std::string_view bytes, const std::string& bundleName,
                                          std::vector<std::uint32_t>& index);

    std::string name_;
    std::string ownBytes_;
    std::shared_ptr<const MappedFile> mapped_;
    std::string_view bytes_;  // ownBytes_ or the mapping
    std::vector<Entry> entries_;
    // Entry positions by name, open addressing over the entries' own names (no allocation per
    // entry): each slot holds a position + 1, or 0 when empty.
    std::vector<std::uint32_t> index_;
    std::map<std::string, Ref<SceneObject>, std::less<>> templates_;
    std::map<std::string, std::shared_ptr<BundledAsset>, std::less<>> named_;
    bool unloaded_ = false;
};

// Bundle names, direct and all dependencies and the SHA-256 of every bundle file.
class AssetBundleManifest {
public:
    struct Bundle {
        std::string name;
        std::string hash;  // SHA-256, lower-case hex
        std::vector<std::string> dependencies;
        std::vector<std::string> allDependencies;
    };

    // From the manifest's JSON: {"format": 1, "bundles": [{"name", "hash", "dependencies",
    // "allDependencies"}]}. Missing members, a bad hash, a repeated bundle or a dependency on a
    // bundle it does not list are a FormatException starting with the source.
    static std::shared_ptr<AssetBundleManifest> FromJson(std::string_view text, const std::string& source);
    // The manifest entry of a manifest bundle; an asset of another kind is a FormatException.
    static std::shared_ptr<AssetBundleManifest> FromBundledAsset(const BundledAsset& asset);
    std::string ToJson() const;

    // Adds a bundle (the build step); a repeated name is an ArgumentException.
    void Add(Bundle bundle);

    std::vector<std::string> GetAllAssetBundles() const;
    bool Contains(std::string_view bundleName) const;
    // Empty for a bundle it does not list.
    std::vector<std::string> GetDirectDependencies(std::string_view bundleName) const;
    std::vector<std::string> GetAllDependencies(std::string_view bundleName) const;
    // A KeyNotFoundException for a bundle it does not list.
    const std::string& GetAssetBundleHash(std::string_view bundleName) const;

private:
    const Bundle* Find(std::string_view bundleName) const;
    std::vector<Bundle> bundles_;
};

}  // namespace engine
