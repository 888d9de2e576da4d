// The asset bundle builder: reads the bundle list of a content folder and writes the bundles, the
// asset-to-bundle mapping bundle and the manifest bundle (named after the platform) into the
// output folder, with "<platform>.crc" holding the manifest bundle's CRC-32 in decimal.
//
//   fennmoor_bundles --list <bundles.json> --content <content root> --out <folder>
//
// The list format is described in docs/engine-assets.md.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/asset_bundle.hpp"
#include "engine/assets/bundle_hash.hpp"
#include "engine/lang/json.hpp"

namespace fs = std::filesystem;

namespace {

// Bundle files are written to the output folder under their own names, so this one is reserved:
// ReadList refuses a listed bundle that uses it.
const char* const MappingBundleName = "assetbundle_mapping";
const char* const MappingAssetName = "data_assetbundle_mapping";
const char* const ManifestAssetName = "AssetBundleManifest";

// name is the look-up key and is unique across the whole list. extension has no leading dot and
// may be empty. file is already joined to the content root.
struct Asset {
    std::string name;
    std::string extension;
    engine::AssetKind kind;
    fs::path file;
};

// dependencies holds the direct ones just as listed; whether each name exists is checked later, in
// Collect.
struct Bundle {
    std::string name;
    std::vector<std::string> dependencies;
    std::vector<Asset> assets;
};

// Throws instead of exiting, so that main prints every failure in one place and returns 1.
[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what); }

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) Fail("cannot write " + path.string());
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) Fail("cannot write " + path.string());
}

// "Crate.template.json" -> "Crate"; a relative path that stays inside the content folder.
fs::path ContentFile(const fs::path& root, const std::string& relative) {
    fs::path path(relative);
    if (relative.empty() || path.is_absolute()) Fail("asset file '" + relative + "' must be relative to the content folder");
    // The check goes part by part, so "a..b/x.json" passes while "x/../y.json" is refused, even
    // though it would resolve inside the folder.
    for (const auto& part : path) {
        if (part == "..") Fail("asset file '" + relative + "' leaves the content folder");
    }
    return root / path;
}

// Templates and scenes take their extension from the kind, so "Crate.template.json" gives
// "template" and not "json". Other kinds use the file's last suffix without its dot: "hit.wav"
// gives "wav".
std::string DefaultExtension(engine::AssetKind kind, const fs::path& file) {
    if (kind == engine::AssetKind::Template) return "template";
    if (kind == engine::AssetKind::Scene) return "scene";
    std::string extension = file.extension().string();
    return extension.empty() ? std::string() : extension.substr(1);
}

// Cuts at the first dot, where path::stem would cut at the last and leave "Crate.template". With
// no dot, find returns npos and the whole name is kept.
std::string StemOf(const fs::path& file) {
    std::string name = file.filename().string();
    return name.substr(0, name.find('.'));
}

std::vector<Bundle> ReadList(const fs::path& listFile, const fs::path& contentRoot, std::string& platform) {
    sys::json::Json json = sys::json::Parse(ReadFile(listFile), listFile.string());
    if (!json.is_object() || json.value("format", 0) != 1) Fail(listFile.string() + ": format 1 expected");
    platform = json.value("platform", std::string());
    if (!engine::IsBundleName(platform)) Fail(listFile.string() + ": \"platform\" must name the manifest bundle");
    std::vector<Bundle> bundles;
    // Declared outside the loop because the mapping finds an asset by name alone: one name in two
    // bundles would be two entries under the same key.
    std::set<std::string> assetNames;
    for (const auto& item : json.at("bundles")) {
        Bundle bundle;
        bundle.name = item.at("name").get<std::string>();
        if (!engine::IsBundleName(bundle.name) || bundle.name == platform || bundle.name == MappingBundleName) {
            Fail(listFile.string() + ": bad bundle name '" + bundle.name + "'");
        }
        for (const Bundle& other : bundles) {
            if (other.name == bundle.name) Fail(listFile.string() + ": bundle '" + bundle.name + "' is listed twice");
        }
        if (item.contains("dependencies")) bundle.dependencies = item.at("dependencies").get<std::vector<std::string>>();
        for (const auto& entry : item.at("assets")) {
            Asset asset;
            const std::string kindName = entry.at("kind").get<std::string>();
            auto kind = engine::AssetKindFromName(kindName);
            // The manifest asset is made by Build alone, so a list may not supply one.
            if (!kind || *kind == engine::AssetKind::Manifest) Fail(listFile.string() + ": unknown kind '" + kindName + "'");
            asset.kind = *kind;
            asset.file = ContentFile(contentRoot, entry.at("file").get<std::string>());
            asset.name = entry.value("name", StemOf(asset.file));
            asset.extension = DefaultExtension(asset.kind, asset.file);
            // The extension plays no part here: "Crate.template.json" and "Crate.png" both become
            // "Crate" and clash unless an entry sets its own "name".
            if (!assetNames.insert(asset.name).second) {
                Fail(listFile.string() + ": asset '" + asset.name + "' is in two places");
            }
            bundle.assets.push_back(std::move(asset));
        }
        bundles.push_back(std::move(bundle));
    }
    return bundles;
}

