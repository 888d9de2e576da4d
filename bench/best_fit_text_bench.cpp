// Best-fit text over 100 labels: each iteration gives every label a new text, so each one refits
// (a layout per font of its group and per step of the size search, plus one at the end). Beside
// it, one plain layout of the same texts at a fixed size, the unit a refit is made of, so the
// ratio is the number of layouts a refit costs. Labels are 300 x 60 with sizes 10..60 and a group
// of DejaVu Sans at 20, 40 and 80.
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/rect_transform.hpp"
#include "framework/ui/text/TextElement.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kLabels = 100;

// Two texts per label, of lengths from a word to a short sentence.
std::vector<std::string> Texts(int variant) {
    static const char* words[] = {"Coins", "Upgrade", "Junction", "Build", "Collect", "Traffic", "Town", "Event"};
    std::vector<std::string> texts;
    for (int i = 0; i < kLabels; ++i) {
        std::string text;
        for (int w = 0; w <= (i + variant) % 6; ++w) text += std::string(w ? " " : "") + words[(i + w + variant) % 8];
        texts.push_back(text + " " + std::to_string(i * 37 + variant));
    }
    return texts;
}

std::shared_ptr<Quorvale::Ui::FontGroup> Group() {
    auto group = Quorvale::KilnScriptableObject::CreateInstance<Quorvale::Ui::FontGroup>();
    for (int size : {20, 40, 80})
        group->fontsBySize.push_back(engine::ui::Font::Load(kDejaVuSans, size, "dejavu" + std::to_string(size)));
    return group;
}

void BM_BestFitText_100Labels(benchmark::State& state) {
    engine::Runtime::Reset();
    auto group = Group();
    std::vector<Quorvale::Ui::TextElement*> labels;
    for (int i = 0; i < kLabels; ++i) {
        engine::SceneObject* o = engine::SceneObject::Create("Label");
        o->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({300, 60});
        auto* label = o->AddComponent<Quorvale::Ui::TextElement>();
        label->SetFont(group->fontsBySize[1]);
        label->SetResizeTextMinSize(10);
        label->SetResizeTextMaxSize(60);
        label->SetBestFitFontGroup(group);
        labels.push_back(label);
    }
    const std::vector<std::string> texts[2] = {Texts(0), Texts(1)};
    int variant = 0;
    for (auto _ : state) {
        variant ^= 1;
        for (int i = 0; i < kLabels; ++i) labels[static_cast<std::size_t>(i)]->SetText(texts[variant][static_cast<std::size_t>(i)]);
        benchmark::ClobberMemory();
    }
    state.counters["per_label"] = benchmark::Counter(kLabels, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
    engine::Runtime::Reset();
}
BENCHMARK(BM_BestFitText_100Labels)->Unit(benchmark::kMicrosecond);

void BM_PlainTextLayout_100Labels(benchmark::State& state) {
    auto font = engine::ui::Font::Load(kDejaVuSans, 40);
    engine::ui::TextGenerator generator;
    engine::ui::TextGenerationSettings settings;
    settings.font = font;
    settings.fontSize = 30;
    settings.generationExtents = {300, 60};
    const std::vector<std::string> texts[2] = {Texts(0), Texts(1)};
    int variant = 0;
    for (auto _ : state) {
        variant ^= 1;
        for (const std::string& text : texts[variant]) {
            generator.Populate(text, settings);
            benchmark::DoNotOptimize(generator.characterCountVisible());
        }
    }
    state.counters["per_label"] = benchmark::Counter(kLabels, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainTextLayout_100Labels)->Unit(benchmark::kMicrosecond);

}  // namespace
