// Fonts and text layout with the metrics of a real font file (DejaVu Sans: 2048 units per em,
// line height 2384 units, ascender 1901, descender 483).
#include "engine/lang/errors.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/text_generator.hpp"
#include "tests/support/error_capture.hpp"
#include "tests/support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace engine::ui {
namespace {

// The expected advances, widths and line heights belong to this very font, so another file at this
// path would fail the tests.
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Design units at a pixel size.
float Px(int units, int size) { return static_cast<float>(units) * static_cast<float>(size) / 2048.0f; }

// Every test gets its own font, loaded at size 20 before its body runs.
class FontTest : public ::testing::Test {
protected:
    // The registry is shared by the whole process, so a font registered in one test would
    // otherwise still be found in the next.
    void TearDown() override { Font::ClearRegistry(); }
    std::shared_ptr<Font> font = Font::Load(kDejaVuSans, 20);
};

TEST_F(FontTest, MetricsComeFromTheFontsDesignUnits) {
    // Without a name argument the font is called after its file, less the extension; the family
    // name, with its space, is a separate value.
    EXPECT_EQ(font->name(), "DejaVuSans");
    EXPECT_EQ(font->familyName(), "DejaVu Sans");
    EXPECT_EQ(font->fontSize(), 20);
    EXPECT_EQ(font->unitsPerEm(), 2048);
    struct Case {
        char32_t character;
        int size;
        int units;
    };
    // Most sizes differ from the 20 the font was loaded at: the advance follows the size asked
    // for. It is not rounded to whole pixels either, as W at 20 gives 2025 * 20 / 2048 = 19.78.
    const Case cases[] = {
        {U'a', 2048, 1255}, {U'W', 20, 2025}, {U'i', 37, 569}, {U' ', 20, 651}, {U'0', 13, 1303},
        // é (beyond ASCII), and a character the font lacks: the missing-glyph box's advance.
        {U'\u00E9', 20, 1260}, {U'\u4E2D', 20, 1229},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.character));
        EXPECT_FLOAT_EQ(font->Advance(c.character, c.size), Px(c.units, c.size));
    }
    EXPECT_TRUE(font->HasCharacter(U'a'));
    // This is how to tell a missing character, since Advance still returns a width for it.
    EXPECT_FALSE(font->HasCharacter(U'\u4E2D'));
    // Ascent and descent add up to the line height: 18.56 + 4.72 = 23.28 pixels at 20. Descent is
    // a positive distance.
    EXPECT_FLOAT_EQ(font->LineHeight(20), Px(2384, 20));
    EXPECT_FLOAT_EQ(font->Ascent(20), Px(1901, 20));
    EXPECT_FLOAT_EQ(font->Descent(20), Px(483, 20));
}

TEST_F(FontTest, UnreadableFilesGiveErrorsNamingThem) {
    test_support::TempFolder folder;
    std::string notAFont = (folder / "notes.ttf").string();
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the font is loaded.
    std::ofstream(notAFont) << "not a font at all";
    std::string missing = (folder / "missing.ttf").string();
    struct Case {
        std::string path;
        std::string error;
    };
    // A missing file, an empty path and a folder all count as not found. The other error is for a
    // file that exists but holds no font.
    const Case cases[] = {
        {missing, "System.IO.FileNotFoundException: Font file not found: " + missing},
        {"", "System.IO.FileNotFoundException: Font file not found: "},
        {folder.path().string(), "System.IO.FileNotFoundException: Font file not found: " + folder.path().string()},
        {notAFont, "System.IO.IOException: Font file could not be read: " + notAFont},
    };
    for (const Case& c : cases)
        EXPECT_EQ(test_support::ErrorKindAndText([&] { Font::Load(c.path); }), c.error) << c.path;
}

TEST_F(FontTest, RegistryFindsFontsByName) {
    auto large = Font::Load(kDejaVuSans, 80, "Large");
    Font::Register(font);
    Font::Register(large);
    EXPECT_EQ(Font::Find("DejaVuSans"), font);
    EXPECT_EQ(Font::Find("Large"), large);
    EXPECT_EQ(Font::Find("Unknown"), nullptr);
    // Registering a second font under a taken name replaces the first without an error, even while
    // the first is still in use.
    auto replacement = Font::Load(kDejaVuSans, 90, "Large");
    Font::Register(replacement);
    EXPECT_EQ(Font::Find("Large"), replacement);
}

