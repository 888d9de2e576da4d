#pragma once
// Glyphs rasterised with FreeType into one single-channel atlas image, kept on the CPU and uploaded
// to a texture as it grows. Pen positions are not taken from here: text is laid out with the font's
// unhinted advances (engine/ui/font.hpp), as the text generator measures it; the atlas only gives
// each glyph's bitmap and its offset from the pen. A block of full coverage at the origin lets
// untextured UI quads share the atlas's draw calls.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace engine::render {

struct AtlasGlyph {
    int x = 0, y = 0;           // top left in the atlas, pixels
    int width = 0, height = 0;  // 0 for a glyph with no ink (a space)
    int left = 0, top = 0;      // bitmap offset from the pen: right, and up from the baseline
};

class GlyphAtlas {
public:
    static constexpr int kSize = 1024;
    // The full-coverage block's texel centre, in pixels.
    static constexpr float kSolidTexel = 1.0f;

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph of the font file at the pixel size, rasterised on first use. A font that cannot be
    // read, or a full atlas, gives a glyph with no ink (logged once per font).
    const AtlasGlyph& Glyph(const std::string& fontPath, int pixelSize, char32_t character);

    // Coverage, kSize x kSize, rows from the top.
    const std::vector<std::uint8_t>& pixels() const noexcept { return pixels_; }
    // Rows changed since the last MarkUploaded (an empty range when none).
    int dirtyTop() const noexcept { return dirtyTop_; }
    int dirtyBottom() const noexcept { return dirtyBottom_; }
    void MarkUploaded() {
        dirtyTop_ = kSize;
        dirtyBottom_ = 0;
    }
    // Drops every glyph (the atlas filled up); the glyphs a frame already took stay valid in the
    // pixels until the next Glyph call.
    void Clear();
    std::size_t glyphCount() const noexcept { return glyphs_.size(); }

private:
    FT_FaceRec_* Face(const std::string& fontPath);
    bool Place(int width, int height, int& x, int& y);

    std::shared_ptr<FT_LibraryRec_> library_;
    std::map<std::string, FT_FaceRec_*> faces_;
    std::map<std::tuple<std::string, int, char32_t>, AtlasGlyph> glyphs_;
    std::vector<std::uint8_t> pixels_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    int dirtyTop_ = 0, dirtyBottom_ = kSize;
    AtlasGlyph none_;
};

}  // namespace engine::render
