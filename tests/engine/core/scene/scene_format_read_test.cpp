/*
 * Checks the JSON format for scenes and templates, from text to live objects, and the content
 * folder the files come from. SceneFormat::Parse turns text into plain data and refuses unknown
 * keys, types, members and references; SceneFormat::Build then creates the objects in a scene and
 * converts the member values. Content finds the files by name and passes them through the same
 * steps. Errors have to begin with the file's name and give the reason, and a failed build must
 * leave no object in the scene. Gauge, NotAComponent and AppConfig are the types that the JSON
 * texts are read into.
 */
#include "tests/support/source_dir.hpp"
#include "engine/core/content/content.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/lang/json.hpp"

#include "engine/core/services/application.hpp"
#include "engine/core/content/files.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/errors.hpp"
#include "tests/engine/core/runtime_test_support.hpp"
#include "tests/engine/core/services_test_support.hpp"

#include <functional>

using engine::SceneFormat;
using engine::SceneObject;

namespace scene_format_test {

// Has one member for each kind of value the format tests use: numbers, text, a flag and references
// to an object, a transform and another component.
class Gauge : public engine::ComponentT<Gauge> {
public:
    float speed = 0.0f;
    int count = 0;
    std::string label;
    bool flag = false;
    engine::Ref<SceneObject> target;
    // The file writes all three references alike, as the path or id of an object. The member's
    // type decides whether the object itself, its transform or its Gauge is stored.
    engine::Ref<engine::Transform> pivot;
    engine::Ref<Gauge> partner;
    static void Describe(sys::TypeBuilder<Gauge>& t) {
        // The "type" entries in the JSON texts below use this name, and the keys under "values"
        // are the names given to Field, so renaming one here breaks those texts.
        t.Named("Tests.Gauge", "test_engine_core");
        t.Field("speed", &Gauge::speed);
        t.Field("count", &Gauge::count);
        t.Field("label", &Gauge::label);
        t.Field("flag", &Gauge::flag);
        t.Field("target", &Gauge::target);
        t.Field("pivot", &Gauge::pivot);
        t.Field("partner", &Gauge::partner);
    }
};

// Registered with the type registry but not as a component.
struct NotAComponent {
    int x = 0;
    static void Describe(sys::TypeBuilder<NotAComponent>& t) {
        t.Named("Tests.NotAComponent", "test_engine_core");
        t.Field("x", &NotAComponent::x);
    }
};

// A data asset with the after-read hook.
struct AppConfig : engine::ISerialisationHooks {
    std::string bundleVersion;
    int buildNumber = 0;
    // Not described to the type builder, so a file cannot set it: true proves that OnAfterRead
    // ran.
    bool read = false;
    void OnBeforeStore() override {}
    void OnAfterRead() override { read = true; }
    static void Describe(sys::TypeBuilder<AppConfig>& t) {
        t.Named("Tests.AppConfig", "test_engine_core");
        t.Field("bundleVersion", &AppConfig::bundleVersion);
        t.Field("buildNumber", &AppConfig::buildNumber);
    }
};

}  // namespace scene_format_test

// Gauge is registered as a component, the other type only as a type. This difference lets the
// tests tell an unknown type from a known one that cannot be put on an object.
ENGINE_REGISTER_COMPONENT(scene_format_test::Gauge)
SYS_REGISTER_TYPE(scene_format_test::NotAComponent)

using scene_format_test::Gauge;

namespace {

// Town's gauge refers to Lamp and Street, which come later in the text, so references can be
// resolved only when the whole file is known. "Town/Street/Lamp" goes by names from the root down,
// "#street" goes by the "id" entry. Entries that are left out, such as Sky's transform, are
// allowed.
const char* kTown = R"({
  "format": 1,
  "objects": [
    { "name": "Town", "tag": "Player", "layer": 5,
      "transform": { "position": [1, 2, 3], "scale": [2, 2, 2] },
      "components": [
        { "type": "Tests.Gauge",
          "values": { "speed": 2.5, "count": 7, "label": "Zoë \"quoted\"", "flag": true,
                      "target": { "$ref": "Town/Street/Lamp" }, "pivot": { "$ref": "#street" },
                      "partner": { "$ref": "Town/Street/Lamp" } } }
      ],
      "children": [
        { "name": "Street", "id": "street", "active": false,
          "children": [
            { "name": "Lamp", "components": [ { "type": "Tests.Gauge", "enabled": false, "values": { "target": null } } ] }
          ] },
        { "name": "Park", "transform": { "eulerAngles": [0, 90, 0] } }
      ] },
    { "name": "Sky" }
  ]
})";