// "Hello world" in DejaVu Sans: "Hello" 5191 units, " " 651, "world" 5639 (11481 in all).
TEST_F(FontTest, LayoutWrapsAndTruncatesInItsBox) {
    struct Case {
        const char* name;
        std::string text;
        int size;
        sys::Vector2 extents;
        HorizontalWrapMode wrap;
        // Counts include the space or line break that ends a line, so they add up to the length of
        // the text in code points.
        std::vector<int> lineCharacters;
        // Widths leave out that trailing space or line break: the first line of the wrapped text
        // has 6 characters but is as wide as "Hello", 5191 units.
        std::vector<float> lineWidths;
        // Counts characters on lines that fit the height. Lines beyond it are still listed with
        // their counts and widths.
        int visible;
    };
    const float line20 = Px(2384, 20);
    const Case cases[] = {
        {"fits on one line", "Hello world", 20, {200, 30}, HorizontalWrapMode::Wrap, {11}, {Px(11481, 20)}, 11},
        {"exactly as wide as the box", "Hello world", 20, {Px(11481, 20), line20}, HorizontalWrapMode::Wrap, {11},
         {Px(11481, 20)}, 11},
        {"wraps before the word that crosses the width (the space stays behind)", "Hello world", 20, {100, 100},
         HorizontalWrapMode::Wrap, {6, 5}, {Px(5191, 20), Px(5639, 20)}, 11},
        {"the second line is cut by the height", "Hello world", 20, {100, line20 * 2 - 0.1f},
         HorizontalWrapMode::Wrap, {6, 5}, {Px(5191, 20), Px(5639, 20)}, 6},
        {"no line fits a box lower than one line", "Hello world", 20, {200, line20 - 0.1f},
         HorizontalWrapMode::Wrap, {11}, {Px(11481, 20)}, 0},
        {"overflow keeps one line", "Hello world", 20, {50, 100}, HorizontalWrapMode::Overflow, {11},
         {Px(11481, 20)}, 11},
        // W is 2025 units: 19.78 px at 20, so two fit 40 px.
        {"a word wider than the box breaks between characters", "WWWWW", 20, {40, 100}, HorizontalWrapMode::Wrap,
         {2, 2, 1}, {Px(4050, 20), Px(4050, 20), Px(2025, 20)}, 5},
        {"line breaks belong to the line they end", "ab\n\ncd", 20, {200, 100}, HorizontalWrapMode::Wrap, {3, 1, 2},
         {Px(2555, 20), 0.0f, Px(2426, 20)}, 6},
        {"characters are code points, not bytes", "\xC3\xA9t\xC3\xA9", 20, {200, 30}, HorizontalWrapMode::Wrap, {3},
         {Px(1260 * 2 + 803, 20)}, 3},
        {"an empty text is one empty line", "", 20, {0, 0}, HorizontalWrapMode::Wrap, {0}, {0.0f}, 0},
    };
    // Shared by all cases, so each Populate must also replace the lines of the case before.
    TextGenerator generator;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextGenerationSettings settings;
        settings.font = font;
        settings.fontSize = c.size;
        settings.generationExtents = c.extents;
        // The vertical mode is left at its default, and the cases cut by the height depend on that
        // default truncating.
        settings.horizontalOverflow = c.wrap;
        ASSERT_TRUE(generator.Populate(c.text, settings));
        std::vector<int> characters;
        std::vector<float> widths;
        for (const UILineInfo& line : generator.lines()) {
            characters.push_back(line.characterCount);
            widths.push_back(line.width);
        }
        EXPECT_EQ(characters, c.lineCharacters);
        // Stops here on a mismatch, as the loop below indexes both vectors by the same count.
        ASSERT_EQ(widths.size(), c.lineWidths.size());
        for (std::size_t i = 0; i < widths.size(); ++i) EXPECT_NEAR(widths[i], c.lineWidths[i], 1e-3f) << i;
        EXPECT_EQ(generator.characterCountVisible(), c.visible);
    }
}

TEST_F(FontTest, LayoutFailsWithoutFontOrSize) {
    TextGenerator generator;
    TextGenerationSettings settings;
    settings.font = font;
    settings.generationExtents = {100, 100};
    // Succeeds first, with the default size, so the generator holds lines and the failures below
    // show that old results are cleared.
    ASSERT_TRUE(generator.Populate("ab", settings));
    for (int size : {0, -3}) {
        settings.fontSize = size;
        EXPECT_FALSE(generator.Populate("ab", settings)) << size;
        EXPECT_EQ(generator.characterCountVisible(), 0);
        EXPECT_EQ(generator.lineCount(), 0);
    }
    // A valid size again, so the missing font is the sole reason for the last failure.
    settings.fontSize = 20;
    settings.font = nullptr;
    EXPECT_FALSE(generator.Populate("ab", settings));
}

TEST_F(FontTest, PreferredSizes) {
    TextGenerator generator;
    TextGenerationSettings settings;
    settings.font = font;
    settings.fontSize = 20;
    // The width of 100 makes the text wrap to two lines for the preferred height, but does not
    // limit the preferred width of 112.12. The height of 0 limits neither.
    settings.generationExtents = {100, 0};
    EXPECT_NEAR(generator.GetPreferredWidth("Hello world", settings), Px(11481, 20), 1e-3f);
    EXPECT_NEAR(generator.GetPreferredHeight("Hello world", settings), 2 * Px(2384, 20), 1e-3f);
    settings.font = nullptr;
    EXPECT_EQ(generator.GetPreferredWidth("Hello world", settings), 0.0f);
}

TEST(Utf8Test, InvalidBytesBecomeReplacementCharacters) {
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9"), U"a\u00E9");
    EXPECT_EQ(DecodeUtf8("\xE4\xB8\xAD"), U"\u4E2D");
    // The byte FF cannot start a sequence. The literal is split because "b" is a hex digit and
    // would otherwise become part of the escape.
    EXPECT_EQ(DecodeUtf8("\xFF" "b"), U"\uFFFD" "b");
    // A sequence cut short by the end of the text.
    EXPECT_EQ(DecodeUtf8("a\xE4\xB8"), U"a\uFFFD\uFFFD");
}

}  // namespace
}  // namespace engine::ui
