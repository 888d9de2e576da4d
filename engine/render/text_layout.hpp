#pragma once
// Glyph quads of a text laid out exactly as the text generator lays it out: its lines (wrapping,
// truncation, line spacing) placed in the box by the text's alignment, each character at the pen
// position the font's unhinted advances give. Quads are in the box's own space, y up.
#include "engine/lang/maths.hpp"
#include "engine/render/glyph_atlas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/text_generator.hpp"

#include <string_view>
#include <vector>

namespace engine::render {

struct GlyphQuad {
    sys::Rect rect;  // in the box's space, y up
    sys::Rect uv;    // in the atlas, 0..1, y down (xMin/yMin the top left texel)
};

class TextLayout {
public:
    // Appends the quads of the text in the box; false (nothing added) when the generator cannot lay
    // it out (no font, size below 1). `pixelScale` is screen pixels per box unit: glyphs are
    // rasterised at that scale, so text under a scaled canvas stays sharp.
    bool Append(std::string_view text, const ui::TextGenerationSettings& settings, ui::TextAnchor alignment,
                const sys::Rect& box, float pixelScale, GlyphAtlas& atlas, std::vector<GlyphQuad>& out);

    const ui::TextGenerator& generator() const noexcept { return generator_; }

private:
    ui::TextGenerator generator_;
    std::u32string characters_;
};

}  // namespace engine::render
