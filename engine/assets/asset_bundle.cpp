/*
 * Packs named byte blocks into one bundle string, reads such bundles back from memory or from a
 * mapped file, and handles the JSON manifest that lists bundles with their hashes and
 * dependencies. Both read paths go through ReadEntries, which checks the whole layout once and
 * fills an entry list plus a hash index over it; lookups then work on offsets into the same bytes.
 * Loaded objects are cached per bundle, so asking again gives the same object until Unload drops
 * the entries, the caches and the bytes together. A manifest read from JSON is checked completely
 * before it is handed out, including for dependency cycles.
 */
#include "engine/assets/asset_bundle.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <functional>
#include <cctype>
#include <utility>

#include "engine/assets/bundle_hash.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/lang/json.hpp"

namespace engine {

namespace {

constexpr std::array<char, 4> Magic{'F', 'M', 'A', 'B'};
constexpr std::size_t HeaderSize = 12;     // magic, version, entry count
constexpr std::size_t EntryHeadSize = 11;  // kind, name length, data size

// The name at position i belongs to kind value i + 1, so this order is tied to the enum and to the
// kind byte stored in bundles. The array's size is also the highest kind value ReadEntries
// accepts.
constexpr std::array<std::string_view, 9> KindNames{"template", "scene", "sheet", "data",    "clip",
                                                    "font",     "text",  "binary", "manifest"};

// Empty when the name is fine, else what is wrong with it.
std::string NameProblem(std::string_view name) {
    if (name.empty()) return "an empty name";
    // The limit also keeps the length within the two bytes the format has for it.
    if (name.size() > AssetBundleLimits::MaxNameLength) return "a name longer than 1024 bytes";
    // Bytes from 0x80 up pass, so names in UTF-8 are allowed.
    for (unsigned char ch : name) {
        if (ch < 0x20 || ch == 0x7f) return "a name with a control character";
    }
    return {};
}

// Numbers are stored low byte first whatever the machine's own order: 300 (0x012C) becomes 2C 01.
void PutU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutU64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
// Reads back what the Put functions write: 2C 01 gives 0x2C + (0x01 << 8) = 300. The caller must
// have checked that width bytes are there. The step through unsigned char matters, since a
// negative char would otherwise be sign-extended and set all the higher bits.
std::uint64_t GetLE(std::string_view bytes, std::size_t at, int width) {
    std::uint64_t v = 0;
    for (int i = 0; i < width; ++i) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return v;
}

[[noreturn]] void Bad(const std::string& bundleName, const std::string& what) {
    throw sys::FormatException("Asset bundle '" + bundleName + "': " + what);
}

// The member has to be present even when there is nothing to list; an empty list is fine, a
// missing one throws.
std::vector<std::string> StringList(const sys::json::Json& json, const char* member, const std::string& where) {
    auto it = json.find(member);
    if (it == json.end() || !it->is_array()) throw sys::FormatException(where + ": \"" + member + "\" must be a list");
    std::vector<std::string> out;
    for (const auto& item : *it) {
        if (!item.is_string()) throw sys::FormatException(where + ": \"" + member + "\" must hold names");
        out.push_back(item.get<std::string>());
    }
    return out;
}

}  // namespace

std::string_view AssetKindName(AssetKind kind) {
    // Value 0 is kept out of the names, so a zero byte in a bundle reads as no kind at all.
    auto index = static_cast<std::size_t>(kind);
    if (index == 0 || index > KindNames.size()) return "unknown";
    return KindNames[index - 1];
}

std::optional<AssetKind> AssetKindFromName(std::string_view name) {
    for (std::size_t i = 0; i < KindNames.size(); ++i) {
        if (KindNames[i] == name) return static_cast<AssetKind>(i + 1);
    }
    return std::nullopt;
}

// Without separators, and with "." and ".." refused, a name can serve as a single path component.
bool IsBundleName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
    for (unsigned char ch : name) {
        const bool plain = std::isalnum(ch) || ch == '_' || ch == '-' || ch == '.';
        // isalnum depends on the C locale and may count bytes above 0x7f as letters, so those are
        // refused separately.
        if (!plain || ch >= 0x80) return false;
    }
    return true;
}

