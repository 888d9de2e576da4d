/*
 * Loads font files with FreeType and answers how wide characters and how tall lines are. Load
 * checks the path, opens the face and copies its metrics in design units; the public measures
 * scale those to a pixel size on each call. Advances are looked up once per character and kept,
 * ASCII in an array filled at loading, the rest in a map that grows with use.
 */
#include "engine/ui/font.hpp"

#include "engine/lang/errors.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <filesystem>
#include <map>
#include <mutex>

namespace engine::ui {

namespace {

// One FreeType library for every font, freed with the last of them.
std::shared_ptr<FT_LibraryRec_> SharedLibrary() {
    static std::mutex mutex;
    // Holding it weakly leaves the fonts as owners: the library is closed with the last of them
    // and opened anew for a later font.
    static std::weak_ptr<FT_LibraryRec_> shared;
    std::lock_guard<std::mutex> lock(mutex);
    if (auto library = shared.lock()) return library;
    FT_Library raw = nullptr;
    if (FT_Init_FreeType(&raw) != 0) throw sys::InvalidOperationException("FreeType could not be initialised");
    std::shared_ptr<FT_LibraryRec_> library(raw, [](FT_Library l) { FT_Done_FreeType(l); });
    shared = library;
    return library;
}

std::map<std::string, std::shared_ptr<Font>>& Registry() {
    static std::map<std::string, std::shared_ptr<Font>> fonts;
    return fonts;
}

}  // namespace

Font::~Font() {
    // Runs before the members are destroyed, so library_ still holds the library the face belongs
    // to.
    if (face_) FT_Done_Face(face_);
}

std::shared_ptr<Font> Font::Load(const std::string& path, int fontSize, std::string name) {
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        throw sys::FileNotFoundException("Font file not found: " + path);
    std::shared_ptr<Font> font(new Font());
    font->library_ = SharedLibrary();
    if (FT_New_Face(font->library_.get(), path.c_str(), 0, &font->face_) != 0 || !font->face_ ||
        font->face_->units_per_EM == 0) {
        // A face with 0 units per em is refused too, as Scale divides by that number. The throw
        // destroys font, which frees a face already opened.
        throw sys::IOException("Font file could not be read: " + path);
    }
    FT_Face face = font->face_;
    font->path_ = path;
    font->name_ = name.empty() ? std::filesystem::path(path).stem().string() : std::move(name);
    font->family_ = face->family_name ? face->family_name : "";
    font->fontSize_ = fontSize;
    font->unitsPerEm_ = face->units_per_EM;
    font->height_ = face->height;
    font->ascender_ = face->ascender;
    // FreeType counts depth below the baseline as negative; the sign is turned so that Descent
    // gives a distance.
    font->descender_ = -face->descender;
    // Marks every entry as unread first: AdvanceUnits returns any entry of 0 or more, so the
    // array's initial zeros would be taken as advances.
    for (char32_t c = 0; c < 128; ++c) font->asciiAdvance_[c] = -1;
    for (char32_t c = 0; c < 128; ++c) font->asciiAdvance_[c] = font->AdvanceUnits(c);
    return font;
}

void Font::Register(const std::shared_ptr<Font>& font) {
    if (font) Registry()[font->name()] = font;
}

std::shared_ptr<Font> Font::Find(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

void Font::ClearRegistry() { Registry().clear(); }

bool Font::HasCharacter(char32_t character) const { return FT_Get_Char_Index(face_, character) != 0; }

int Font::AdvanceUnits(char32_t character) const {
    if (character < 128 && asciiAdvance_[character] >= 0) return asciiAdvance_[character];
    if (character >= 128) {
        auto it = advances_.find(character);
        if (it != advances_.end()) return it->second;
    }
    // Glyph 0 is the missing-glyph box.
    FT_UInt glyph = FT_Get_Char_Index(face_, character);
    FT_Fixed advance = 0;
    if (FT_Get_Advance(face_, glyph, FT_LOAD_NO_SCALE, &advance) != 0) advance = 0;
    int units = static_cast<int>(advance);
    if (character >= 128) advances_.emplace(character, units);
    return units;
}

float Font::Advance(char32_t character, int size) const {
    // With 2048 units per em, an advance of 1024 at size 14 gives 1024 * 14 / 2048 = 7 pixels;
    // fractions are kept, not rounded.
    return static_cast<float>(AdvanceUnits(character)) * Scale(size);
}

float Font::LineHeight(int size) const { return static_cast<float>(height_) * Scale(size); }
float Font::Ascent(int size) const { return static_cast<float>(ascender_) * Scale(size); }
float Font::Descent(int size) const { return static_cast<float>(descender_) * Scale(size); }

}  // namespace engine::ui
