/*
 * Pushes text from data nodes into text widgets and 3D text meshes, with a colour for the widgets,
 * and changes letter case in UTF-8 strings. A Refresh takes the current value, lets the node
 * format it and hands over the result; the localised widget applies its display mode in between.
 * The optional values are read without a check, so Setup must have succeeded before the first
 * Refresh. Case mapping decodes one code point at a time, maps it and encodes it again, keeping no
 * state between calls.
 */
#include "framework/ui/populators/UiTextPopulators.hpp"

#include <cstdint>

namespace Quorvale::Ui {

void UiTextPopulatorCommon::Refresh() { text->SetColor(colourValue->Value()); }

void UiTextPopulatorCommon::SetText(const std::string& newText) {
    // An unchanged text is not written again, so the widget does not rebuild its layout.
    if (newText == text->text()) return;
    text->SetText(newText);
}

void UiTextPopulator::Refresh() {
    UiTextPopulatorCommon::Refresh();
    std::string newText = textData->FormatText(textValue->Text());
    // The case is changed after formatting, so whatever the formatting put in is changed too. In
    // an unsupported mode the colour has already been written, but the text stays as it was.
    switch (mode) {
        case DisplayMode::AsIs: break;
        case DisplayMode::UpperCase: newText = ToUpperText(newText); break;
        case DisplayMode::LowerCase: newText = ToLowerText(newText); break;
        default:
            throw sys::InvalidOperationException("Unsupported display mode: " + std::to_string(static_cast<int>(mode)));
    }
    SetText(newText);
}

void UiRawTextPopulator::Refresh() {
    std::string newText = textData->FormatText(textValue->Value());
    UiTextPopulatorCommon::Refresh();
    SetText(newText);
}

bool Ui3dTextPopulator::Setup() {
    if (!textMesh || !textData) return false;
    textValue.emplace(
        SlotOf<UiDataStorageNodeText, UiDataStorageNodeTextCommonT<UiDataStorageNode::LocalisationValue>, UiDataStorageNode::LocalisationValue>(
            textData, &UiDataStorageNodeText::text),
        textMesh->text());
    return true;
}

void Ui3dTextPopulator::Refresh() { textMesh->SetText(textData->FormatText(textValue->Text())); }

// ---- letter case ----

namespace {

// The case partner of a code point, or the code point itself.
char32_t MapCase(char32_t c, bool upper) {
    // The table holds lower-case bounds only; the upper-case ones follow by subtracting the
    // offset, so a..z (0x61..0x7A) gives 0x41..0x5A.
    auto shift = [&](char32_t lowFirst, char32_t lowLast, char32_t offset) -> bool {
        return upper ? (c >= lowFirst && c <= lowLast) : (c >= lowFirst - offset && c <= lowLast - offset);
    };
    struct Range {
        char32_t lowFirst, lowLast, offset;  // lower case = upper case + offset
    };
    // 0x00F7 (÷) and 0x03C2 (final sigma) are in no range and so stay as they are: taking 0x20 off
    // would give × and an unassigned code point.
    static constexpr Range ranges[] = {
        {U'a', U'z', 0x20},           // ASCII
        {0x00E0, 0x00F6, 0x20},       // Latin-1 à..ö
        {0x00F8, 0x00FE, 0x20},       // Latin-1 ø..þ
        {0x03B1, 0x03C1, 0x20},       // Greek α..ρ
        {0x03C3, 0x03CB, 0x20},       // Greek σ..ϋ
        {0x0430, 0x044F, 0x20},       // Cyrillic а..я
        {0x0450, 0x045F, 0x50},       // Cyrillic ѐ..џ
    };
    for (const Range& r : ranges) {
        if (shift(r.lowFirst, r.lowLast, r.offset)) return upper ? c - r.offset : c + r.offset;
    }
    return c;
}

// Decodes one UTF-8 sequence at i; a malformed byte is taken as it is.
char32_t Decode(const std::string& text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // A sequence cut off by the end of the text counts as malformed, which keeps the reads below
    // inside the string.
    if (length == 0 || i + length > text.size()) {
        // Only one byte is stepped over, so the next byte is tried as a lead of its own. The
        // marker cannot clash with a decoded value, since four bytes carry at most 21 bits.
        ++i;
        return 0xFFFFFFFF;
    }
    // The mask strips the length bits from the lead: for é (C3 A9) it leaves 0x03, and the loop
    // then makes (0x03 << 6) | 0x29 = 0xE9.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFFFFFF;
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return c;
}

void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string MapText(const std::string& text, bool upper) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const char32_t c = Decode(text, i);
        if (c == 0xFFFFFFFF) {
            // The raw byte is copied, not encoded: Encode would turn a stray 0xFF into the two
            // bytes C3 BF.
            out += text[start];
        } else {
            Encode(MapCase(c, upper), out);
        }
    }
    return out;
}

}  // namespace

std::string ToUpperText(const std::string& text) { return MapText(text, true); }
std::string ToLowerText(const std::string& text) { return MapText(text, false); }

}  // namespace Quorvale::Ui