// Every bundle the named one needs, directly or not, in first-visit order; a cycle is an error.
void Collect(const std::map<std::string, const Bundle*>& byName, const std::string& name,
             std::vector<std::string>& chain, std::vector<std::string>& out) {
    // chain is the path from the starting bundle down to name, both included; out gathers the
    // result. If A needs B and C, and both need D, the result for A is B, D, C. The at() call
    // finds its entry because a name is checked against byName before the recursion.
    for (const std::string& dependency : byName.at(name)->dependencies) {
        if (!byName.count(dependency)) Fail("bundle '" + name + "' depends on '" + dependency + "', which is not listed");
        // Tested against chain and not out: a bundle reached by two routes is fine, but one
        // already on the current path would recurse without end.
        for (const std::string& link : chain) {
            if (link == dependency) Fail("bundles depend on each other in a cycle through '" + dependency + "'");
        }
        bool seen = false;
        for (const std::string& known : out) seen = seen || known == dependency;
        // A known dependency is walked again but adds no names, since its first visit collected
        // everything below it.
        if (!seen) out.push_back(dependency);
        chain.push_back(dependency);
        Collect(byName, dependency, chain, out);
        chain.pop_back();
    }
}

void Build(const fs::path& listFile, const fs::path& contentRoot, const fs::path& outFolder) {
    std::string platform;
    std::vector<Bundle> bundles = ReadList(listFile, contentRoot, platform);
    fs::create_directories(outFolder);

    std::map<std::string, const Bundle*> byName;
    // The map points into the vector, so bundles must not grow or be reordered from here on.
    for (const Bundle& bundle : bundles) byName[bundle.name] = &bundle;

    engine::AssetBundleManifest manifest;
    // Two parallel arrays: the value at an index belongs to the key at the same index, so both
    // must be pushed together.
    sys::json::Json keys = sys::json::Json::array();
    sys::json::Json values = sys::json::Json::array();
    for (const Bundle& bundle : bundles) {
        engine::AssetBundleWriter writer;
        for (const Asset& asset : bundle.assets) {
            std::string bytes = ReadFile(asset.file);
            // Text kinds are JSON: a broken file stops the build, not the game.
            if (asset.kind != engine::AssetKind::Clip && asset.kind != engine::AssetKind::Font &&
                asset.kind != engine::AssetKind::Binary && asset.kind != engine::AssetKind::Text) {
                (void)sys::json::Parse(bytes, asset.file.string());
            }
            // Inside the bundle the asset is stored as "Crate.template", while the mapping keeps
            // "Crate" and "template" apart, enough to rebuild the stored name. The bytes are moved
            // away here, so the JSON check has to come first.
            writer.Add(asset.kind, asset.extension.empty() ? asset.name : asset.name + "." + asset.extension,
                       std::move(bytes));
            keys.push_back(asset.name);
            values.push_back(sys::json::Json{{"bundleName", bundle.name}, {"extension", asset.extension}});
        }
        std::string file = writer.Write();
        // Starting the chain with the bundle itself lets Collect catch a cycle that leads back to
        // it.
        std::vector<std::string> chain{bundle.name}, all;
        Collect(byName, bundle.name, chain, all);
        // The hash covers the finished file, the same bytes that are written next. The manifest
        // gets both the direct and the full dependency lists.
        manifest.Add({bundle.name, engine::Sha256Hex(file), bundle.dependencies, all});
        WriteFile(outFolder / bundle.name, file);
    }

    // Built after the loop, when keys and values cover every asset, and before the manifest, which
    // records its hash.
    engine::AssetBundleWriter mappingWriter;
    mappingWriter.Add(engine::AssetKind::Data, MappingAssetName,
                      sys::json::Dump(sys::json::Json{{"keyList", keys}, {"valueList", values}}, true));
    std::string mappingFile = mappingWriter.Write();
    manifest.Add({MappingBundleName, engine::Sha256Hex(mappingFile), {}, {}});
    WriteFile(outFolder / MappingBundleName, mappingFile);

    // Comes after all other bundles because it carries their hashes. It cannot hold its own, so
    // its checksum goes into the separate .crc file.
    engine::AssetBundleWriter manifestWriter;
    manifestWriter.Add(engine::AssetKind::Manifest, ManifestAssetName, manifest.ToJson());
    std::string manifestFile = manifestWriter.Write();
    WriteFile(outFolder / platform, manifestFile);
    WriteFile(outFolder / (platform + ".crc"), std::to_string(engine::Crc32(manifestFile)) + "\n");
    // Written last, so a run that fails earlier does not reach it.
    WriteFile(outFolder / ".built", platform + "\n");
}

}  // namespace

int main(int argc, char** argv) {
    fs::path list, content, out;
    // Reads options in pairs. An unknown option is skipped with its value, and a last option
    // without a value is ignored: with "--list a.json --content", argc is 4 and the loop ends at i
    // = 3, so content stays empty and the usage text follows.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        if (option == "--list") list = argv[i + 1];
        else if (option == "--content") content = argv[i + 1];
        else if (option == "--out") out = argv[i + 1];
    }
    if (list.empty() || content.empty() || out.empty()) {
        std::cerr << "usage: fennmoor_bundles --list <bundles.json> --content <content root> --out <folder>\n";
        return 2;
    }
    try {
        Build(list, content, out);
    } catch (const std::exception& e) {
        std::cerr << "fennmoor_bundles: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