// ---- writer ----

void AssetBundleWriter::Add(AssetKind kind, std::string name, std::string bytes) {
    // ReadEntries applies the same name check, so a name taken here is also accepted when the
    // bundle is read.
    if (std::string problem = NameProblem(name); !problem.empty()) {
        throw sys::ArgumentException("An asset bundle entry cannot have " + problem, "name");
    }
    if (AssetKindName(kind) == "unknown") throw sys::ArgumentException("Unknown asset kind", "kind");
    // Each call compares with all the entries so far, so the cost of filling a writer grows with
    // the square of the entry count.
    for (const Entry& entry : entries_) {
        if (entry.name == name) throw sys::ArgumentException("Asset bundle entry '" + name + "' is added twice", "name");
    }
    entries_.push_back(Entry{kind, std::move(name), std::move(bytes)});
}

// Entries follow the 12-byte header in the order they were added, with no padding or table of
// offsets. One entry named "a" with 5 bytes of data gives 12 + 11 + 1 + 5 = 29 bytes.
std::string AssetBundleWriter::Write() const {
    std::string out(Magic.begin(), Magic.end());
    PutU32(out, AssetBundleLimits::FormatVersion);
    PutU32(out, static_cast<std::uint32_t>(entries_.size()));
    for (const Entry& entry : entries_) {
        out.push_back(static_cast<char>(entry.kind));
        PutU16(out, static_cast<std::uint16_t>(entry.name.size()));
        out += entry.name;
        PutU64(out, entry.bytes.size());
        out += entry.bytes;
    }
    return out;
}

// ---- reading ----

namespace {

// A table of twice as many slots as entries at least, so a search always meets an empty slot.
std::size_t IndexSize(std::uint64_t entries) {
    // The size stays a power of two because the searches wrap with a mask. 4 entries get 8 slots,
    // 5 entries get 16, and no entries still get 8.
    std::size_t size = 8;
    while (size < entries * 2) size <<= 1;
    return size;
}

// Files the position under its name; false when the name is filed already.
bool FileName(std::vector<std::uint32_t>& index, const std::vector<AssetBundle::Entry>& entries, std::string_view name,
              std::size_t position) {
    const std::size_t mask = index.size() - 1;
    // Linear probing: a taken slot with another name sends the search to the next one, wrapping at
    // the end. AssetBundle::Find must use the same hash and the same steps, or it would miss names
    // filed here.
    for (std::size_t i = std::hash<std::string_view>{}(name) & mask;; i = (i + 1) & mask) {
        if (index[i] == 0) {
            // Positions are stored plus one, so that 0 can mean an empty slot.
            index[i] = static_cast<std::uint32_t>(position + 1);
            return true;
        }
        if (entries[index[i] - 1].name == name) return false;
    }
}

}  // namespace

// For callers that want just the entry list; the index is still built, as it is what finds
// duplicate names.
std::vector<AssetBundle::Entry> AssetBundle::ReadEntries(std::string_view bytes, const std::string& bundleName) {
    std::vector<std::uint32_t> index;
    return ReadEntries(bytes, bundleName, index);
}

