/*
 * Decodes UTF-8 into code points and breaks them into lines in one left-to-right pass. Populate
 * does the layout and leaves the result in the generator's fields; the logging variant and the two
 * preferred-size queries wrap it. Each of those calls therefore replaces the previous layout, so
 * read its results first.
 */
#include "engine/ui/text_generator.hpp"

#include "engine/core/services/log.hpp"
#include "engine/ui/font.hpp"

#include <algorithm>

namespace engine::ui {

namespace {

// Rounding slack: a text measured exactly as wide or as high as its box fits.
constexpr float kSlack = 0.001f;

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length, and 0 marks a byte that can't start a
        // sequence. For C3 A9, C3 gives length 2 and cp 3, then A9 adds its low six bits: 3 * 64 +
        // 41 = 233, U+00E9.
        int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t cp = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((c >> 6) != 0x2) valid = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            // Steps over one byte only, so C3 41 gives U+FFFD and then a normal A.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

bool TextGenerator::PopulateWithErrors(std::string_view text, const TextGenerationSettings& settings,
                                       const Object* context) {
    if (Populate(text, settings)) return true;
    if (!settings.font)
        Debug::LogError("Text could not be laid out: the font is not set", context);
    else
        Debug::LogError("Text could not be laid out: font size " + std::to_string(settings.fontSize) +
                            " is below 1",
                        context);
    return false;
}

bool TextGenerator::Populate(std::string_view text, const TextGenerationSettings& settings) {
    // Cleared before the checks, so a failed call leaves no lines of the layout before it.
    lines_.clear();
    characterCount_ = 0;
    characterCountVisible_ = 0;
    size_ = {0.0f, 0.0f};
    if (!settings.font || settings.fontSize < 1) return false;
    const Font& font = *settings.font;
    const int fontSize = settings.fontSize;
    characters_ = DecodeUtf8(text);
    const std::u32string& chars = characters_;
    const int count = static_cast<int>(chars.size());
    characterCount_ = count;

    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    const float maxWidth = settings.generationExtents.x + kSlack;
    const float lineHeight = font.LineHeight(fontSize) * settings.lineSpacing;

    auto addLine = [&](int start, int end, float width) {
        UILineInfo line;
        line.startCharIdx = start;
        line.characterCount = end - start;
        line.width = width;
        line.topY = static_cast<float>(lines_.size()) * lineHeight;
        line.height = lineHeight;
        lines_.push_back(line);
    };

    int lineStart = 0;
    float x = 0.0f;            // pen position on the line
    float contentWidth = 0.0f;  // up to the end of the line's last non-space character
    int breakAt = -1;           // first character after the last space of the line
    float widthBeforeBreak = 0.0f;
    // Runs one step past the last character so that the end closes the last line too. Empty text
    // thus gives one empty line, and so does the end after a final line break.
    for (int i = 0; i <= count; ++i) {
        if (i == count || chars[static_cast<std::size_t>(i)] == U'\n') {
            // The line break belongs to the line it ends.
            addLine(lineStart, i == count ? i : i + 1, contentWidth);
            lineStart = i + 1;
            x = contentWidth = 0.0f;
            breakAt = -1;
            continue;
        }
        char32_t c = chars[static_cast<std::size_t>(i)];
        float advance = font.Advance(c, fontSize);
        // Spaces move the pen but neither widen the content nor start a new line, so they may run
        // past the box's edge.
        if (c == U' ' || c == U'\t') {
            breakAt = i + 1;
            widthBeforeBreak = contentWidth;
            x += advance;
            continue;
        }
        // The test against lineStart keeps at least one character on a line, even in a box
        // narrower than that character.
        if (wrap && i > lineStart && x + advance > maxWidth) {
            // With characters 10 wide and a box of 50, "aaa bbb" crosses at the second b: the
            // first line takes four characters with width 30, and the pen restarts at 10, the
            // width of the b moved down.
            if (breakAt > lineStart) {
                addLine(lineStart, breakAt, widthBeforeBreak);
                lineStart = breakAt;
                x = 0.0f;
                for (int k = breakAt; k < i; ++k) x += font.Advance(chars[static_cast<std::size_t>(k)], fontSize);
            } else {
                addLine(lineStart, i, contentWidth);
                lineStart = i;
                x = 0.0f;
            }
            contentWidth = x;
            breakAt = -1;
        }
        x += advance;
        contentWidth = x;
    }

    const bool truncate = settings.verticalOverflow == VerticalWrapMode::Truncate;
    const float maxHeight = settings.generationExtents.y + kSlack;
    for (const UILineInfo& line : lines_) {
        if (truncate && line.topY + line.height > maxHeight) break;
        characterCountVisible_ += line.characterCount;
        size_.x = std::max(size_.x, line.width);
        size_.y = line.topY + line.height;
    }
    return true;
}

float TextGenerator::GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings) {
    TextGenerationSettings unwrapped = settings;
    // Vertical overflow is needed too, as size_ leaves out lines that truncation hides.
    unwrapped.horizontalOverflow = HorizontalWrapMode::Overflow;
    unwrapped.verticalOverflow = VerticalWrapMode::Overflow;
    if (!Populate(text, unwrapped)) return 0.0f;
    return size_.x;
}

float TextGenerator::GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings) {
    TextGenerationSettings tall = settings;
    tall.verticalOverflow = VerticalWrapMode::Overflow;
    if (!Populate(text, tall)) return 0.0f;
    return size_.y;
}

}  // namespace engine::ui
