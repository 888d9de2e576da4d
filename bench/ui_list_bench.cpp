// A frame of a list of 1,000 rows whose part populators copy their cells' values into the rows'
// text widgets (the list populator itself finds nothing changed), against a plain loop copying the
// same values into the same widgets. Then the lists' growth: cloning N rows into a list against a
// plain vector of the same nodes, and one row added to a list of N rows then a frame, against the
// frame alone just before it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "framework/core/execution/KilnAsyncExecution.hpp"
#include "framework/ui/populators/UiCellPopulator.hpp"
#include "framework/ui/populators/UiListPopulator.hpp"
// The stand-in UI manager of the node tests; its fixture-file reader (which names the source
// folder) is not used here.
#ifndef FM_SOURCE_DIR
#define FM_SOURCE_DIR "."
#endif
#include "tests/framework/ui/nodes/ui_host.hpp"
#include "tests/framework/ui/populators/text_part.hpp"

namespace {

using namespace Quorvale::Ui;
constexpr int RowCount = 1000;

// A list node of cells of two texts.
const char* const ListAsset = R"({"mapEntryList":[
    {"key":"Quorvale.Ui.UiDataStorageNodeRawText","value":[{"$id":"name","identifier":"name"},{"$id":"score","identifier":"score"}]},
    {"key":"Quorvale.Ui.UiDataStorageNodeCell","value":[{"$id":"row","identifier":"row","components":[{"$ref":"#name"},{"$ref":"#score"}]}]},
    {"key":"Quorvale.Ui.UiDataStorageNodeList","value":[{"identifier":"rows","element":{"$ref":"#row"}}]}]})";

engine::SceneObject* MakeRect(const std::string& name, engine::SceneObject* parent) {
    auto* object = engine::SceneObject::Create(name);
    if (parent) object->transform().SetParent(&parent->transform(), false);
    object->AddComponent<engine::ui::RectTransform>();
    return object;
}

// The panel: a list node of cells of two texts, bound to rows copied from a template.
struct ListPanel {
    ui_test::TestHost host;
    std::shared_ptr<UiDataStorageAsset> asset;
    engine::HeadlessDriver driver{0.02};
    std::vector<engine::ui::Text*> texts;
    std::vector<std::string> values;

    std::shared_ptr<UiDataStorageNodeList> list;

    explicit ListPanel(int rowCount = RowCount) {
        engine::Runtime::Reset();
        (void)Quorvale::KilnAsyncExecution::OfRoot();
        driver.Step();
        asset = ui_test::ReadAsset(nlohmann::ordered_json::parse(ListAsset));
        asset->Initialise(nullptr, &host);
        list = asset->FindDataStorageNode<UiDataStorageNodeList>("rows");

        auto* canvas = MakeRect("Canvas", nullptr);
        canvas->AddComponent<engine::ui::Canvas>();
        auto* content = MakeRect("Content", canvas);
        auto* row = MakeRect("Template", content);
        auto* cell = row->AddComponent<UiCellPopulator>();
        cell->cellData = asset->FindDataStorageNode<UiDataStorageNodeCell>("row");
        for (const char* part : {"name", "score"}) {
            auto* object = MakeRect(part, row);
            auto* populator = object->AddComponent<populator_test::TextPart>();
            populator->text = engine::Ref<engine::ui::Text>(object->AddComponent<engine::ui::Text>());
            populator->textData = asset->FindDataStorageNode<UiDataStorageNodeRawText>(part);
            cell->cellElementList.emplace_back(populator);
        }
        auto* listPopulator = content->AddComponent<UiListPopulator>();
        listPopulator->listData = list;
        listPopulator->element = engine::Ref<UiPopulator>(cell);
        driver.Step();
        for (int i = 0; i < rowCount; ++i) {
            auto clone = asset->CloneListElement<UiDataStorageNodeCell>(*list, "r" + std::to_string(i), false);
            int k = 0;
            for (const auto& component : clone->components) {
                auto text = std::dynamic_pointer_cast<UiDataStorageNodeRawText>(std::shared_ptr<UiDataStorageNode>(component));
                text->text.SetValue(k++ == 0 ? "Row number " + std::to_string(i) : std::to_string(i * 37) + " coins");
            }
        }
        driver.Step();
        driver.Step();
        for (const auto& child : content->children()) {
            if (!child->activeSelf()) continue;
            for (auto* text : child->GetComponentsInChildren<engine::ui::Text>()) {
                texts.push_back(text);
                values.push_back(text->text());
            }
        }
    }
    ~ListPanel() {
        asset->Shutdown();
        engine::Runtime::Reset();
    }
};

