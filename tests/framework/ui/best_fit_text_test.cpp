// Best-fit text with a real font: one DejaVu Sans file made into a group of three fonts whose own
// sizes are 20, 40 and 80. DejaVu Sans (2048 units per em): a line is 2384 units high; "Hello" is
// 5191 units wide, "Hello world" 11481, "OK" 2955.
#include "engine/ui/layout.hpp"
#include "framework/ui/text/FontGroup.hpp"
#include "framework/ui/text/TextElement.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

#include <gtest/gtest.h>

namespace Quorvale::Ui {
namespace {

using engine::SceneObject;
using engine::ui::Font;
using engine::ui::RectTransform;

constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

float Px(int units, int size) { return static_cast<float>(units) * static_cast<float>(size) / 2048.0f; }

class BestFitTextTest : public engine::ui::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas("Canvas");
        group = KilnScriptableObject::CreateInstance<FontGroup>();
        for (int size : {20, 40, 80}) group->fontsBySize.push_back(Font::Load(kDejaVuSans, size, "dejavu" + std::to_string(size)));
    }

    // An element authored with the 40 font at the given size, created (and so fitted) with its
    // text already set, as a scene file would make it.
    TextElement* MakeElement(const std::string& text, sys::Vector2 size, int minSize, int maxSize, int authoredSize,
                             bool withGroup = true) {
        SceneObject* o = SceneObject::Create("Label");
        o->SetActive(false);
        o->transform().SetParent(&canvas->transform(), false);
        o->AddComponent<RectTransform>()->SetSizeDelta(size);
        auto* element = o->AddComponent<TextElement>();
        element->SetFont(group->fontsBySize[1]);
        element->SetFontSize(authoredSize);
        element->SetResizeTextMinSize(minSize);
        element->SetResizeTextMaxSize(maxSize);
        element->engine::ui::Text::SetText(text);
        if (withGroup) element->SetBestFitFontGroup(group);
        o->SetActive(true);
        return element;
    }

    engine::ui::Canvas* canvas = nullptr;
    std::shared_ptr<FontGroup> group;
};

TEST_F(BestFitTextTest, GroupGivesTheSmallestFontAtLeastTheSizeElseTheLargest) {
    const std::pair<int, const char*> cases[] = {
        {10, "dejavu20"}, {20, "dejavu20"}, {21, "dejavu40"}, {40, "dejavu40"},
        {50, "dejavu80"}, {80, "dejavu80"}, {100, "dejavu80"}, {-5, "dejavu20"},
    };
    for (const auto& [size, expected] : cases) EXPECT_EQ(group->GetBestFontForSize(size)->name(), expected) << size;
    EXPECT_EQ(group->smallestFont()->name(), "dejavu20");
    EXPECT_EQ(group->largestFont()->name(), "dejavu80");
    int count = 0;
    for (const auto& font : group->fonts()) count += font != nullptr;
    EXPECT_EQ(count, 3);

    auto empty = KilnScriptableObject::CreateInstance<FontGroup>();
    EXPECT_EQ(empty->GetBestFontForSize(10), nullptr);
    EXPECT_EQ(empty->largestFont(), nullptr);
}