// Returns the message of a refused text, or an empty string if the text is accepted, which then
// fails the caller's comparison. The path is only a label for messages; no file is opened.
// Exceptions of another type are not caught and fail the test.
std::string ParseError(const std::string& text) {
    try {
        SceneFormat::Parse(text, "content/scenes/Test.scene.json");
    } catch (const sys::FormatException& e) {
        return e.what();
    }
    return "";
}

class SceneFormatTest : public engine::testing::RuntimeTest {};

}  // namespace

TEST_F(SceneFormatTest, BuildsNestedObjectsWithComponentsValuesAndReferences) {
    auto scene = engine::Scenes::CreateScene("Test");
    // Building returns the root objects in the order of the file; children are reached only
    // through them.
    auto roots = SceneFormat::Build(SceneFormat::Parse(kTown, "town"), scene);
    ASSERT_EQ(roots.size(), 2u);
    SceneObject* town = roots[0];
    EXPECT_EQ(town->name(), "Town");
    EXPECT_EQ(town->tag(), "Player");
    EXPECT_EQ(town->layer(), 5);
    EXPECT_EQ(town->transform().localPosition(), sys::Vector3(1, 2, 3));
    EXPECT_EQ(town->transform().localScale(), sys::Vector3(2, 2, 2));
    ASSERT_EQ(town->children().size(), 2u);
    SceneObject* street = town->children()[0].get();
    SceneObject* park = town->children()[1].get();
    EXPECT_FALSE(street->activeSelf());
    EXPECT_TRUE(park->activeSelf());
    // The angle goes through a quaternion and back, so it is compared with a tolerance.
    EXPECT_NEAR(park->transform().localRotation().eulerAngles().y, 90.0f, 1e-3f);
    ASSERT_EQ(street->children().size(), 1u);
    SceneObject* lamp = street->children()[0].get();
    EXPECT_EQ(&lamp->transform().parent()->sceneObject(), street);

    Gauge* gauge = town->GetComponent<Gauge>();
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->speed, 2.5f);
    EXPECT_EQ(gauge->count, 7);
    EXPECT_EQ(gauge->label, "Zoë \"quoted\"");
    EXPECT_TRUE(gauge->flag);
    // Lamp lies two levels below the object that refers to it, and under an inactive parent;
    // neither keeps the path from being found.
    EXPECT_EQ(gauge->target.get(), lamp);
    EXPECT_EQ(gauge->pivot.get(), &street->transform());
    Gauge* lampGauge = lamp->GetComponent<Gauge>();
    ASSERT_NE(lampGauge, nullptr);
    // The path names the object Lamp, but the member wants a Gauge, so the one on Lamp is stored.
    EXPECT_EQ(gauge->partner.get(), lampGauge);
    EXPECT_FALSE(lampGauge->enabled());
    // A null in the file is a valid way to leave a reference empty.
    EXPECT_FALSE(lampGauge->target);
    EXPECT_EQ(roots[1]->name(), "Sky");
}

