#pragma once
// Lays text out in a box with a font's real metrics: lines break at '\n' and, when wrapping, before
// the word that would cross the box's width (a word wider than the box breaks between
// characters); lines stand one line height apart from the top. With vertical truncation only the
// lines that end inside the box's height are visible. Nothing is drawn: the result is the lines,
// their widths and how many characters are visible.
#include "engine/lang/enum.hpp"
#include "engine/lang/maths.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Object;
}

namespace engine::ui {

class Font;

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

struct TextGenerationSettings {
    std::shared_ptr<Font> font;
    int fontSize = 14;
    float lineSpacing = 1.0f;
    // The box: width and height in pixels.
    sys::Vector2 generationExtents{0.0f, 0.0f};
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
};

struct UILineInfo {
    int startCharIdx = 0;  // in characters (code points), not bytes
    int characterCount = 0;
    float width = 0.0f;    // without the spaces a wrap left at its end
    float topY = 0.0f;     // distance from the box's top, down
    float height = 0.0f;
};

class TextGenerator {
public:
    // Lays the text out; false (and nothing laid out) without a font or with a size below 1.
    bool Populate(std::string_view text, const TextGenerationSettings& settings);
    // The same, logging why the layout failed as an error of the context object.
    bool PopulateWithErrors(std::string_view text, const TextGenerationSettings& settings, const Object* context);

    // Of the last layout.
    int characterCount() const noexcept { return characterCount_; }
    int characterCountVisible() const noexcept { return characterCountVisible_; }
    int lineCount() const noexcept { return static_cast<int>(lines_.size()); }
    const std::vector<UILineInfo>& lines() const noexcept { return lines_; }
    // The widest visible line and the height of the visible lines.
    sys::Vector2 size() const noexcept { return size_; }

    // Width of the widest line without wrapping, and the height of all lines wrapped at the
    // settings' width (0 without a font).
    float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
    float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);

private:
    int characterCount_ = 0;
    int characterCountVisible_ = 0;
    std::vector<UILineInfo> lines_;
    sys::Vector2 size_{0.0f, 0.0f};
    std::u32string characters_;
};

// Code points of UTF-8 text; a byte that starts no valid sequence is one U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine::ui

SYS_ENUM(engine::ui::HorizontalWrapMode, "Engine.HorizontalWrapMode", Wrap, Overflow)
SYS_ENUM(engine::ui::VerticalWrapMode, "Engine.VerticalWrapMode", Truncate, Overflow)