TEST_F(BestFitTextTest, ChoosesTheFontAndTheLargestSizeThatFits) {
    struct Case {
        const char* name;
        std::string text;
        sys::Vector2 rect;
        int minSize, maxSize, authoredSize;
        const char* font;
        int size;
    };
    const Case cases[] = {
        // Fits at every font's own size: the largest font; 85 is the last size one line fits 100 high.
        {"fits every font", "OK", {200, 100}, 10, 120, 30, "dejavu80", 85},
        // Fits at 20 and 40, not at 80 (too wide, and its wrapped lines too high): the 80 font; at 51
        // one line is 59.4 high, at 52 60.5.
        {"the first font that does not fit", "Hello", {150, 60}, 10, 100, 30, "dejavu80", 51},
        // Two lines are too high for 30 even at 20; one line is 95.3 wide at 17 and 100.9 at 18.
        {"the smallest font already too large", "Hello world", {100, 30}, 10, 40, 30, "dejavu20", 17},
        {"the range's maximum caps the size", "OK", {200, 100}, 10, 60, 30, "dejavu80", 60},
        // A line at the minimum 10 is 11.6 high: nothing fits, one below the minimum.
        {"too long even at the minimum", "Hello world", {20, 10}, 10, 40, 30, "dejavu20", 9},
        // With minimum 1 that is 0: the group's font for the previous size, which stays.
        {"nothing fits down to size 1", "Hello world", {20, 1}, 1, 40, 30, "dejavu40", 30},
        {"nothing fits down to size 1, small previous size", "Hello world", {20, 1}, 1, 40, 12, "dejavu20", 12},
        // Before layout only the font follows the current size.
        {"zero width", "Hello world", {0, 50}, 10, 40, 30, "dejavu40", 30},
        {"zero height", "Hello world", {200, 0}, 10, 40, 75, "dejavu80", 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextElement* element = MakeElement(c.text, c.rect, c.minSize, c.maxSize, c.authoredSize);
        EXPECT_EQ(element->font(), c.font);
        EXPECT_EQ(element->fontSize(), c.size);
        EXPECT_EQ(element->text(), c.text);
        EXPECT_EQ(element->initialFontSize(), c.authoredSize);
        EXPECT_EQ(element->initialFont(), group->fontsBySize[1]);
    }
}

TEST_F(BestFitTextTest, RefitsOnANewTextOnlyAndOnARectangleResize) {
    TextElement* element = MakeElement("OK", {200, 100}, 10, 120, 30);
    ASSERT_EQ(element->fontSize(), 85);

    // Any writer of the widget's text goes through the element (the text populators do).
    engine::ui::Text* widget = element;
    widget->SetText("Hello world");
    // Fits at 20 and (on two lines) at 40, not at 80: the 80 font. Two lines fit 100 high up to 42
    // (97.8; 43 is 100.1).
    EXPECT_EQ(element->font(), "dejavu80");
    EXPECT_EQ(element->fontSize(), 42);

    // An equal text does not refit: a size put on by hand stays.
    element->SetFontSize(99);
    widget->SetText("Hello world");
    EXPECT_EQ(element->fontSize(), 99);

    // Moving the rectangle keeps its size: no refit either.
    element->rectTransform()->SetAnchoredPosition({10, 10});
    EXPECT_EQ(element->fontSize(), 99);

    // Halving the width refits: at 40 "Hello" (101.4) no longer fits a line; two lines fit up to 36,
    // where "world" is 99.1 wide (101.9 at 37).
    element->rectTransform()->SetSizeDelta({100, 100});
    EXPECT_EQ(element->font(), "dejavu40");
    EXPECT_EQ(element->fontSize(), 36);
    // So does a parent's resize that changes the element's size.
    element->rectTransform()->SetAnchorMin({0, 0});
    element->rectTransform()->SetAnchorMax({1, 1});
    element->rectTransform()->SetSizeDelta({0, 0});
    SceneObject* parent = SceneObject::Create("Box");
    auto* box = parent->AddComponent<RectTransform>();
    box->SetSizeDelta({100, 30});
    element->transform().SetParent(&parent->transform(), false);
    box->SetSizeDelta({200, 30});
    EXPECT_EQ(element->fontSize(), 25);  // one line 30 high: Px(2384, 25) = 29.1, at 26 30.3
}

TEST_F(BestFitTextTest, WithoutAGroupItIsAPlainText) {
    TextElement* element = MakeElement("Hello world", {20, 10}, 10, 40, 30, /*withGroup=*/false);
    element->SetText("A much longer text than fits");
    EXPECT_EQ(element->font(), "dejavu40");
    EXPECT_EQ(element->fontSize(), 30);
    EXPECT_EQ(element->text(), "A much longer text than fits");
}

TEST_F(BestFitTextTest, LayoutSizesUseTheAuthoredFontAndSize) {
    TextElement* element = MakeElement("Hello world", {100, 30}, 10, 40, 30);
    ASSERT_EQ(element->fontSize(), 17);
    EXPECT_NEAR(element->preferredWidth(), Px(11481, 30), 1e-3f);
    // Wrapped at the rectangle's 100 px: "Hello " / "world" at 30.
    EXPECT_NEAR(element->preferredHeight(), 2 * Px(2384, 30), 1e-3f);
    // The query leaves the fitted font and size on.
    EXPECT_EQ(element->fontSize(), 17);
    EXPECT_EQ(element->font(), "dejavu20");
    // A new text is measured anew (layout groups ask every frame, so the sizes are remembered).
    element->SetText("OK");
    EXPECT_NEAR(element->preferredWidth(), Px(2955, 30), 1e-3f);
    EXPECT_NEAR(element->preferredHeight(), Px(2384, 30), 1e-3f);
    element->SetText("Hello world");

    // A layout group controlling widths sizes the element by the authored size.
    SceneObject* row = SceneObject::Create("Row");
    row->transform().SetParent(&canvas->transform(), false);
    row->AddComponent<RectTransform>()->SetSizeDelta({400, 30});
    element->transform().SetParent(&row->transform(), false);
    auto* layout = row->AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout->childControlWidth = true;
    layout->childForceExpandWidth = false;
    layout->SetLayout();
    EXPECT_NEAR(element->rectTransform()->rect().width, Px(11481, 30), 1e-3f);
}

// Made by code, the element exists before its font is given: the font is captured once there is one.
TEST_F(BestFitTextTest, AFontAssignedAfterCreationIsTheOneLayoutsMeasureWith) {
    for (bool withGroup : {false, true}) {
        SCOPED_TRACE(withGroup ? "with a group" : "without a group");
        SceneObject* o = SceneObject::Create("Label");
        o->transform().SetParent(&canvas->transform(), false);
        o->AddComponent<RectTransform>()->SetSizeDelta({400, 60});
        auto* element = o->AddComponent<TextElement>();
        EXPECT_EQ(element->initialFont(), nullptr);
        element->SetFont(group->fontsBySize[1]);
        element->SetFontSize(30);
        if (withGroup) element->SetBestFitFontGroup(group);
        element->SetText("Hello world");
        EXPECT_EQ(element->initialFont(), group->fontsBySize[1]);
        EXPECT_EQ(element->initialFontSize(), 30);
        EXPECT_NEAR(element->preferredWidth(), Px(11481, 30), 1e-3f);
        EXPECT_NEAR(element->preferredHeight(), Px(2384, 30), 1e-3f);
    }
}

TEST(TextElementCompareToTest, TruncatedDifferences) {
    struct Case {
        sys::Vector2 actual;
        int expected;
    };
    const Case cases[] = {
        {{100.9f, 99.2f}, 0}, {{101.0f, 50.0f}, 1}, {{50.0f, 102.5f}, 1}, {{50.0f, 50.0f}, -1}, {{99.0f, 100.5f}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextElement::CompareTo({100, 100}, c.actual), c.expected) << c.actual.x << "," << c.actual.y;
}

}  // namespace
}  // namespace Quorvale::Ui
