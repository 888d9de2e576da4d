#pragma once
// Strips parts of a template widget when a copy of it is created: the listed objects (with their
// whole hierarchies) are destroyed, after the listed cells and selector populators have let go of
// the populators, objects and components about to go.
#include <vector>

#include "engine/core/scene/component.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/lang/types.hpp"

namespace Quorvale::Ui {

class UiCellPopulator;
class UiSelectorPopulator;

class PrefabTrimmer final : public engine::ComponentT<PrefabTrimmer> {
public:
    PrefabTrimmer() = default;
    PrefabTrimmer(const PrefabTrimmer&) = default;

    void OnCreate() override;

    // Scene objects are cut with their hierarchies; other entries (components) are destroyed too.
    std::vector<engine::Ref<engine::Object>> destroyObjectList;
    std::vector<engine::Ref<UiCellPopulator>> cellDereferenceList;
    std::vector<engine::Ref<UiSelectorPopulator>> selectorDereferenceList;

    static void Describe(sys::TypeBuilder<PrefabTrimmer>& t);
};

}  // namespace Quorvale::Ui