void BM_UiListFrame_Populators(benchmark::State& state) {
    ListPanel panel;
    if (panel.texts.size() != 2u * RowCount) state.SkipWithError("the rows did not start");
    for (auto _ : state) panel.driver.Step();
    state.SetItemsProcessed(state.iterations() * RowCount);
}
BENCHMARK(BM_UiListFrame_Populators)->Unit(benchmark::kMicrosecond);

void BM_UiListFrame_PlainLoop(benchmark::State& state) {
    ListPanel panel;
    for (auto _ : state) {
        for (std::size_t i = 0; i < panel.texts.size(); ++i) panel.texts[i]->SetText(panel.values[i]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * RowCount);
}
BENCHMARK(BM_UiListFrame_PlainLoop)->Unit(benchmark::kMicrosecond);

// The plain loop reading each value from its node's slot, as the populators do: what is left
// between this and the populators' frame is the frame's dispatch.
void BM_UiListFrame_PlainLoopFromSlots(benchmark::State& state) {
    ListPanel panel;
    std::vector<const UiDataStorageNode::StringValue*> slots;
    for (auto* text : panel.texts) slots.push_back(&text->GetComponent<populator_test::TextPart>()->textData->text);
    for (auto _ : state) {
        for (std::size_t i = 0; i < panel.texts.size(); ++i) {
            const auto* slot = slots[i];
            panel.texts[i]->SetText(slot->Assigned() ? slot->Value() : panel.values[i]);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * RowCount);
}
BENCHMARK(BM_UiListFrame_PlainLoopFromSlots)->Unit(benchmark::kMicrosecond);

// Cloning N rows (a cell and its two texts each) into an empty list, against a plain vector
// getting the same number of new nodes.
void BM_UiListClone(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto asset = ui_test::ReadAsset(nlohmann::ordered_json::parse(ListAsset));
        ui_test::TestHost host;
        asset->Initialise(nullptr, &host);
        auto list = asset->FindDataStorageNode<UiDataStorageNodeList>("rows");
        state.ResumeTiming();
        for (int i = 0; i < rows; ++i) asset->CloneListElement<UiDataStorageNodeCell>(*list, "r" + std::to_string(i), false);
        state.PauseTiming();
        asset->Shutdown();
        asset->Unload();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_UiListClone)->Arg(500)->Arg(5000)->Arg(15000)->Unit(benchmark::kMillisecond);

void BM_UiListClone_PlainVector(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<std::shared_ptr<UiDataStorageNode>> nodes;
        for (int i = 0; i < rows; ++i) {
            auto cell = std::make_shared<UiDataStorageNodeCell>();
            cell->customIdentifier = "r" + std::to_string(i);
            nodes.push_back(cell);
            for (const char* part : {"name", "score"}) {
                auto text = std::make_shared<UiDataStorageNodeRawText>();
                text->identifier = part;
                text->customIdentifier = cell->customIdentifier;
                nodes.push_back(text);
            }
        }
        benchmark::DoNotOptimize(nodes.data());
        state.PauseTiming();
        nodes.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_UiListClone_PlainVector)->Arg(500)->Arg(5000)->Arg(15000)->Unit(benchmark::kMillisecond);

// One row cloned into a list of N rows, then a frame (its widget made and started); the row is
// taken away again outside the timing. The counters time, on the same list in the same state, a
// frame without the row just before: "frame_us" on its own and "row_us", what the row added to it
// (medians over the iterations).
void BM_UiListAddRow(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    ListPanel panel(static_cast<int>(state.range(0)));
    std::vector<double> frames;
    std::vector<double> rows;
    for (auto _ : state) {
        const auto start = Clock::now();
        panel.driver.Step();
        const auto alone = Clock::now();
        auto clone = panel.asset->CloneListElement<UiDataStorageNodeCell>(*panel.list, "extra", false);
        panel.driver.Step();
        const auto withRow = Clock::now();
        panel.asset->RemoveListElement(*panel.list, clone);
        panel.driver.Step();
        const double frame = std::chrono::duration<double>(alone - start).count();
        const double total = std::chrono::duration<double>(withRow - alone).count();
        frames.push_back(frame);
        rows.push_back(total - frame);
        state.SetIterationTime(total);
    }
    // Medians: a frame of thousands of rows moves by more than one row costs.
    const auto median = [](std::vector<double>& values) {
        std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
        return values[values.size() / 2] * 1e6;
    };
    state.counters["frame_us"] = median(frames);
    state.counters["row_us"] = median(rows);
}
BENCHMARK(BM_UiListAddRow)->Arg(500)->Arg(15000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The frame alone over the same list.
void BM_UiListAddRow_FrameOnly(benchmark::State& state) {
    ListPanel panel(static_cast<int>(state.range(0)));
    for (auto _ : state) panel.driver.Step();
}
BENCHMARK(BM_UiListAddRow_FrameOnly)->Arg(500)->Arg(15000)->Unit(benchmark::kMicrosecond);

}  // namespace