TEST_F(SceneFormatTest, BadFilesAreRefusedWithTheFileAndTheReason) {
    // The expected text may stand anywhere in the message. Where an object has a name the message
    // uses it, as in 'A' components[0]; without one it falls back to the position, as in
    // objects[0].
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    } cases[] = {
        {"unknown type", R"({"objects":[{"name":"A","components":[{"type":"Tests.Gauje"}]}]})",
         "content/scenes/Test.scene.json: 'A' components[0]: unknown component type 'Tests.Gauje'"},
        {"registered but not a component", R"({"objects":[{"name":"A","components":[{"type":"Tests.NotAComponent"}]}]})",
         "the type 'Tests.NotAComponent' is not a registered component type"},
        {"not JSON", R"({"objects":[{"name":"A",)", "content/scenes/Test.scene.json: not valid JSON"},
        {"not an object", "[]", "the file must hold a JSON object"},
        {"no objects", "{}", "\"objects\" must be an array"},
        {"future format", R"({"format":2,"objects":[]})", "unknown format 2"},
        {"misspelt key", R"({"objects":[{"name":"A","chidren":[]}]})", "'A': unknown key \"chidren\""},
        {"missing name", R"({"objects":[{"tag":"x"}]})", "objects[0]: \"name\" must be a text"},
        {"layer out of range", R"({"objects":[{"name":"A","layer":32}]})", "\"layer\" must be a whole number from 0 to 31"},
        {"short position", R"({"objects":[{"name":"A","transform":{"position":[1,2]}}]})",
         "\"position\" must be an array of 3 numbers"},
        {"unknown member", R"({"objects":[{"name":"A","components":[{"type":"Tests.Gauge","values":{"sped":1}}]}]})",
         "'A' components[0] (Tests.Gauge): unknown member 'sped'"},
        {"dangling path", R"({"objects":[{"name":"A","components":[{"type":"Tests.Gauge","values":{"target":{"$ref":"A/B"}}}]}]})",
         "no object in this file has the path 'A/B'"},
        {"dangling id", R"({"objects":[{"name":"A","components":[{"type":"Tests.Gauge","values":{"target":{"$ref":"#b"}}}]}]})",
         "no object in this file has the id \"b\""},
        {"ambiguous path", R"({"objects":[{"name":"A","components":[{"type":"Tests.Gauge","values":{"target":{"$ref":"B"}}}]},{"name":"B"},{"name":"B"}]})",
         "the path 'B' names more than one object"},
        {"duplicate id", R"({"objects":[{"name":"A","id":"x"},{"name":"B","id":"x"}]})", "the id \"x\" is used twice"},
        {"reference into a plain member", R"({"objects":[{"name":"A","components":[{"type":"Tests.Gauge","values":{"speed":{"$ref":"A"}}}]}]})",
         "the member 'speed' does not hold a reference"},
        {"plain value into a reference", R"({"objects":[{"name":"A","components":[{"type":"Tests.Gauge","values":{"target":"A"}}]}]})",
         "the member 'target' takes {\"$ref\": \"path\"} or null"},
    };
    for (const auto& c : cases) {
        // Only Parse runs here, so wrong members and dangling references are found before a single
        // object exists.
        std::string error = ParseError(c.text);
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
        // Checked apart from the reason, since most rows expect only the part of the message that
        // follows the file's name.
        EXPECT_TRUE(error.starts_with("content/scenes/Test.scene.json: ")) << c.name << ": " << error;
    }
}

TEST_F(SceneFormatTest, AValueItsMemberRefusesLeavesNoObjectBehind) {
    auto scene = engine::Scenes::CreateScene("Test");
    // The member 'speed' exists, so parsing accepts the text; that "fast" is no number comes out
    // only when Build converts the value.
    auto file = SceneFormat::Parse(
        R"({"objects":[{"name":"A","children":[{"name":"B"}],
             "components":[{"type":"Tests.Gauge","values":{"speed":"fast"}}]}]})",
        "bad-value");
    try {
        SceneFormat::Build(file, scene);
        FAIL() << "expected a FormatException";
    } catch (const sys::FormatException& e) {
        EXPECT_NE(std::string(e.what()).find("bad-value: 'A' components[0] (Tests.Gauge) member 'speed'"), std::string::npos)
            << e.what();
    }
    // Gives a deferred destruction the frame it needs before the roots are counted.
    Step();
    EXPECT_EQ(scene.rootCount(), 0);
}