std::vector<AssetBundle::Entry> AssetBundle::ReadEntries(std::string_view bytes, const std::string& bundleName,
                                                         std::vector<std::uint32_t>& index) {
    if (bytes.size() < HeaderSize) Bad(bundleName, "truncated header (" + std::to_string(bytes.size()) + " bytes)");
    if (bytes.substr(0, 4) != std::string_view(Magic.data(), Magic.size())) Bad(bundleName, "not an asset bundle");
    const std::uint64_t version = GetLE(bytes, 4, 4);
    if (version != AssetBundleLimits::FormatVersion) {
        Bad(bundleName, "format version " + std::to_string(version) + " is not supported");
    }
    const std::uint64_t count = GetLE(bytes, 8, 4);
    // Each entry takes at least 11 bytes, so a count beyond this cannot be real: a 34-byte file
    // has room for (34 - 12) / 11 = 2 at most. Testing it first keeps a damaged count from causing
    // a huge reservation below.
    if (count > (bytes.size() - HeaderSize) / EntryHeadSize) {
        Bad(bundleName, "entry count " + std::to_string(count) + " does not fit the file");
    }
    std::vector<Entry> entries;
    entries.reserve(static_cast<std::size_t>(count));
    index.assign(IndexSize(count), 0);
    std::size_t at = HeaderSize;
    for (std::uint64_t i = 0; i < count; ++i) {
        // The place text is made only for a fault.
        const auto where = [i] { return "entry " + std::to_string(i); };
        // Throughout the loop at never exceeds bytes.size(), so this subtraction cannot wrap. The
        // checks compare with the bytes left instead of adding to at, because at plus a 64-bit
        // size from the file could overflow.
        if (bytes.size() - at < 3) Bad(bundleName, where() + ": truncated");
        const auto kindValue = static_cast<unsigned char>(bytes[at]);
        const std::size_t nameLength = static_cast<std::size_t>(GetLE(bytes, at + 1, 2));
        at += 3;
        if (bytes.size() - at < nameLength) Bad(bundleName, where() + ": truncated name");
        std::string_view name = bytes.substr(at, nameLength);
        at += nameLength;
        if (std::string problem = NameProblem(name); !problem.empty()) Bad(bundleName, where() + " has " + problem);
        if (kindValue == 0 || kindValue > KindNames.size()) {
            Bad(bundleName, where() + " ('" + std::string(name) + "'): unknown kind " + std::to_string(kindValue));
        }
        // The entry is filed before it is appended, under the position it is about to get. The
        // search compares only with entries filed earlier, which are already in the list.
        if (!FileName(index, entries, name, entries.size())) {
            Bad(bundleName, where() + ": '" + std::string(name) + "' appears twice");
        }
        if (bytes.size() - at < 8) Bad(bundleName, where() + " ('" + std::string(name) + "'): truncated size");
        const std::uint64_t size = GetLE(bytes, at, 8);
        at += 8;
        if (size > bytes.size() - at) {
            Bad(bundleName, where() + " ('" + std::string(name) + "'): size " + std::to_string(size) +
                                " runs past the end of the file");
        }
        // The name is copied, but the data is recorded only as an offset from the start of the
        // bundle and a size.
        entries.push_back(Entry{static_cast<AssetKind>(kindValue), std::string(name), at, static_cast<std::size_t>(size)});
        at += static_cast<std::size_t>(size);
    }
    // The entries must end exactly where the bytes do, so leftover data is an error too.
    if (at != bytes.size()) Bad(bundleName, std::to_string(bytes.size() - at) + " bytes after the last entry");
    return entries;
}

void AssetBundle::ReadLayout() { entries_ = ReadEntries(bytes_, name_, index_); }

