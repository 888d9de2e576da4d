// Glyph quads follow the text generator's layout: its line breaks, its truncation and the text's
// alignment, each character at the pen position of the font's advances. No GL needed.
#include "engine/render/text_layout.hpp"
#include "engine/ui/font.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>

namespace engine::render {
namespace {

constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

ui::TextGenerationSettings Settings(const std::shared_ptr<ui::Font>& font, sys::Vector2 box, ui::VerticalWrapMode v) {
    ui::TextGenerationSettings s;
    s.font = font;
    s.fontSize = 20;
    s.generationExtents = box;
    s.verticalOverflow = v;
    return s;
}

// Quads grouped into rows by their baseline band (a row's quads share most of their height).
std::map<int, std::vector<GlyphQuad>> Rows(const std::vector<GlyphQuad>& quads, float lineHeight) {
    std::map<int, std::vector<GlyphQuad>> rows;
    for (const auto& q : quads) rows[static_cast<int>(std::floor(-q.rect.yMax() / lineHeight))].push_back(q);
    return rows;
}

TEST(TextLayoutTest, QuadsFollowTheGeneratorsLinesAndTruncation) {
    auto font = ui::Font::Load(kDejaVuSans, 20);
    GlyphAtlas atlas;
    TextLayout layout;
    const sys::Rect box(0.0f, -200.0f, 110.0f, 200.0f);  // top at y = 0
    std::vector<GlyphQuad> quads;
    // "wide" does not fit after "lane lane" at 110 px: three lines, as the generator breaks them.
    ASSERT_TRUE(layout.Append("lane lane wide road", Settings(font, {110.0f, 200.0f}, ui::VerticalWrapMode::Truncate),
                              ui::TextAnchor::UpperLeft, box, 1.0f, atlas, quads));
    const int lines = layout.generator().lineCount();
    ASSERT_GE(lines, 2);
    EXPECT_EQ(quads.size(), 16u) << "one quad per letter, none for spaces";
    const float lineHeight = font->LineHeight(20);
    auto rows = Rows(quads, lineHeight);
    EXPECT_EQ(static_cast<int>(rows.size()), lines);
    // Each row starts at the left edge (plus the first letter's bearing) and its pen runs along the
    // advances: the row's last quad ends no further than the generator's line width.
    int row = 0;
    for (const auto& [band, q] : rows) {
        SCOPED_TRACE(row);
        const ui::UILineInfo& line = layout.generator().lines()[static_cast<std::size_t>(row++)];
        EXPECT_NEAR(q.front().rect.xMin(), 0.0f, 3.0f);
        EXPECT_LE(q.back().rect.xMax(), line.width + 1.0f);
        EXPECT_LE(q.back().rect.xMax(), box.width + 0.5f);
    }

    // A box one line high truncates: only the first line's letters.
    quads.clear();
    const sys::Rect shortBox(0.0f, -lineHeight, 110.0f, lineHeight);
    ASSERT_TRUE(layout.Append("lane lane wide road",
                              Settings(font, {110.0f, lineHeight}, ui::VerticalWrapMode::Truncate),
                              ui::TextAnchor::UpperLeft, shortBox, 1.0f, atlas, quads));
    EXPECT_EQ(static_cast<int>(quads.size()), layout.generator().lines()[0].characterCount - 2)
        << "the first line's letters without its two spaces";
}

struct AlignCase {
    const char* name;
    ui::TextAnchor anchor;
};
void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }

class TextAlignTest : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextAlignTest, TheTextsAlignmentPlacesTheLinesInTheBox) {
    auto font = ui::Font::Load(kDejaVuSans, 20);
    GlyphAtlas atlas;
    TextLayout layout;
    const sys::Rect box(0.0f, 0.0f, 200.0f, 100.0f);
    std::vector<GlyphQuad> quads;
    ASSERT_TRUE(layout.Append("OK", Settings(font, {200.0f, 100.0f}, ui::VerticalWrapMode::Truncate), GetParam().anchor,
                              box, 1.0f, atlas, quads));
    ASSERT_EQ(quads.size(), 2u);
    const float width = font->Advance(U'O', 20) + font->Advance(U'K', 20);
    const float height = font->LineHeight(20);
    // Left, centre or right; top, middle or bottom: the line's box, of its advances and line height.
    const int a = static_cast<int>(GetParam().anchor);
    const float lineLeft = (box.width - width) * 0.5f * static_cast<float>(a % 3);
    const float lineTop = box.height - (box.height - height) * 0.5f * static_cast<float>(a / 3);
    EXPECT_NEAR(quads[0].rect.xMin(), lineLeft, 3.0f);
    EXPECT_LE(quads[1].rect.xMax(), lineLeft + width + 1.0f);
    EXPECT_LE(std::max(quads[0].rect.yMax(), quads[1].rect.yMax()), lineTop + 0.5f);
    EXPECT_GE(std::min(quads[0].rect.yMin(), quads[1].rect.yMin()), lineTop - height - 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignTest,
                         ::testing::Values(AlignCase{"UpperLeft", ui::TextAnchor::UpperLeft},
                                           AlignCase{"MiddleCenter", ui::TextAnchor::MiddleCenter},
                                           AlignCase{"LowerRight", ui::TextAnchor::LowerRight}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayoutTest, NoFontOrNoSizeLaysNothingOut) {
    GlyphAtlas atlas;
    TextLayout layout;
    std::vector<GlyphQuad> quads;
    ui::TextGenerationSettings none;
    EXPECT_FALSE(layout.Append("OK", none, ui::TextAnchor::UpperLeft, sys::Rect(0, 0, 100, 100), 1.0f, atlas, quads));
    auto settings = Settings(ui::Font::Load(kDejaVuSans, 20), {100.0f, 100.0f}, ui::VerticalWrapMode::Overflow);
    settings.fontSize = 0;
    EXPECT_FALSE(
        layout.Append("OK", settings, ui::TextAnchor::UpperLeft, sys::Rect(0, 0, 100, 100), 1.0f, atlas, quads));
    EXPECT_TRUE(quads.empty());
}

}  // namespace
}  // namespace engine::render