TEST_F(SceneFormatTest, ContentScenesRegisterAndLoadThroughTheCatalogue) {
    services_test::TempFolder dir;
    // The lookup function finds nothing for any name, so the only setting with a value is the one
    // set on the next line.
    auto settings = std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; });
    settings->Set("content", dir.path().string());
    // Must be in place before the first call to Content, which takes its folder from these
    // settings.
    engine::ScopedSettings scope(settings);
    engine::files::EnsureDirectory(dir / "scenes");
    engine::files::WriteAllText(dir / "scenes" / "Map.scene.json", kTown);
    // Valid JSON with a type that does not exist: the scene can be registered, and the mistake
    // shows only when it is loaded.
    engine::files::WriteAllText(dir / "scenes" / "Broken.scene.json", R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})");
    engine::files::WriteAllText(dir / "scenes" / "notes.txt", "not a scene");

    // The names are the file names without ".scene.json", in alphabetical order and not in the
    // order of writing. The text file is left out.
    EXPECT_EQ(engine::Content::RegisterScenes(), (std::vector<std::string>{"Broken", "Map"}));
    EXPECT_TRUE(engine::SceneCatalog::Contains("Map"));

    auto load = engine::Scenes::LoadSceneAsync("Map");
    // Loading is spread over frames, so frames must run for it to advance; the limit of ten keeps
    // a stuck load from hanging the test.
    for (int i = 0; i < 10 && !load->isDone(); ++i) Step();
    ASSERT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed()) << load->error();
    auto map = engine::Scenes::GetSceneByName("Map");
    ASSERT_TRUE(map.IsValid());
    EXPECT_EQ(map.rootCount(), 2);

    auto broken = engine::Scenes::LoadSceneAsync("Broken", engine::LoadSceneMode::Additive);
    for (int i = 0; i < 10 && !broken->isDone(); ++i) Step();
    ASSERT_TRUE(broken->isDone());
    // A bad file does not throw at the caller or out of a frame; the load finishes as failed and
    // carries the message.
    EXPECT_TRUE(broken->failed());
    EXPECT_NE(broken->error().find("unknown component type 'Nope'"), std::string::npos) << broken->error();
}

TEST_F(SceneFormatTest, TemplatesAndResourcesComeFromTheContentFolder) {
    services_test::TempFolder dir;
    auto settings = std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; });
    settings->Set("content", dir.path().string());
    engine::ScopedSettings scope(settings);
    engine::files::EnsureDirectory(dir / "templates");
    engine::files::EnsureDirectory(dir / "Resources" / "Configuration");
    engine::files::WriteAllText(dir / "templates" / "Car.template.json",
                                R"({"objects":[{"name":"Car","components":[{"type":"Tests.Gauge","values":{"count":4}}]}]})");
    engine::files::WriteAllText(dir / "Resources" / "Configuration" / "AppConfig.json", R"({"bundleVersion":"1.2"})");

    SceneObject* car = engine::Content::LoadTemplate("Car");
    EXPECT_EQ(engine::Content::LoadTemplate("Car"), car);  // read once
    auto scene = engine::Scenes::CreateScene("Road");
    // The template itself is not part of a scene, so the value is checked on a copy of it.
    SceneObject* copy = engine::Instantiate(car);
    ASSERT_NE(copy->GetComponent<Gauge>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Gauge>()->count, 4);
    EXPECT_THROW(engine::Content::LoadTemplate("Truck"), sys::FileNotFoundException);

    // Both spellings lead to the same file: a leading "Resources/" is optional, and ".asset" or no
    // ending at all becomes ".json".
    EXPECT_EQ(engine::Content::ResourceFile("Resources/Configuration/AppConfig.asset"),
              dir / "Resources" / "Configuration" / "AppConfig.json");
    EXPECT_EQ(engine::Content::ResourceFile("Configuration/AppConfig"),
              dir / "Resources" / "Configuration" / "AppConfig.json");
    EXPECT_EQ(engine::Content::LoadResourceJson("Resources/Configuration/AppConfig.asset")["bundleVersion"], "1.2");
    // The file has no "buildNumber", which is accepted: a member that is not mentioned is no
    // error.
    auto config = engine::Content::LoadResource<scene_format_test::AppConfig>("Configuration/AppConfig");
    EXPECT_EQ(config.bundleVersion, "1.2");
    EXPECT_TRUE(config.read);
    // Resources are read again on each call, unlike templates: the load below sees the new text
    // and fails on "x" for a whole number.
    engine::files::WriteAllText(dir / "Resources" / "Configuration" / "AppConfig.json", R"({"buildNumber":"x"})");
    try {
        engine::Content::LoadResource<scene_format_test::AppConfig>("Configuration/AppConfig");
        ADD_FAILURE() << "expected a FormatException";
    } catch (const sys::FormatException& e) {
        // The conversion error has to begin with the full path of the file, not with the short
        // name that was asked for.
        EXPECT_TRUE(std::string(e.what()).starts_with((dir / "Resources" / "Configuration" / "AppConfig.json").string()))
            << e.what();
    }
    EXPECT_THROW(engine::Content::LoadResource<scene_format_test::AppConfig>("Configuration/Missing"),
                 sys::FileNotFoundException);
    // Resource names are relative paths with single forward slashes. Steps upwards, a leading
    // slash, a doubled slash and a backslash are refused as a bad argument, which differs from the
    // exception for a missing file.
    for (const char* bad : {"../secret", "Resources/../../etc/passwd", "/etc/passwd", "a//b", "a\\b", ""})
        EXPECT_THROW(engine::Content::ResourceFile(bad), sys::ArgumentException) << bad;
    EXPECT_THROW(engine::Content::SceneFile("../Boot"), sys::ArgumentException);
    // Loaded templates are kept by name beyond this test, so they are dropped here; otherwise a
    // later load of "Car" could get this one.
    engine::Content::ForgetTemplates();
}