std::shared_ptr<AssetBundle> AssetBundle::Read(std::string bytes, std::string bundleName) {
    std::shared_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->name_ = std::move(bundleName);
    bundle->ownBytes_ = std::move(bytes);
    // The view has to be taken from the member after the move: a short string keeps its characters
    // inside the object, so a view of the parameter would point at the wrong place.
    bundle->bytes_ = bundle->ownBytes_;
    bundle->ReadLayout();
    return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::Read(std::shared_ptr<const MappedFile> file, std::string bundleName) {
    if (!file) throw sys::ArgumentNullException("file");
    std::shared_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->name_ = std::move(bundleName);
    // The view is taken while file still holds the pointer; the bundle then keeps the mapping
    // alive through mapped_.
    bundle->bytes_ = file->bytes();
    bundle->mapped_ = std::move(file);
    bundle->ReadLayout();
    return bundle;
}

AssetBundle::~AssetBundle() = default;

const AssetBundle::Entry* AssetBundle::Find(std::string_view entryName) const {
    // After Unload the index is empty, and the mask below would come out as the largest size_t.
    if (index_.empty()) return nullptr;
    const std::size_t mask = index_.size() - 1;
    // The loop ends because at least half of the slots are empty. The result points into entries_
    // and lasts until Unload.
    for (std::size_t i = std::hash<std::string_view>{}(entryName) & mask;; i = (i + 1) & mask) {
        if (index_[i] == 0) return nullptr;
        const Entry& entry = entries_[index_[i] - 1];
        if (entry.name == entryName) return &entry;
    }
}

bool AssetBundle::Contains(std::string_view entryName) const { return !unloaded_ && Find(entryName) != nullptr; }

// The view points into the bundle's own storage without a copy, so it must not be used after
// Unload or once the bundle is gone. A missing entry throws here, while LoadAsset returns null.
std::string_view AssetBundle::Bytes(std::string_view entryName) const {
    const Entry* entry = unloaded_ ? nullptr : Find(entryName);
    if (!entry) {
        throw sys::KeyNotFoundException("Asset bundle '" + name_ + "' holds no entry '" + std::string(entryName) + "'");
    }
    return bytes_.substr(entry->offset, entry->size);
}

// Templates are parsed and built into scene objects; every other kind is wrapped in a BundledAsset
// holding its bytes. Faults in a template's text surface here, not when the bundle is read.
Object* AssetBundle::LoadAsset(std::string_view entryName) {
    const Entry* entry = unloaded_ ? nullptr : Find(entryName);
    if (!entry) return nullptr;
    std::string_view bytes = bytes_.substr(entry->offset, entry->size);
    if (entry->kind == AssetKind::Template) {
        if (auto it = templates_.find(entryName); it != templates_.end()) {
            if (SceneObject* kept = it->second.get()) return kept;
            templates_.erase(it);  // the template area was torn down since
        }
        const std::string source = "Asset bundle '" + name_ + "': " + entry->name;
        SceneFile description = SceneFormat::Parse(bytes, source);
        // Checked before anything is built, so a refused template leaves no objects behind.
        if (description.objects.size() != 1) {
            throw sys::FormatException(source + ": a template holds exactly one root object (found " +
                                       std::to_string(description.objects.size()) + ")");
        }
        SceneObject* root = SceneFormat::BuildTemplates(description).front();
        templates_.emplace(entry->name, Ref<SceneObject>(root));
        return root;
    }
    // The asset gets its own copy of the bytes, which lets it outlive the bundle's storage when
    // Unload keeps loaded objects.
    auto& slot = named_[entry->name];
    if (!slot) slot = std::make_shared<BundledAsset>(entry->name, entry->kind, std::string(bytes));
    return slot.get();
}

namespace {
// Objects of unloaded bundles that were kept for the run.
std::vector<std::shared_ptr<BundledAsset>>& KeptForRun() {
    // Nothing here removes items, so what is put in stays until the program ends.
    static std::vector<std::shared_ptr<BundledAsset>> kept;
    return kept;
}
}  // namespace

// With true, the template roots are destroyed and the bundle's hold on the other assets is
// released. With false, the roots are left standing and the assets move to KeptForRun, so pointers
// from LoadAsset stay good. Either way the bundle is finished: lookups find nothing, and a second
// call has nothing left to release.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (unloadAllLoadedObjects) {
        for (auto& [name, root] : templates_) {
            if (root) DestroyImmediate(root.get());
        }
    } else {
        for (auto& [name, asset] : named_) KeptForRun().push_back(std::move(asset));
    }
    templates_.clear();
    named_.clear();
    index_.clear();
    entries_.clear();
    // The view goes before the storage it points into.
    bytes_ = {};
    // Swapping with a temporary gives the buffer back, whereas clear() may keep its capacity.
    std::string().swap(ownBytes_);
    // This drops only the bundle's share; the file is unmapped when the last holder lets go.
    mapped_.reset();
    unloaded_ = true;
}

