/*
 * Checks that asset bundles and their manifests survive a round trip and that damaged ones are
 * refused with a precise error. Most bundle tests start from SampleBundle, which writes three
 * entries with AssetBundleWriter, and read them back from memory or a mapped file. Loading is a
 * separate, later step: Read checks the container, while LoadAsset builds the object, so broken
 * templates fail there. The refusal tests run tables of cases and compare error texts, which makes
 * the wording part of what is tested. Manifest tests cover names, hashes and dependency graphs,
 * and known digests pin the hash functions.
 */
#include "engine/assets/asset_bundle.hpp"
#include "engine/assets/bundle_hash.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/lang/errors.hpp"
#include "engine/lang/json.hpp"
#include "tests/engine/core/runtime_test_support.hpp"
#include "tests/support/error_capture.hpp"
#include "tests/support/temp_folder.hpp"

namespace asset_bundle_test {

// A component whose member refers to another object of the same template.
class Link : public engine::ComponentT<Link> {
public:
    // Filled from the "$ref" in kCrate, which leads from the child's component back to the root.
    engine::Ref<engine::SceneObject> target;
    int weight = 0;
    // The field names are the keys under "values" in kCrate, and the type name is the one its
    // "type" gives, so they must change together.
    static void Describe(sys::TypeBuilder<Link>& t) {
        t.Named("Tests.Assets.Link", "test_engine_assets");
        t.Field("target", &Link::target);
        t.Field("weight", &Link::weight);
    }
};

}  // namespace asset_bundle_test

// Registration lets the template loader turn the name "Tests.Assets.Link" into a component.
ENGINE_REGISTER_COMPONENT(asset_bundle_test::Link)

namespace {

using asset_bundle_test::Link;
using engine::AssetBundle;
using engine::AssetBundleManifest;
using engine::AssetBundleWriter;
using engine::AssetKind;
using engine::BundledAsset;

// The reference points upwards: the root has the id "crate", and the Link on its child Lid targets
// "#crate". Resolving it needs the root to be known while its children are being filled in.
const char* kCrate = R"({
  "format": 1,
  "objects": [
    { "name": "Crate", "id": "crate",
      "children": [
        { "name": "Lid", "components": [ { "type": "Tests.Assets.Link",
                                           "values": { "target": { "$ref": "#crate" }, "weight": 3 } } ] } ] } ]
})";

// Entry order matters to the tests: entry 0 is the template whose bytes get damaged, entry 1 is
// looked up as the sheet, and entry 2 is the one cut short.
std::string SampleBundle() {
    AssetBundleWriter writer;
    writer.Add(AssetKind::Template, "Crate.template", kCrate);
    writer.Add(AssetKind::Sheet, "data_tips.json", R"({"rows":[1,2]})");
    // The length is given because the literal contains zeros; without it the string would end
    // after "RIFF", at 4 bytes instead of 12.
    writer.Add(AssetKind::Clip, "horn.wav", std::string("RIFF\0\0\0\0WAVE", 12));
    return writer.Write();
}

// Tests that call LoadAsset use this runtime fixture, while those that just read bytes or
// manifests use plain TEST.
class AssetBundleTest : public engine::testing::RuntimeTest {};