// Needs no runtime fixture, since reading a file gives plain data and builds no objects. It ties
// the sample file to the format: a change to either that breaks the other fails here.
TEST(SceneFormatContent, TheSampleBootSceneParses) {
    auto file = SceneFormat::ReadFile(std::filesystem::path(fm_support::SourceDir()) / "content" / "scenes" / "Boot.scene.json");
    ASSERT_EQ(file.objects.size(), 1u);
    EXPECT_EQ(file.objects[0].name, "Boot");
}

namespace {

std::string Repeat(const std::string& part, int times) {
    std::string out;
    // Reserving up front avoids repeated copying, as some texts have 100,000 parts. The count must
    // not be negative, because the cast would turn it into a huge size.
    out.reserve(part.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

// A chain of objects each the only child of the one before.
std::string ChildChain(int depth) {
    // The depth counts the objects that have children, and the leaf is one more: a depth of 2
    // gives n, n and leaf, three objects in all.
    return R"({"objects":[)" + Repeat(R"({"name":"n","children":[)", depth) + R"({"name":"leaf"})" +
           Repeat("]}", depth) + "]}";
}

// The values are pasted in unchecked, so a caller can also pass text that is not valid JSON, such
// as brackets that are never closed.
std::string WithGaugeValues(const std::string& values) {
    return R"({"objects":[{"name":"A","components":[{"type":"Tests.Gauge","values":)" + values + "}]}]}";
}

}  // namespace

// Files a damaged disk or a hostile download could hold: each once overflowed the stack, escaped as
// a bare parser error without the file's name, or loaded a wrong value.
TEST_F(SceneFormatTest, DamagedFilesAreRefusedWithTheFileAndLeaveNothingBehind) {
    struct Case {
        const char* name;
        std::string text;
        // Here the message must end with this text, so nothing may follow the reason.
        std::string expected;
    };
    // 300 levels stay below the limit of 512, so this text parses and is refused only when it is
    // to become a string. The message then shows 80 characters of it: 77 brackets and three dots.
    const std::string deepArray = std::string(300, '[') + std::string(300, ']');
    // The numbers are chosen at the borders of the types. 1e400 is too large for a double, so the
    // parser refuses it; 1e39 fits a double but not a float, so the conversion does. Cut to 32
    // bits, the two whole numbers would become -1 and -2147483648, which look like ordinary
    // values, so the range must be checked before narrowing.
    const Case cases[] = {
        {"10,000 nested children", ChildChain(10000), "JSON text is nested deeper than 512 levels"},
        {"100,000 nested children", ChildChain(100000), "JSON text is nested deeper than 512 levels"},
        {"deeply nested format", R"({"format":)" + std::string(100000, '[') + std::string(100000, ']') + R"(,"objects":[]})",
         "JSON text is nested deeper than 512 levels"},
        {"deeply nested values", WithGaugeValues(R"({"label":)" + std::string(100000, '[') + "}"),
         "JSON text is nested deeper than 512 levels"},
        {"1e400 in a transform", R"({"objects":[{"name":"A","transform":{"position":[1e400,0,0]}}]})",
         "not valid JSON (a number out of range)"},
        {"1e400 in a value", WithGaugeValues(R"({"speed":1e400})"), "not valid JSON (a number out of range)"},
        {"1e39 into a float", WithGaugeValues(R"({"speed":1e39})"),
         "member 'speed': Error converting value 1e+39 to type 'System.Single'."},
        {"2^64-1 into an int", WithGaugeValues(R"({"count":18446744073709551615})"),
         "member 'count': Error converting value 18446744073709551615 to type 'System.Int32'."},
        {"2^64-2^31 into an int", WithGaugeValues(R"({"count":18446744071562067968})"),
         "member 'count': Error converting value 18446744071562067968 to type 'System.Int32'."},
        {"a wrong type deep in a value", WithGaugeValues(R"({"label":)" + deepArray + "}"),
         "member 'label': Error converting value " + std::string(77, '[') + "... to type 'System.String'."},
    };
    // One scene serves all rows, so a row that left an object behind would also spoil the count
    // for the rows after it.
    auto scene = engine::Scenes::CreateScene("Damaged");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        try {
            // Some rows fail while parsing and others while building, so both calls share the try
            // block. If neither throws, the error stays empty and the checks below fail.
            SceneFormat::Build(SceneFormat::Parse(c.text, "content/scenes/Test.scene.json"), scene);
        } catch (const sys::FormatException& e) {
            error = e.what();
        }
        EXPECT_TRUE(error.starts_with("content/scenes/Test.scene.json: ")) << error;
        EXPECT_TRUE(error.ends_with(c.expected)) << error;
        Step();
        EXPECT_EQ(scene.rootCount(), 0);
    }
}

TEST_F(SceneFormatTest, TheDeepestChainTheLimitAllowsBuildsAndTearsDown) {
    // The file's object and its "objects" take two levels of JSON, each object with children two
    // more and the leaf one: 254 objects below the root fit within 512 levels.
    auto scene = engine::Scenes::CreateScene("Deep");
    // The sum is 2 + 2 * 254 + 1 = 511 levels. One more object with children makes it 513, so 254
    // is the deepest chain that passes.
    auto roots = SceneFormat::Build(SceneFormat::Parse(ChildChain(254), "deep"), scene);
    ASSERT_EQ(roots.size(), 1u);
    int depth = 0;
    // Follows the first child down in a loop and counts the links, which gives the number of
    // objects below the root.
    for (engine::Transform* t = &roots[0]->transform(); t->childCount() > 0; t = t->GetChild(0)) ++depth;
    EXPECT_EQ(depth, 254);
    EXPECT_NE(ParseError(ChildChain(255)).find("nested deeper than 512 levels"), std::string::npos);
}

TEST_F(SceneFormatTest, ADamagedTemplateNamesItsFile) {
    services_test::TempFolder dir;
    auto settings = std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; });
    settings->Set("content", dir.path().string());
    engine::ScopedSettings scope(settings);
    engine::files::EnsureDirectory(dir / "templates");
    engine::files::EnsureDirectory(dir / "Resources");
    engine::files::WriteAllText(dir / "templates" / "Deep.template.json", ChildChain(20000));
    engine::files::WriteAllText(dir / "Resources" / "Huge.json", R"({"buildNumber": 1e400})");
    struct Case {
        const char* name;
        // Wraps the call so that loading a template and loading a resource, which return different
        // things, can go through the same loop.
        std::function<void()> load;
        std::filesystem::path file;
        const char* reason;
    };
    const Case cases[] = {
        {"template", [] { engine::Content::LoadTemplate("Deep"); }, dir / "templates" / "Deep.template.json",
         "JSON text is nested deeper than 512 levels"},
        {"resource", [] { engine::Content::LoadResourceJson("Huge"); }, dir / "Resources" / "Huge.json",
         "not valid JSON (a number out of range)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.load();
            ADD_FAILURE() << "expected a FormatException";
        } catch (const sys::FormatException& e) {
            // Compares the whole message, so the path must appear exactly once, in full and
            // directly before the reason.
            EXPECT_EQ(std::string(e.what()), c.file.string() + ": " + c.reason);
        }
    }
    engine::Content::ForgetTemplates();
}