// ---- mapped files ----

std::shared_ptr<const MappedFile> MappedFile::Open(const std::filesystem::path& path) {
    // Any failure to open, inspect or map the file gives null instead of an exception, and each of
    // those paths closes the descriptor.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    std::shared_ptr<MappedFile> file(new MappedFile());
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    file->size_ = static_cast<std::size_t>(info.st_size);
    // mmap refuses a length of zero, so an empty file succeeds with no mapping, and reading it as
    // a bundle then reports a truncated header.
    if (file->size_ > 0) {
        void* data = ::mmap(nullptr, file->size_, PROT_READ, MAP_PRIVATE, fd, 0);
        if (data == MAP_FAILED) {
            ::close(fd);
            return nullptr;
        }
        file->data_ = data;
    }
    ::close(fd);
    // A mapping stays valid after its descriptor is closed, so only the address and size are kept.
    return file;
}

MappedFile::~MappedFile() {
    if (data_) ::munmap(data_, size_);
}

// ---- manifest ----

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::FromJson(std::string_view text, const std::string& source) {
    sys::json::Json json = sys::json::Parse(text, source);
    if (!json.is_object()) throw sys::FormatException(source + ": a manifest is a JSON object");
    auto format = json.find("format");
    // A missing, non-integer or different format number is refused alike.
    if (format == json.end() || !format->is_number_integer() || format->get<long long>() != 1) {
        throw sys::FormatException(source + ": manifest format 1 expected");
    }
    auto list = json.find("bundles");
    if (list == json.end() || !list->is_array()) throw sys::FormatException(source + ": \"bundles\" must be a list");
    auto manifest = std::make_shared<AssetBundleManifest>();
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& item = (*list)[i];
        const std::string where = source + ": bundles[" + std::to_string(i) + "]";
        if (!item.is_object()) throw sys::FormatException(where + " must be an object");
        auto name = item.find("name");
        auto hash = item.find("hash");
        if (name == item.end() || !name->is_string()) throw sys::FormatException(where + ": a bundle needs a name");
        if (!IsBundleName(name->get<std::string>())) {
            throw sys::FormatException(where + ": '" + name->get<std::string>() +
                                       "' is not a bundle name (letters, digits, '_', '-' and '.')");
        }
        if (hash == item.end() || !hash->is_string() || !IsSha256Hex(hash->get<std::string>())) {
            throw sys::FormatException(where + ": \"hash\" must be a SHA-256 in hex");
        }
        Bundle bundle{name->get<std::string>(), hash->get<std::string>(), StringList(item, "dependencies", where),
                      StringList(item, "allDependencies", where)};
        // Hashes are kept in lower case, so the same hash written in either case compares equal.
        for (char& ch : bundle.hash) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (manifest->Find(bundle.name)) throw sys::FormatException(where + ": '" + bundle.name + "' is listed twice");
        manifest->bundles_.push_back(std::move(bundle));
    }
    // This needs a second pass, since a bundle may depend on one listed after it.
    for (const Bundle& bundle : manifest->bundles_) {
        for (const auto* names : {&bundle.dependencies, &bundle.allDependencies}) {
            for (const std::string& dependency : *names) {
                if (!manifest->Find(dependency) || dependency == bundle.name) {
                    throw sys::FormatException(source + ": '" + bundle.name + "' depends on '" + dependency +
                                               "', which is not a bundle of its own");
                }
            }
        }
    }
    // Loading walks the direct dependencies, so they must not lead back to where they started.
    std::map<std::string, int> state;  // 1 being visited, 2 done
    // Depth-first walk that marks a bundle 1 on entry and 2 once all its dependencies are done.
    // With a -> b -> a, a and b are both at 1 when b meets a again, which is the cycle. With two
    // bundles sharing d, the second finds d at 2 and passes on. The depth counts from the bundle
    // the walk began at and bounds the recursion.
    std::function<void(const Bundle&, int)> visit = [&](const Bundle& bundle, int depth) {
        if (depth > AssetBundleLimits::MaxDependencyDepth) {
            throw sys::FormatException(source + ": dependencies nested deeper than " +
                                       std::to_string(AssetBundleLimits::MaxDependencyDepth));
        }
        state[bundle.name] = 1;
        for (const std::string& dependency : bundle.dependencies) {
            // A name not met before is inserted as 0. Map references survive later insertions, so
            // the recursive call does not disturb this one.
            int& seen = state[dependency];
            if (seen == 1) {
                throw sys::FormatException(source + ": the dependencies of '" + dependency + "' lead back to it");
            }
            if (seen == 0) visit(*manifest->Find(dependency), depth + 1);
        }
        state[bundle.name] = 2;
    };
    // Starting from every bundle not yet reached covers groups that have no links between them.
    for (const Bundle& bundle : manifest->bundles_) {
        if (state[bundle.name] == 0) visit(bundle, 0);
    }
    return manifest;
}

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::FromBundledAsset(const BundledAsset& asset) {
    if (asset.kind() != AssetKind::Manifest) {
        throw sys::FormatException("'" + asset.name() + "' is a " + std::string(AssetKindName(asset.kind())) +
                                   ", not a manifest");
    }
    return FromJson(asset.bytes(), asset.name());
}

