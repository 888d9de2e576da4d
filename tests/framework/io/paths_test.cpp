// Typed paths: validation and fix-up of the text, the manipulations, equality across types and
// the engine resource name; temporary siblings that never share a name.
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <unordered_set>

#include <gtest/gtest.h>

#include "engine/lang/errors.hpp"
#include "framework/io/paths/Paths.hpp"

namespace {

using namespace Quorvale::Io::Path;

// A relative path with the other separator (no concrete type of the framework uses it).
class BackslashPath final : public BaseRelativePathOf<BackslashPath> {
public:
    // The type name is handed to the base constructor as a constant. A virtual call to
    // PathTypeName made while the base is being built would not reach this class.
    explicit BackslashPath(const std::string& text) : BaseRelativePathOf(WindowsDirectorySeparator, text, TypeName) {}
    static constexpr const char* TypeName = "Tests.BackslashPath";
    const char* PathTypeName() const noexcept override { return TypeName; }
};

// Its separator is one the base does not accept, so constructing it from "a:b" throws an
// ArgumentException that names this type.
class ColonPath final : public BaseRelativePathOf<ColonPath> {
public:
    explicit ColonPath(const std::string& text) : BaseRelativePathOf(u':', text, TypeName) {}
    static constexpr const char* TypeName = "Tests.ColonPath";
    const char* PathTypeName() const noexcept override { return TypeName; }
};

// Turns the result of a call into one text, with a prefix for the kind of exception, so a table
// can hold errors and values alike. Exceptions of other kinds pass through and fail the test.
std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const sys::ArgumentException& e) {
        return "argument: " + e.BareMessage();
    } catch (const sys::InvalidOperationException& e) {
        return std::string("operation: ") + e.what();
    }
    return "(none)";
}

struct TextCase {
    const char* name;
    std::function<std::string()> make;
    // A std::string and not a plain pointer, because one expected message contains a zero
    // character and would be cut short there.
    std::string expected;  // the text, or the error
};

TEST(PathsTest, TextIsCheckedAndFixedWhenMade) {
    // The explicit length keeps the zero character and the b after it; a plain literal would give
    // just "a".
    const std::string nul("a\0b", 3);
    // The rows also fix the edge cases. Appending an empty relative path still adds the separator,
    // so "x" becomes "x/". GetDirectory cuts at the last separator; for the bare name "p.json"
    // that leaves an empty text, which SystemPath refuses. An extension starts at the last dot, so
    // "archive.tar.gz" gives "archive.tar" and ".hidden" gives nothing.
    const TextCase cases[] = {
        {"relative turns backslashes", [] { return RelativePath("a\\b/c").PathString(); }, "a/b/c"},
        {"backslash separator turns slashes", [] { return BackslashPath("a\\b/c").PathString(); }, "a\\b\\c"},
        {"relative may be empty", [] { return RelativePath("").PathString(); }, ""},
        {"system path may not be empty", [] { return SystemPath("").PathString(); },
         "argument: Cannot specify empty strings when using path-type Quorvale.Io.Path.SystemPath"},
        {"forbidden character", [nul] { return RelativePath(nul).PathString(); },
         "argument: Path '" + nul + "' has invalid path-characters."},
        {"unknown separator", [] { return ColonPath("a:b").PathString(); },
         "argument: Invalid directory separator ':' specified for path-type Tests.ColonPath"},
        {"append empty relative", [] { return SystemPath("x").Append(RelativePath("")).PathString(); }, "x/"},
        {"append relative text", [] { return SystemPath("/data").AppendRelativePath("a\\b.json").PathString(); },
         "/data/a/b.json"},
        {"directory", [] { return SystemPath("/data/sub/p.json").GetDirectory().PathString(); }, "/data/sub"},
        {"directory of a bare name", [] { return SystemPath("p.json").GetDirectory().PathString(); },
         "argument: Cannot specify empty strings when using path-type Quorvale.Io.Path.SystemPath"},
        {"file name", [] { return RelativePath("dir/archive.tar.gz").GetFilename(); }, "archive.tar.gz"},
        {"file name of a bare name", [] { return RelativePath("archive").GetFilename(); }, "archive"},
        {"name minus last extension", [] { return RelativePath("dir/archive.tar.gz").GetFilenameMinusExtension(); },
         "archive.tar"},
        {"hidden file has no name", [] { return RelativePath("dir/.hidden").GetFilenameMinusExtension(); }, ""},
        {"no extension", [] { return RelativePath("dir/README").GetFilenameMinusExtension(); }, "README"},
        {"to string", [] { return SystemPath("/a/b").ToString(); }, "[Quorvale.Io.Path.SystemPath: /a/b]"},
        {"resources name",
         [] {
             // The name is what follows the Resources folder, without the extension:
             // "Resources/Configuration/AppConfig.asset" gives "Configuration/AppConfig". If
             // several folders match, the last one counts, so "x/resources/y/RESOURCES/z.txt"
             // gives "z".
             return ResourcesPath::Manipulator::GetAsString(ResourcesPath("Resources/Configuration/AppConfig.asset"));
         },
         "Configuration/AppConfig"},
        {"resources deeper",
         [] { return ResourcesPath::Manipulator::GetAsString(ResourcesPath("Assets/Game/Resources/UI/Panel.txt")); },
         "UI/Panel"},
        {"last resources folder wins, any case",
         [] { return ResourcesPath::Manipulator::GetAsString(ResourcesPath("x/resources/y/RESOURCES/z.txt")); }, "z"},
        {"file named resources is no folder",
         [] { return ResourcesPath::Manipulator::GetAsString(ResourcesPath("x/resources")); },
         "operation: Specified path does not contain a 'Resources' folder - x/resources"},
        {"no resources folder", [] { return ResourcesPath::Manipulator::GetAsString(ResourcesPath("x/y/z.txt")); },
         "operation: Specified path does not contain a 'Resources' folder - x/y/z.txt"},
        {"base manipulator is the text",
         [] { return BasePath::Manipulator::GetAsString(ResourcesPath("x/Resources/y.txt")); }, "x/Resources/y.txt"},
    };
    for (const TextCase& c : cases) {
        std::string got;
        // The lambda stores the text by reference and ErrorOf reports how the call ended. After an
        // exception got is still empty, so the next line compares the error in its place.
        std::string error = ErrorOf([&] { got = c.make(); });
        EXPECT_EQ(error == "(none)" ? got : error, c.expected) << c.name;
    }
}

