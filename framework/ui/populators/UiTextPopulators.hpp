#pragma once
// Text widgets from text nodes: the node's formatted text and colour, written every frame; the
// text itself only when it differs from what the widget shows. A text mesh of a 3D scene gets the
// formatted text every frame.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/scene/ref.hpp"
#include "engine/lang/enum.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/renderer.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"
#include "framework/ui/populators/UiPopulator.hpp"

namespace Quorvale::Ui {

class UiTextPopulatorCommon : public UiPopulator {
public:
    engine::Ref<engine::ui::Text> text;
    std::optional<ColourValue> colourValue;

    // The colour.
    void Refresh() override;
    // Nothing when the widget already shows the text. The widget's setter is virtual, so a
    // best-fit text element refits on a new text.
    void SetText(const std::string& newText);

protected:
    UiTextPopulatorCommon() = default;
    UiTextPopulatorCommon(const UiTextPopulatorCommon& other) : UiPopulator(other), text(other.text) {}
};

template <class TNodeText, class TDataValue, class TElementValue>
class UiTextPopulatorCommonT : public UiTextPopulatorCommon {
public:
    std::shared_ptr<TNodeText> textData;
    std::optional<TElementValue> textValue;

    UiDataStorageNode* Node() const override { return textData.get(); }
    void Register(std::shared_ptr<UiDataStorageNode> node) override { textData = CastNode<TNodeText>(node); }
    bool Setup() override {
        if (!text || !textData) return false;
        Initialise();
        return true;
    }
    // The element values over the node's text and colour, the widget's own as defaults.
    virtual void Initialise() {
        textValue.emplace(SlotOf<TNodeText, UiDataStorageNodeTextCommonT<TDataValue>, TDataValue>(
                                                        textData, &TNodeText::text),
                                                    text->text());
        colourValue.emplace(SlotOf(textData, &UiDataStorageNodeTextCommon::colour), text->color());
    }

protected:
    UiTextPopulatorCommonT() = default;
    UiTextPopulatorCommonT(const UiTextPopulatorCommonT& other) : UiTextPopulatorCommon(other), textData(other.textData) {}
};

// A localised text: the widget's authored text is the key while the node's text is unassigned.
class UiTextPopulator final
    : public engine::ComponentT<UiTextPopulator, UiTextPopulatorCommonT<UiDataStorageNodeText, UiDataStorageNode::LocalisationValue,
                                                                         UiPopulator::LocalisationValue>> {
public:
    enum class DisplayMode { AsIs = 0, UpperCase = 1, LowerCase = 2 };

    DisplayMode mode = DisplayMode::AsIs;

    static void Describe(sys::TypeBuilder<UiTextPopulator>& t);

    // The colour, then the formatted localised text in the display mode; a mode outside the
    // enumeration is an invalid-operation error at each refresh.
    void Refresh() override;
};

class UiRawTextPopulator final
    : public engine::ComponentT<UiRawTextPopulator, UiTextPopulatorCommonT<UiDataStorageNodeRawText, UiDataStorageNode::StringValue,
                                                                            UiPopulator::StringValue>> {
public:
    static void Describe(sys::TypeBuilder<UiRawTextPopulator>& t);
    void Refresh() override;
};

// The localised text of the node on a 3D text mesh, the mesh's authored text being the key while
// the node's text is unassigned.
class Ui3dTextPopulator final : public engine::ComponentT<Ui3dTextPopulator, UiPopulator> {
public:
    std::shared_ptr<UiDataStorageNodeText> textData;
    engine::Ref<engine::ui::TextMesh> textMesh;
    std::optional<UiPopulator::LocalisationValue> textValue;

    UiDataStorageNode* Node() const override { return textData.get(); }
    void Register(std::shared_ptr<UiDataStorageNode> node) override { textData = CastNode<UiDataStorageNodeText>(node); }
    static void Describe(sys::TypeBuilder<Ui3dTextPopulator>& t);
    bool Setup() override;
    void Refresh() override;
};

// Upper and lower case of a UTF-8 text: ASCII, Latin-1, Greek and Cyrillic letters; others stay.
std::string ToUpperText(const std::string& text);
std::string ToLowerText(const std::string& text);

}  // namespace Quorvale::Ui

SYS_ENUM(Quorvale::Ui::UiTextPopulator::DisplayMode, "Quorvale.Ui.UiTextPopulator+DisplayMode", AsIs, UpperCase, LowerCase)