TEST_F(AssetBundleTest, ReadsBackEveryEntryWithItsKindAndBytes) {
    auto bundle = AssetBundle::Read(SampleBundle(), "props");
    ASSERT_EQ(bundle->Entries().size(), 3u);
    EXPECT_EQ(bundle->Entries()[1].kind, AssetKind::Sheet);
    EXPECT_EQ(bundle->Bytes("data_tips.json"), R"({"rows":[1,2]})");
    EXPECT_EQ(bundle->Bytes("horn.wav"), std::string_view("RIFF\0\0\0\0WAVE", 12));  // embedded zeros kept

    auto* sheet = dynamic_cast<BundledAsset*>(bundle->LoadAsset("data_tips.json"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->kind(), AssetKind::Sheet);
    EXPECT_EQ(sheet->name(), "data_tips.json");
    EXPECT_EQ(bundle->LoadAsset("data_tips.json"), sheet);  // one object per entry
    // Names match in full: leaving off the extension finds nothing, and LoadAsset reports that
    // with null, whereas Bytes throws for an unknown name.
    EXPECT_EQ(bundle->LoadAsset("data_tips"), nullptr);
    EXPECT_THROW(bundle->Bytes("missing"), sys::KeyNotFoundException);
}

// The same bundle read through a mapping of its file; a file that is not there maps to nothing,
// and an empty one is refused as a bundle like empty bytes.
TEST_F(AssetBundleTest, AMappedFileReadsAsItsBytesDo) {
    // Declared first, so it is destroyed last, after the bundle and the mapping that use files
    // inside it.
    test_support::TempFolder folder;
    const auto file = folder.path() / "props";
    // The temporary stream closes at the end of this statement, so the contents are flushed before
    // the file is mapped.
    std::ofstream(file, std::ios::binary) << SampleBundle();
    auto bundle = AssetBundle::Read(engine::MappedFile::Open(file), "props");
    ASSERT_EQ(bundle->Entries().size(), 3u);
    EXPECT_EQ(bundle->Bytes("horn.wav"), std::string_view("RIFF\0\0\0\0WAVE", 12));
    EXPECT_NE(dynamic_cast<BundledAsset*>(bundle->LoadAsset("data_tips.json")), nullptr);
    bundle->Unload(true);
    EXPECT_FALSE(bundle->Contains("horn.wav"));

    EXPECT_EQ(engine::MappedFile::Open(folder.path() / "missing"), nullptr);
    // Opening and closing without writing leaves a file of zero bytes, a different case from the
    // missing one: Open returns a mapping whose bytes are empty.
    std::ofstream(folder.path() / "empty", std::ios::binary).close();
    auto empty = engine::MappedFile::Open(folder.path() / "empty");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->bytes().empty());
    EXPECT_THROW(AssetBundle::Read(empty, "empty"), sys::FormatException);
}

