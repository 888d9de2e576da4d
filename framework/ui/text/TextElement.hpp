#pragma once
// A text widget that picks, from its font group, the font and the largest size in its best-fit
// range at which its whole text fits its rectangle; it refits when its text or its rectangle's
// size changes, never per frame. Layouts size it by the font and size it was authored with.
#include "engine/ui/graphic.hpp"
#include "framework/ui/text/FontGroup.hpp"

#include <memory>
#include <string>

namespace Quorvale::Ui {

class TextElement : public engine::ComponentT<TextElement, engine::ui::Text> {
public:
    using FontPtr = std::shared_ptr<engine::ui::Font>;

    TextElement() = default;
    TextElement(const TextElement&) = default;

    // Null: a plain text widget (apart from its layout sizes).
    const std::shared_ptr<FontGroup>& bestFitFontGroup() const noexcept { return bestFitFontGroup_; }
    void SetBestFitFontGroup(std::shared_ptr<FontGroup> group) { bestFitFontGroup_ = std::move(group); }
    const FontPtr& initialFont() const noexcept { return initialFont_; }
    int initialFontSize() const noexcept { return initialFontSize_; }

    // An equal text changes nothing; a new one is fitted before it is shown.
    void SetText(std::string value) override;

    // While no font is captured yet, captures the current font and size (fitting the current text
    // when there is a group); always true.
    bool EnsureInitialised();

    // 0 when both components of actual - extents truncate to zero, 1 when either is positive,
    // else -1.
    static int CompareTo(const sys::Vector2& extents, const sys::Vector2& actualSize);
    // Puts the font and size on the widget and gives its generation settings for the extents.
    engine::ui::TextGenerationSettings GetGenerationSettings(const FontPtr& font, int fontSize,
                                                             const sys::Vector2& extents);
    using engine::ui::Text::GetGenerationSettings;

    void RefreshBestFit(const std::string& text);
    void RefreshBestFit(engine::ui::TextGenerator& generator, const std::string& text);
    // -1 when the whole text is visible at that font and size (which stay set), else 1.
    int CompareFontToExtents(engine::ui::TextGenerator& generator, const FontPtr& font, int fontSize,
                             const std::string& text, const sys::Vector2& extents);
    // The first font of the group that does not fit at its own size, else the largest.
    FontPtr FindBestFont(engine::ui::TextGenerator& generator, const std::string& text, const sys::Vector2& extents);
    // The largest size in the range that fits, or one below the minimum when none does.
    int FindLargestFontSizeFittingBounds(engine::ui::TextGenerator& generator, const FontPtr& font, int minFontSize,
                                         int maxFontSize, const std::string& text, const sys::Vector2& extents);

    // Measured with the authored font and size.
    float preferredWidth() const override;
    float preferredHeight() const override;

    void OnCreate() override;
    void OnRectTransformDimensionsChange() override;

    static void Describe(sys::TypeBuilder<TextElement>& t);

private:
    // Runs the query with the authored font and size on the widget, then puts the current ones back.
    template <class Query>
    float WithInitialFont(Query query) const;

    std::shared_ptr<FontGroup> bestFitFontGroup_;
    FontPtr initialFont_;
    int initialFontSize_ = 0;
    sys::Vector2 lastSize_{-1.0f, -1.0f};
};

}  // namespace Quorvale::Ui
