#pragma once
// A small populator for the list tests and benchmarks: copies a raw text node's text into a text
// widget every frame (the widget's own text while the node's slot is unset).
#include <memory>
#include <optional>

#include "engine/ui/graphic.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"
#include "framework/ui/populators/UiPopulator.hpp"

namespace populator_test {

class TextPart final : public engine::ComponentT<TextPart, Quorvale::Ui::UiPopulator> {
public:
    TextPart() = default;
    TextPart(const TextPart& other) : ComponentT(other), textData(other.textData), text(other.text) {}

    Quorvale::Ui::UiDataStorageNode* Node() const override { return textData.get(); }
    void Register(std::shared_ptr<Quorvale::Ui::UiDataStorageNode> node) override {
        textData = CastNode<Quorvale::Ui::UiDataStorageNodeRawText>(node);
    }
    bool Setup() override {
        if (!textData || !text) return false;
        value.emplace(SlotOf(textData, &Quorvale::Ui::UiDataStorageNodeRawText::text), text->text());
        return true;
    }
    void Refresh() override { text->SetText(value->Value()); }

    std::shared_ptr<Quorvale::Ui::UiDataStorageNodeRawText> textData;
    engine::Ref<engine::ui::Text> text;
    std::optional<StringValue> value;
};

}  // namespace populator_test