// Covers the reference from child to root, the authored weight, and that a second load returns the
// object already built.
TEST_F(AssetBundleTest, TemplateBuildsOnceWithItsReferencesResolved) {
    auto bundle = AssetBundle::Read(SampleBundle(), "props");
    auto* root = dynamic_cast<engine::SceneObject*>(bundle->LoadAsset("Crate.template"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Crate");
    EXPECT_FALSE(root->isLive());  // the template area
    ASSERT_EQ(root->transform().childCount(), 1);
    auto* link = root->transform().GetChild(0)->sceneObject().GetComponent<Link>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->target.get(), root);
    EXPECT_EQ(link->weight, 3);
    EXPECT_EQ(bundle->LoadAsset("Crate.template"), root);
}

TEST_F(AssetBundleTest, BrokenTemplatesFailNamingTheBundleAndEntry) {
    struct Case {
        const char* name;
        const char* text;
        // Compared as the start of the message. The first case pins the whole text; the other two
        // stop at the entry name and leave the parser's own wording open.
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"two roots", R"({"format":1,"objects":[{"name":"A"},{"name":"B"}]})",
         "Asset bundle 'props': Two.template: a template holds exactly one root object (found 2)"},
        {"unknown component", R"({"format":1,"objects":[{"name":"A","components":[{"type":"No.Such"}]}]})",
         "Asset bundle 'props': Two.template"},
        {"not JSON", "{", "Asset bundle 'props': Two.template"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssetBundleWriter writer;
        writer.Add(AssetKind::Template, "Two.template", c.text);
        // Kept outside the error capture: Read has to accept the bundle, as the template text is
        // not examined until LoadAsset.
        auto bundle = AssetBundle::Read(writer.Write(), "props");
        const std::string text =
            test_support::ErrorTextOf<sys::FormatException>([&] { bundle->LoadAsset("Two.template"); });
        // rfind with position 0 can match at the start alone, so this is a "starts with" test.
        EXPECT_EQ(text.rfind(c.expected, 0), 0u) << text;
    }
}

// Byte offsets of the sample's first entry: header 12, kind 12, name length 13..14, name 15..28,
// size 29..36, data from 37.
TEST(AssetBundleReadTest, UntrustedFilesFailWithClearErrors) {
    const std::string good = SampleBundle();
    struct Case {
        const char* name;
        std::function<std::string(std::string)> damage;
        std::string expected;
    };
    // Makes a function that changes one byte. It captures by value because it outlives this call,
    // and takes the bytes by value so that the good sample is intact for the next case.
    auto setByte = [](std::size_t at, char value) {
        return [at, value](std::string bytes) {
            bytes[at] = value;
            return bytes;
        };
    };
    // Numbers are stored lowest byte first, so a high byte gives a huge value. Byte 11 is the top
    // of the count: 0x7f000000 + 3 = 2130706435. Byte 14 makes the name length 0xff00 + 14 =
    // 65294. Byte 36 adds 2^56 = 72057594037927936 to the template's size, and the expected text
    // stops before the digits that depend on the template's exact length.
    const std::vector<Case> cases = {
        {"empty file", [](std::string) { return std::string(); }, "truncated header (0 bytes)"},
        {"wrong magic", setByte(0, 'X'), "not an asset bundle"},
        {"newer version", setByte(4, 2), "format version 2 is not supported"},
        {"count beyond the file", setByte(11, 0x7f), "entry count 2130706435 does not fit the file"},
        {"unknown kind", setByte(12, 42), "entry 0 ('Crate.template'): unknown kind 42"},
        {"kind zero", setByte(12, 0), "entry 0 ('Crate.template'): unknown kind 0"},
        {"name runs past the end", [](std::string b) { b[14] = char(0xff); return b; }, "entry 0"},
        {"control character in a name", setByte(15, '\n'), "entry 0 has a name with a control character"},
        {"size past the end", setByte(36, 1), "entry 0 ('Crate.template'): size 72057594037928"},
        {"cut in the last entry", [](std::string b) { b.pop_back(); return b; }, "entry 2 ('horn.wav'): size 12 runs past the end of the file"},
        {"bytes after the last entry", [](std::string b) { return b + "x"; }, "1 bytes after the last entry"},
        {"name repeated", [](std::string) {
             // An empty bundle is just the 12-byte header, with the count at byte 8.
             std::string b = AssetBundleWriter().Write();
             // Two entries "a" by hand: the writer refuses to make one.
             b[8] = 2;
             // Each entry is 12 bytes: kind 7, name length 1 in two bytes, "a", and eight zero
             // bytes of size. The literal is split before "a" because a hex escape would otherwise
             // take that letter as another digit.
             for (int i = 0; i < 2; ++i) b += std::string("\x07\x01\x00" "a" "\0\0\0\0\0\0\0\0", 12);
             return b;
         }, "entry 1: 'a' appears twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text =
            test_support::ErrorTextOf<sys::FormatException>([&] { AssetBundle::Read(c.damage(good), "props"); });
        EXPECT_EQ(text.rfind("Asset bundle 'props': ", 0), 0u) << text;
        // Here the expected text may stand anywhere after the prefix, since some cases name the
        // entry and others the header.
        EXPECT_NE(text.find(c.expected), std::string::npos) << text;
    }
}

// Covers a repeated name, an empty one, one of 1025 characters and a kind outside the enum. The
// last check shows that refused calls leave the writer usable, with its first entry alone.
TEST(AssetBundleReadTest, WriterRefusesNamesReadingWouldRefuse) {
    AssetBundleWriter writer;
    writer.Add(AssetKind::Text, "a", "1");
    EXPECT_THROW(writer.Add(AssetKind::Text, "a", "2"), sys::ArgumentException);
    EXPECT_THROW(writer.Add(AssetKind::Text, "", "2"), sys::ArgumentException);
    EXPECT_THROW(writer.Add(AssetKind::Text, std::string(1025, 'n'), "2"), sys::ArgumentException);
    EXPECT_THROW(writer.Add(static_cast<AssetKind>(77), "b", "2"), sys::ArgumentException);
    EXPECT_EQ(AssetBundle::Read(writer.Write(), "x")->Entries().size(), 1u);
}

TEST_F(AssetBundleTest, UnloadKeepsOrDestroysWhatWasLoaded) {
    auto keep = AssetBundle::Read(SampleBundle(), "keep");
    auto* sheet = dynamic_cast<BundledAsset*>(keep->LoadAsset("data_tips.json"));
    // A Ref turns false once its object is destroyed, which is how both halves of this test tell
    // whether the template survived.
    engine::Ref<engine::SceneObject> kept(dynamic_cast<engine::SceneObject*>(keep->LoadAsset("Crate.template")));
    // With false, the bundle forgets its entries but the loaded objects live on; with true, below,
    // they are destroyed too.
    keep->Unload(false);
    EXPECT_TRUE(keep->Unloaded());
    EXPECT_FALSE(keep->Contains("data_tips.json"));
    EXPECT_EQ(keep->LoadAsset("data_tips.json"), nullptr);
    EXPECT_EQ(sheet->bytes(), R"({"rows":[1,2]})");  // still alive (AddressSanitizer would say otherwise)
    EXPECT_TRUE(kept);

    auto drop = AssetBundle::Read(SampleBundle(), "drop");
    engine::Ref<engine::SceneObject> dropped(dynamic_cast<engine::SceneObject*>(drop->LoadAsset("Crate.template")));
    drop->Unload(true);
    EXPECT_FALSE(dropped);
}

TEST(AssetBundleManifestTest, RoundTripsBundlesAndDependencies) {
    AssetBundleManifest manifest;
    const std::string hashA = engine::Sha256Hex("a"), hashB = engine::Sha256Hex("b"), hashC = engine::Sha256Hex("c");
    manifest.Add({"base", hashA, {}, {}});
    // The third member is the direct dependencies and the fourth the full set. For "top" they
    // differ, which lets the test tell the two getters apart.
    manifest.Add({"mid", hashB, {"base"}, {"base"}});
    manifest.Add({"top", hashC, {"mid"}, {"mid", "base"}});
    EXPECT_THROW(manifest.Add({"top", hashC, {}, {}}), sys::ArgumentException);
    EXPECT_THROW(manifest.Add({"..", hashC, {}, {}}), sys::ArgumentException);

    auto read = AssetBundleManifest::FromJson(manifest.ToJson(), "manifest");
    EXPECT_EQ(read->GetAllAssetBundles(), (std::vector<std::string>{"base", "mid", "top"}));
    EXPECT_EQ(read->GetDirectDependencies("top"), (std::vector<std::string>{"mid"}));
    EXPECT_EQ(read->GetAllDependencies("top"), (std::vector<std::string>{"mid", "base"}));
    EXPECT_EQ(read->GetAssetBundleHash("mid"), hashB);
    // An unknown bundle has an empty dependency list, but asking for its hash throws.
    EXPECT_TRUE(read->GetAllDependencies("nothing").empty());
    EXPECT_THROW(read->GetAssetBundleHash("nothing"), sys::KeyNotFoundException);
}

TEST(AssetBundleManifestTest, RefusesManifestsThatCannotBeTrusted) {
    const std::string hash = engine::Sha256Hex("x");
    // Writes the same list as direct and full dependencies, and inserts deps as raw JSON, so a
    // case can pass something that is not a list, such as 3.
    auto bundle = [&](const std::string& name, const std::string& h, const std::string& deps) {
        return R"({"name":")" + name + R"(","hash":")" + h + R"(","dependencies":)" + deps +
               R"(,"allDependencies":)" + deps + "}";
    };
    struct Case {
        const char* name;
        std::string text;
        const char* expected;
    };
    // Builds a chain one link too long. With a limit of 64, i runs from 0 to 65: bundles 0 to 64
    // each depend on the next and 65 on nothing, which makes 65 links. Using the constant keeps
    // the case at the boundary, though the expected text spells out 64.
    std::string chain = R"({"format":1,"bundles":[)";
    for (int i = 0; i <= engine::AssetBundleLimits::MaxDependencyDepth + 1; ++i) {
        const std::string next = i <= engine::AssetBundleLimits::MaxDependencyDepth ? R"([")" + std::to_string(i + 1) + R"("])" : "[]";
        chain += (i ? "," : "") + bundle(std::to_string(i), hash, next);
    }
    chain += "]}";
    const std::vector<Case> cases = {
        {"not an object", "[]", "m: a manifest is a JSON object"},
        {"dependencies nested too deep", chain, "m: dependencies nested deeper than 64"},
        {"other format", R"({"format":2,"bundles":[]})", "m: manifest format 1 expected"},
        {"short hash", R"({"format":1,"bundles":[)" + bundle("a", "abc", "[]") + "]}",
         "m: bundles[0]: \"hash\" must be a SHA-256 in hex"},
        {"hash not hex", R"({"format":1,"bundles":[)" + bundle("a", std::string(64, 'g'), "[]") + "]}",
         "m: bundles[0]: \"hash\" must be a SHA-256 in hex"},
        {"unlisted dependency", R"({"format":1,"bundles":[)" + bundle("a", hash, R"(["b"])") + "]}",
         "m: 'a' depends on 'b', which is not a bundle of its own"},
        {"self dependency", R"({"format":1,"bundles":[)" + bundle("a", hash, R"(["a"])") + "]}",
         "m: 'a' depends on 'a', which is not a bundle of its own"},
        {"listed twice", R"({"format":1,"bundles":[)" + bundle("a", hash, "[]") + "," + bundle("a", hash, "[]") + "]}",
         "m: bundles[1]: 'a' is listed twice"},
        {"dependency cycle", R"({"format":1,"bundles":[)" + bundle("a", hash, R"(["b"])") + "," +
                                 bundle("b", hash, R"(["c"])") + "," + bundle("c", hash, R"(["a"])") + "]}",
         "m: the dependencies of 'a' lead back to it"},
        {"name leaving the folder", R"({"format":1,"bundles":[)" + bundle("../up", hash, "[]") + "]}",
         "m: bundles[0]: '../up' is not a bundle name (letters, digits, '_', '-' and '.')"},
        {"name with a query", R"({"format":1,"bundles":[)" + bundle("a?b=1", hash, "[]") + "]}",
         "m: bundles[0]: 'a?b=1' is not a bundle name (letters, digits, '_', '-' and '.')"},
        {"dependencies not a list", R"({"format":1,"bundles":[)" + bundle("a", hash, "3") + "]}",
         "m: bundles[0]: \"dependencies\" must be a list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares the whole message, unlike the bundle tests. A self dependency therefore must
        // give the "not a bundle of its own" text, and the longer loop a to b to c to a the "lead
        // back to it" one.
        EXPECT_EQ(test_support::ErrorTextOf<sys::FormatException>([&] { AssetBundleManifest::FromJson(c.text, "m"); }),
                  c.expected);
    }
    BundledAsset sheet("AssetBundleManifest", AssetKind::Sheet, "{}");
    EXPECT_THROW(AssetBundleManifest::FromBundledAsset(sheet), sys::FormatException);
}

// Fixed published values catch a change in the algorithms that a round trip would miss, since
// writer and reader would change together. An empty input is still hashed to a full-length digest,
// while eight hex digits are too short to pass as one.
TEST(BundleHashTest, KnownDigests) {
    EXPECT_EQ(engine::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(engine::Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(engine::Crc32(""), 0u);
    EXPECT_TRUE(engine::IsSha256Hex(engine::Sha256Hex("")));
    EXPECT_FALSE(engine::IsSha256Hex("ba7816bf"));
}

}  // namespace
