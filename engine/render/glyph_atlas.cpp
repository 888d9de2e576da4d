/*
 * Rasterises glyphs on demand and packs them into a CPU image in rows called shelves. Glyph looks
 * in its cache, then loads the face, renders, finds room through Place, copies the coverage and
 * widens the band of rows to upload. When no room is left, the whole atlas is cleared and filled
 * again.
 */
#include "engine/render/glyph_atlas.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

#include "engine/core/services/log.hpp"

namespace engine::render {
namespace {

constexpr int kSolid = 4;    // the full-coverage block's side
constexpr int kPadding = 1;  // empty texels around each glyph so sampling never bleeds

}  // namespace

GlyphAtlas::GlyphAtlas() : pixels_(static_cast<std::size_t>(kSize) * kSize, 0) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) == 0) library_.reset(library, [](FT_Library l) { FT_Done_FreeType(l); });
    Clear();
}

GlyphAtlas::~GlyphAtlas() {
    // Faces belong to the library, so they go first; library_ is released after this body.
    // Unreadable fonts are held as null.
    for (auto& [path, face] : faces_)
        if (face) FT_Done_Face(face);
}

void GlyphAtlas::Clear() {
    std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
    for (int y = 0; y < kSolid; ++y) std::memset(pixels_.data() + static_cast<std::size_t>(y) * kSize, 0xff, kSolid);
    glyphs_.clear();
    shelfX_ = kSolid + kPadding;
    shelfY_ = 0;
    shelfHeight_ = kSolid;
    dirtyTop_ = 0;
    // The whole image counts as changed, so the next upload also wipes the old glyphs from the
    // texture.
    dirtyBottom_ = kSize;
}

FT_FaceRec_* GlyphAtlas::Face(const std::string& fontPath) {
    auto it = faces_.find(fontPath);
    if (it != faces_.end()) return it->second;
    FT_Face face = nullptr;
    if (!library_ || FT_New_Face(library_.get(), fontPath.c_str(), 0, &face) != 0) {
        Debug::LogError("Glyph atlas: font file could not be read: " + fontPath);
        face = nullptr;
    }
    // Failures are stored as null too, so a bad path is opened and logged once.
    faces_.emplace(fontPath, face);
    return face;
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    if (width + kPadding > kSize || height + kPadding > kSize) return false;
    // A full shelf closes and the next starts below its tallest glyph: at shelfX_ 1020 a 10 wide
    // glyph needs 1031 > 1024, so with shelf height 12 shelfY_ grows by 13.
    if (shelfX_ + width + kPadding > kSize) {
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height + kPadding > kSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

// The reference points into a map node, which later insertions leave in place; a Clear, including
// the one below, ends it.
const AtlasGlyph& GlyphAtlas::Glyph(const std::string& fontPath, int pixelSize, char32_t character) {
    auto key = std::make_tuple(fontPath, pixelSize, character);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    FT_Face face = Face(fontPath);
    if (!face || pixelSize < 1) return none_;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0 ||
        FT_Load_Char(face, character, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0)
        return glyphs_.emplace(key, AtlasGlyph{}).first->second;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    AtlasGlyph glyph;
    glyph.left = face->glyph->bitmap_left;
    glyph.top = face->glyph->bitmap_top;
    const int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
    if (width > 0 && height > 0) {
        int x = 0, y = 0;
        if (!Place(width, height, x, y)) {
            // Full: start again; the caller's earlier glyphs of this frame are redrawn next frame.
            Clear();
            // Failing on an empty atlas means that the glyph is too large to fit beside the solid
            // block.
            if (!Place(width, height, x, y)) return none_;
        }
        for (int row = 0; row < height; ++row)
            std::memcpy(pixels_.data() + static_cast<std::size_t>(y + row) * kSize + static_cast<std::size_t>(x),
                        bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch,
                        static_cast<std::size_t>(width));
        glyph.x = x;
        glyph.y = y;
        glyph.width = width;
        glyph.height = height;
        dirtyTop_ = std::min(dirtyTop_, y);
        dirtyBottom_ = std::max(dirtyBottom_, y + height);
    }
    return glyphs_.emplace(key, glyph).first->second;
}

}  // namespace engine::render