// Writes the same members and format number that FromJson requires.
std::string AssetBundleManifest::ToJson() const {
    sys::json::Json list = sys::json::Json::array();
    for (const Bundle& bundle : bundles_) {
        sys::json::Json item = sys::json::Json::object();
        item["name"] = bundle.name;
        item["hash"] = bundle.hash;
        item["dependencies"] = bundle.dependencies;
        item["allDependencies"] = bundle.allDependencies;
        list.push_back(std::move(item));
    }
    sys::json::Json json = sys::json::Json::object();
    json["format"] = 1;
    json["bundles"] = std::move(list);
    return sys::json::Dump(json, true);
}

// Only the name is checked at this point; the hash and the dependencies are checked when FromJson
// reads the written text.
void AssetBundleManifest::Add(Bundle bundle) {
    if (!IsBundleName(bundle.name)) throw sys::ArgumentException("'" + bundle.name + "' is not a bundle name", "bundle");
    if (Find(bundle.name)) throw sys::ArgumentException("Bundle '" + bundle.name + "' is added twice", "bundle");
    bundles_.push_back(std::move(bundle));
}

// The pointer leads into bundles_, so a later Add may invalidate it.
const AssetBundleManifest::Bundle* AssetBundleManifest::Find(std::string_view bundleName) const {
    for (const Bundle& bundle : bundles_) {
        if (bundle.name == bundleName) return &bundle;
    }
    return nullptr;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    for (const Bundle& bundle : bundles_) names.push_back(bundle.name);
    return names;
}

bool AssetBundleManifest::Contains(std::string_view bundleName) const { return Find(bundleName) != nullptr; }

// An unlisted bundle gives an empty list, just like one without dependencies; Contains tells them
// apart.
std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundleName) const {
    const Bundle* bundle = Find(bundleName);
    return bundle ? bundle->dependencies : std::vector<std::string>{};
}

// Returns the list as it was stored; it is not worked out from the direct dependencies.
std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundleName) const {
    const Bundle* bundle = Find(bundleName);
    return bundle ? bundle->allDependencies : std::vector<std::string>{};
}

// Throws for an unlisted bundle, as there is no stored string to refer to. The reference has the
// same lifetime as a pointer from Find.
const std::string& AssetBundleManifest::GetAssetBundleHash(std::string_view bundleName) const {
    const Bundle* bundle = Find(bundleName);
    if (!bundle) throw sys::KeyNotFoundException("The manifest lists no bundle '" + std::string(bundleName) + "'");
    return bundle->hash;
}

}  // namespace engine
