#pragma once
// Text widgets from text nodes: the node's formatted text and colour, written every frame; the
// text itself only when it differs from what the widget shows.
#include <memory>
#include <string>

#include "engine/core/ref.hpp"
#include "engine/lang/enum.hpp"
#include "engine/ui/graphic.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"
#include "framework/ui/populators/UiPopulator.hpp"

namespace Quorvale::Ui {

class UiTextPopulatorCommon : public UiPopulator {
public:
    engine::Ref<engine::ui::Text> text;
    std::shared_ptr<ColourValue> colourValue;

    // The colour.
    void Refresh() override;
    // Nothing when the widget already shows the text.
    void SetText(const std::string& newText);

protected:
    UiTextPopulatorCommon() = default;
    UiTextPopulatorCommon(const UiTextPopulatorCommon& other) : UiPopulator(other), text(other.text) {}
};

template <class TNodeText, class TDataValue, class TElementValue>
class UiTextPopulatorCommonT : public UiTextPopulatorCommon {
public:
    std::shared_ptr<TNodeText> textData;
    std::shared_ptr<TElementValue> textValue;

    UiDataStorageNode* Node() const override { return textData.get(); }
    void Register(std::shared_ptr<UiDataStorageNode> node) override { textData = CastNode<TNodeText>(node); }
    bool Setup() override {
        if (!text || !textData) return false;
        Initialise();
        return true;
    }
    // The element values over the node's text and colour, the widget's own as defaults.
    virtual void Initialise() {
        textValue = std::make_shared<TElementValue>(SlotOf<TNodeText, UiDataStorageNodeTextCommonT<TDataValue>, TDataValue>(
                                                        textData, &TNodeText::text),
                                                    text->text());
        colourValue = std::make_shared<ColourValue>(SlotOf(textData, &UiDataStorageNodeTextCommon::colour), text->color());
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

// Upper and lower case of a UTF-8 text: ASCII, Latin-1, Greek and Cyrillic letters; others stay.
std::string ToUpperText(const std::string& text);
std::string ToLowerText(const std::string& text);

}  // namespace Quorvale::Ui

SYS_ENUM(Quorvale::Ui::UiTextPopulator::DisplayMode, "Quorvale.Ui.UiTextPopulator+DisplayMode", AsIs, UpperCase, LowerCase)
