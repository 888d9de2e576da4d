/*
 * Fits text to its rectangle by trial layouts: a font is chosen first, then a binary search picks
 * the size, and each probe puts its font and size on the widget itself. Text and size changes both
 * lead to RefreshBestFit, after EnsureInitialised has captured the font and size that a fit would
 * overwrite. Preferred sizes put that captured pair back for the length of one query, so a fit
 * does not feed into layout.
 */
#include "framework/ui/text/TextElement.hpp"

#include "engine/lang/json.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"

namespace Quorvale::Ui {

using engine::ui::TextGenerator;

void TextElement::SetText(std::string value) {
    if (value == text()) return;
    EnsureInitialised();
    // Fitted with the new value, since text() still gives the old one until the base call below.
    if (bestFitFontGroup_) RefreshBestFit(value);
    Text::SetText(std::move(value));
}

bool TextElement::EnsureInitialised() {
    // Until there is a font to capture: an element made by code gets its font after creation.
    if (!initialFont_) {
        initialFont_ = fontAsset();
        initialFontSize_ = fontSize();
        if (bestFitFontGroup_) RefreshBestFit(text());
    }
    return true;
}

int TextElement::CompareTo(const sys::Vector2& extents, const sys::Vector2& actualSize) {
    // The casts drop fractions, so 100.9 against 100 counts as equal; excess on one axis outweighs
    // room on the other.
    int dx = static_cast<int>(actualSize.x - extents.x);
    int dy = static_cast<int>(actualSize.y - extents.y);
    if (dx == 0 && dy == 0) return 0;
    if (dx > 0 || dy > 0) return 1;
    return -1;
}

engine::ui::TextGenerationSettings TextElement::GetGenerationSettings(const FontPtr& font, int fontSize,
                                                                      const sys::Vector2& extents) {
    SetFont(font);
    SetFontSize(fontSize);
    return Text::GetGenerationSettings(extents);
}

int TextElement::CompareFontToExtents(TextGenerator& generator, const FontPtr& font, int fontSize,
                                      const std::string& text, const sys::Vector2& extents) {
    auto settings = GetGenerationSettings(font, fontSize, extents);
    // A failed layout counts as not fitting, which steers the size search downwards.
    if (!generator.Populate(text, settings)) return 1;
    return generator.characterCountVisible() == generator.characterCount() ? -1 : 1;
}

TextElement::FontPtr TextElement::FindBestFont(TextGenerator& generator, const std::string& text,
                                               const sys::Vector2& extents) {
    for (const FontPtr& font : bestFitFontGroup_->fontsBySize) {
        int size = font ? font->fontSize() : 0;
        // With fonts of 20, 40 and 80 and text that fits at 20 but not at 40, the 40 is taken.
        if (CompareFontToExtents(generator, font, size, text, extents) >= 0) return font;
    }
    return bestFitFontGroup_->largestFont();
}

int TextElement::FindLargestFontSizeFittingBounds(TextGenerator& generator, const FontPtr& font, int minFontSize,
                                                  int maxFontSize, const std::string& text,
                                                  const sys::Vector2& extents) {
    // Relies on smaller sizes fitting whenever a larger one does. From 10 to 40 with 22 the
    // largest fit, the probes are 25, 17, 21, 23 and 22; minFontSize ends at 23, so 22 is
    // returned.
    while (maxFontSize >= minFontSize) {
        int middle = (minFontSize + maxFontSize) / 2;
        if (CompareFontToExtents(generator, font, middle, text, extents) < 0)
            minFontSize = middle + 1;
        else
            maxFontSize = middle - 1;
    }
    return minFontSize - 1;
}

void TextElement::RefreshBestFit(const std::string& text) { RefreshBestFit(cachedTextGenerator(), text); }

void TextElement::RefreshBestFit(TextGenerator& generator, const std::string& text) {
    // An empty group has no font to offer: the widget keeps what it has.
    if (!bestFitFontGroup_ || bestFitFontGroup_->fontsBySize.empty()) return;
    sys::Vector2 extents = GetPixelAdjustedRect().size();
    lastSize_ = extents;
    if (extents.x <= 0.0f || extents.y <= 0.0f) {
        SetFont(bestFitFontGroup_->GetBestFontForSize(fontSize()));
        return;
    }
    // Read before the search, whose probes overwrite the widget's size.
    int previousSize = fontSize();
    FontPtr font = FindBestFont(generator, text, extents);
    int size = FindLargestFontSizeFittingBounds(generator, font, resizeTextMinSize(), resizeTextMaxSize(), text, extents);
    // A minimum of 1 with nothing fitting gives 0; the previous size then returns, with a font
    // picked for it.
    if (size < 1) {
        SetFont(bestFitFontGroup_->GetBestFontForSize(previousSize));
        SetFontSize(previousSize);
        return;
    }
    SetFont(font);
    SetFontSize(size);
    // The last probe may have used another size, so the generator is filled again with the chosen
    // one.
    generator.PopulateWithErrors(text, Text::GetGenerationSettings(extents), this);
}

template <class Query>
float TextElement::WithInitialFont(Query query) const {
    if (!initialFont_) return query();
    auto* self = const_cast<TextElement*>(this);
    FontPtr currentFont = fontAsset();
    std::string currentName = font();
    int currentSize = fontSize();
    self->SetFont(initialFont_);
    self->SetFontSize(initialFontSize_);
    float value = query();
    // Without a font asset, the font is put back by the name saved above.
    if (currentFont)
        self->SetFont(currentFont);
    else
        self->SetFont(currentName);
    self->SetFontSize(currentSize);
    return value;
}

float TextElement::preferredWidth() const {
    return WithInitialFont([this] { return Text::preferredWidth(); });
}

float TextElement::preferredHeight() const {
    return WithInitialFont([this] { return Text::preferredHeight(); });
}

void TextElement::OnCreate() {
    Text::OnCreate();
    EnsureInitialised();
}

void TextElement::OnRectTransformDimensionsChange() {
    Text::OnRectTransformDimensionsChange();
    // Other rectangle changes (a move, anchors that keep the size) need no refit.
    sys::Vector2 size = GetPixelAdjustedRect().size();
    // lastSize_ starts at -1 by -1, so a first size of zero or more gets past this test.
    if (size.x == lastSize_.x && size.y == lastSize_.y) return;
    lastSize_ = size;
    EnsureInitialised();
    if (bestFitFontGroup_) RefreshBestFit(text());
}

void TextElement::Describe(sys::TypeBuilder<TextElement>& t) {
    t.Named("Quorvale.Ui.TextElement", "fw_ui");
    DescribeText(t);
}

}  // namespace Quorvale::Ui