TEST(PathsTest, SplitKeepsEmptyPieces) {
    // Four separators give five pieces. The leading, the trailing and the doubled one each leave
    // an empty piece, so joining the pieces with "/" gives back the same text.
    EXPECT_EQ(RelativePath("/a//b/").Split(), (std::vector<std::string>{"", "a", "", "b", ""}));
    // The slash was already turned into a backslash at construction, so the split finds the type's
    // own separator.
    EXPECT_EQ(BackslashPath("a/b").Split(), (std::vector<std::string>{"a", "b"}));
}

TEST(PathsTest, EqualityIgnoresCaseWithinATypeAndRefusesTwoTypes) {
    RelativePath upper("A/B");
    RelativePath lower("a/b");
    EXPECT_TRUE(upper.Equals(lower));
    // Equal paths must have equal hashes, or unordered containers would miss a path that differs
    // in case alone.
    EXPECT_EQ(upper.GetHashCode(), lower.GetHashCode());
    EXPECT_EQ(upper.CompareTo(lower), 0);
    // A comparison by character codes would put "a" (97) after "A" (65) and give a positive
    // result. With case ignored, the deciding pair is b and c, so the result is negative.
    EXPECT_LT(RelativePath("a/B").CompareTo(RelativePath("A/c")), 0);
    // The cast selects the pointer overload. A null path is simply not equal, whereas a path of
    // another type throws.
    EXPECT_FALSE(upper.Equals(static_cast<const BasePath*>(nullptr)));
    EXPECT_EQ(std::hash<BasePath>{}(upper), std::hash<BasePath>{}(lower));

    KilnPath kiln("a/b");
    // The texts are the same here, so the exception comes from the types alone. Code that mixes
    // path types in one container must expect it instead of a plain false.
    EXPECT_EQ(ErrorOf([&] { (void)lower.Equals(kiln); }),
              "argument: Cannot test whether paths are equal because they're of different types.");
    EXPECT_EQ(ErrorOf([&] { (void)lower.CompareTo(kiln); }),
              "argument: Cannot compare path of type: Quorvale.Io.Path.RelativePath: with path of type: "
              "Quorvale.Io.Path.KilnPath");
    // A resources path is a kiln path, yet a type of its own.
    EXPECT_EQ(ErrorOf([&] { (void)kiln.Equals(ResourcesPath("a/b")); }),
              "argument: Cannot test whether paths are equal because they're of different types.");
}

TEST(PathsTest, TemporarySiblingIsTheNameWithADotAndDigits) {
    SystemPath target("/data/p.json");
    std::set<std::string> names;
    for (int i = 0; i < 200; ++i) {
        SystemPath temporary = target.CreateTemporary();
        // The pattern is matched against the whole text: the target's full name stays in front,
        // one dot follows, and after it nothing but digits, at least one.
        EXPECT_TRUE(std::regex_match(temporary.PathString(), std::regex(R"(/data/p\.json\.[0-9]+)")))
            << temporary.PathString();
        names.insert(temporary.PathString());
    }
    // One generator for the process: names asked for in one instant do not repeat.
    EXPECT_EQ(names.size(), 200u);
}

}  // namespace
