#pragma once
// Fonts read with FreeType: glyph advances and line metrics in pixels at any size, from the
// font's design units (no hinting), so the same text measures the same on every machine.
//
// A font has a name (what Text widgets and scene files refer to it by) and a size of its own: the
// size it was made for, which font groups order their fonts by. Fonts are used on the main
// thread only.
#include <memory>
#include <string>
#include <unordered_map>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace engine::ui {

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Reads the font file. A missing file is a FileNotFoundException naming it ("Font file not
    // found: " + path); a file FreeType cannot read is an IOException ("Font file could not be
    // read: " + path). An empty name takes the file's name without folder and extension.
    static std::shared_ptr<Font> Load(const std::string& path, int fontSize = 14, std::string name = {});

    // Fonts by name, for widgets that name their font (scene files): registering replaces a font
    // of the same name; Find gives null for a name never registered.
    static void Register(const std::shared_ptr<Font>& font);
    static std::shared_ptr<Font> Find(const std::string& name);
    static void ClearRegistry();

    const std::string& name() const noexcept { return name_; }
    const std::string& path() const noexcept { return path_; }
    int fontSize() const noexcept { return fontSize_; }
    // The font's family name as stored in the file ("DejaVu Sans").
    const std::string& familyName() const noexcept { return family_; }
    int unitsPerEm() const noexcept { return unitsPerEm_; }

    // Whether the font has a glyph for the character.
    bool HasCharacter(char32_t character) const;
    // How far the pen moves after the character at the size in pixels (the missing-glyph box's
    // advance for a character the font lacks).
    float Advance(char32_t character, int size) const;
    // Distance between the baselines of two lines, above the baseline and below it, in pixels.
    float LineHeight(int size) const;
    float Ascent(int size) const;
    float Descent(int size) const;

private:
    Font() = default;
    int AdvanceUnits(char32_t character) const;
    float Scale(int size) const { return static_cast<float>(size) / static_cast<float>(unitsPerEm_); }

    std::shared_ptr<FT_LibraryRec_> library_;
    FT_FaceRec_* face_ = nullptr;
    std::string name_;
    std::string path_;
    std::string family_;
    int fontSize_ = 14;
    int unitsPerEm_ = 1000;
    int height_ = 0;
    int ascender_ = 0;
    int descender_ = 0;
    // Advances in design units: an array for the printable ASCII range, a map beyond it.
    int asciiAdvance_[128] = {};
    mutable std::unordered_map<char32_t, int> advances_;
};

}  // namespace engine::ui
