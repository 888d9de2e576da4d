/*
 * Turns text into atlas quads in two steps: the generator breaks it into lines, then a pen walks
 * each line, fetching glyphs from the atlas and placing them in the box. Glyphs are rasterised at
 * screen resolution but placed in box units, so two font sizes are in play. The generator and the
 * decoded characters are members that each Append overwrites.
 */
#include "engine/render/text_layout.hpp"

#include <cmath>

#include "engine/ui/font.hpp"

namespace engine::render {

bool TextLayout::Append(std::string_view text, const ui::TextGenerationSettings& settings, ui::TextAnchor alignment,
                        const sys::Rect& box, float pixelScale, GlyphAtlas& atlas, std::vector<GlyphQuad>& out) {
    if (!generator_.Populate(text, settings)) return false;
    const ui::Font& font = *settings.font;
    const int size = settings.fontSize;
    const int anchor = static_cast<int>(alignment);
    const float across[3] = {0.0f, 0.5f, 1.0f};
    // The anchor value splits into a row (/ 3) and a column (% 3), each picking a share of the
    // spare space. Value 5 is row 1, column 2: half the spare height above the text, all the spare
    // width to its left.
    const float vertical = (box.height - generator_.size().y) * across[anchor / 3];
    const float ascent = font.Ascent(size);
    const float scale = pixelScale > 0.0f ? pixelScale : 1.0f;
    const int rasterSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
    // Maps raster pixels back to box units using the rounded size: size 15 at scale 1.5 rasterises
    // at 23, so toBox is 15/23 and not 1/1.5.
    const float toBox = static_cast<float>(size) / static_cast<float>(rasterSize);
    const float texel = 1.0f / static_cast<float>(GlyphAtlas::kSize);
    characters_ = ui::DecodeUtf8(text);
    const int visible = generator_.characterCountVisible();
    for (const ui::UILineInfo& line : generator_.lines()) {
        // Stops at the first line that begins past the visible characters; empty lines do not end
        // the loop.
        if (line.startCharIdx >= visible && line.characterCount > 0) break;
        float pen = box.xMin() + (box.width - line.width) * across[anchor % 3];
        const float baseline = box.yMax() - vertical - line.topY - ascent;
        const int end = std::min(line.startCharIdx + line.characterCount, static_cast<int>(characters_.size()));
        for (int i = line.startCharIdx; i < end; ++i) {
            const char32_t c = characters_[static_cast<std::size_t>(i)];
            if (c == U'\n') continue;
            const AtlasGlyph& g = atlas.Glyph(font.path(), rasterSize, c);
            if (g.width > 0) {
                const float x0 = pen + static_cast<float>(g.left) * toBox;
                const float y1 = baseline + static_cast<float>(g.top) * toBox;
                out.push_back(
                    GlyphQuad{sys::Rect(x0, y1 - static_cast<float>(g.height) * toBox,
                                        static_cast<float>(g.width) * toBox, static_cast<float>(g.height) * toBox),
                              sys::Rect(static_cast<float>(g.x) * texel, static_cast<float>(g.y) * texel,
                                        static_cast<float>(g.width) * texel, static_cast<float>(g.height) * texel)});
            }
            // Advances at the layout size, not the raster size, so the pen agrees with the line
            // widths whatever the scale. Glyphs without pixels still move it.
            pen += font.Advance(c, size);
        }
    }
    return true;
}

}  // namespace engine::render
