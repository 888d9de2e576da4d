// A frame of a panel with 1,000 bound nodes: game code writes one value into each node's slot and
// the bindings read every slot back (Assigned, then Value), against a plain loop copying the same
// values from the sources to the widgets' fields.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ui/nodes/UiInteractionNodes.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"
#include "framework/ui/nodes/UiValueNodes.hpp"

namespace {

using namespace Quorvale::Ui;
constexpr int NodeCount = 1000;

// What a frame writes: a short text, a float, a whole number and a flag, one kind per node in turn.
struct Sources {
    std::vector<std::string> texts;
    std::vector<float> floats;
    std::vector<int> ints;
    std::vector<char> flags;
    Sources() {
        for (int i = 0; i < NodeCount; ++i) {
            texts.push_back(std::to_string(i * 37) + " coins");
            floats.push_back(static_cast<float>(i) * 0.5f);
            ints.push_back(i);
            flags.push_back(static_cast<char>(i % 2));
        }
    }
};

// The widgets' own fields the bindings write.
struct Widgets {
    std::vector<std::string> texts = std::vector<std::string>(NodeCount);
    std::vector<float> floats = std::vector<float>(NodeCount);
    std::vector<int> ints = std::vector<int>(NodeCount);
    std::vector<char> flags = std::vector<char>(NodeCount);
};

void BM_UiPanelFrame_ThroughSlots(benchmark::State& state) {
    Sources sources;
    Widgets widgets;
    std::vector<std::shared_ptr<UiDataStorageNodeRawText>> texts;
    std::vector<std::shared_ptr<UiDataStorageNodeSlider>> sliders;
    std::vector<std::shared_ptr<UiDataStorageNodeCanvas>> canvases;
    std::vector<std::shared_ptr<UiDataStorageNodeToggle>> toggles;
    for (int i = 0; i < NodeCount; ++i) {
        switch (i % 4) {
            case 0: texts.push_back(Quorvale::KilnScriptableObject::CreateInstance<UiDataStorageNodeRawText>()); break;
            case 1: sliders.push_back(Quorvale::KilnScriptableObject::CreateInstance<UiDataStorageNodeSlider>()); break;
            case 2: canvases.push_back(Quorvale::KilnScriptableObject::CreateInstance<UiDataStorageNodeCanvas>()); break;
            default: toggles.push_back(Quorvale::KilnScriptableObject::CreateInstance<UiDataStorageNodeToggle>()); break;
        }
    }
    for (auto _ : state) {
        // Game code writes.
        for (std::size_t i = 0; i < texts.size(); ++i) texts[i]->text.SetValue(sources.texts[i * 4]);
        for (std::size_t i = 0; i < sliders.size(); ++i) sliders[i]->value.SetValue(sources.floats[i * 4 + 1]);
        for (std::size_t i = 0; i < canvases.size(); ++i) canvases[i]->sortOrder.SetValue(sources.ints[i * 4 + 2]);
        for (std::size_t i = 0; i < toggles.size(); ++i) toggles[i]->ticked.SetValue(sources.flags[i * 4 + 3] != 0);
        // The bindings read.
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (texts[i]->text.Assigned()) widgets.texts[i * 4] = texts[i]->text.Value();
        }
        for (std::size_t i = 0; i < sliders.size(); ++i) {
            if (sliders[i]->value.Assigned()) widgets.floats[i * 4 + 1] = sliders[i]->value.Value();
        }
        for (std::size_t i = 0; i < canvases.size(); ++i) {
            if (canvases[i]->sortOrder.Assigned()) widgets.ints[i * 4 + 2] = canvases[i]->sortOrder.Value();
        }
        for (std::size_t i = 0; i < toggles.size(); ++i) {
            if (toggles[i]->ticked.Assigned()) widgets.flags[i * 4 + 3] = toggles[i]->ticked.Value() ? 1 : 0;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * NodeCount);
}
BENCHMARK(BM_UiPanelFrame_ThroughSlots);

void BM_UiPanelFrame_PlainCopy(benchmark::State& state) {
    Sources sources;
    Widgets widgets;
    for (auto _ : state) {
        for (int i = 0; i < NodeCount; i += 4) widgets.texts[i] = sources.texts[i];
        for (int i = 1; i < NodeCount; i += 4) widgets.floats[i] = sources.floats[i];
        for (int i = 2; i < NodeCount; i += 4) widgets.ints[i] = sources.ints[i];
        for (int i = 3; i < NodeCount; i += 4) widgets.flags[i] = sources.flags[i];
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * NodeCount);
}
BENCHMARK(BM_UiPanelFrame_PlainCopy);

}  // namespace
