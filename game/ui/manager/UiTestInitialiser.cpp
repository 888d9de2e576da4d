/*
 * Opens one panel through the acquired UI manager and, when the load reports back, adds ListCopies
 * copies of the template to each list that has one. OnInitialise() must run before
 * OnLoadSceneAssets(), which throws on a null UiManager.
 */
#include "game/ui/manager/UiTestInitialiser.hpp"

#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "game/ui/manager/GameUiManager.hpp"

void UiTestInitialiser::OnInitialise() {
    Quorvale::SceneInitialiser::OnInitialise();
    UiManager = AcquireManager<Fennmoor::GameUiManager>();
}

void UiTestInitialiser::OnLoadSceneAssets(const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) {
    Quorvale::SceneInitialiser::OnLoadSceneAssets(parentHandle);
    if (!UiManager) throw sys::NullReferenceException();
    using Panel = Quorvale::Ui::UiManager::Panel;
    // The callback may run after this object is gone, so it holds a Ref and stops when get() gives
    // null.
    engine::Ref<UiTestInitialiser> self(this);
    auto operation = std::make_shared<Quorvale::DefaultAsynchronousOperation<std::shared_ptr<Panel>>>(
        [self](std::shared_ptr<Panel> panel) {
            auto* owner = self.get();
            if (!owner || !panel || !panel->Data) return;
            owner->panel_ = panel;
            auto asset = panel->Data->UiAsset();
            if (!asset) return;
            for (const auto& list : panel->Data->GetDataStorage<Quorvale::Ui::UiDataStorageNodeList>()) {
                if (!list || !list->element) continue;
                // Copies are made with the template's runtime type, so a derived element isn't
                // reduced to the base node type.
                auto [type, exact] = sys::DynamicTypeOf<Quorvale::Ui::UiDataStorageNode>(*list->element);
                (void)exact;
                if (!type) continue;
                // Plain copies of the template: references inside the element are not remapped.
                for (int copy = 0; copy < ListCopies; ++copy) list->AddNode(asset->AddNode(*type, list->element, ""), false);
            }
        });
    UiManager->Load<Panel>(PanelName, operation, parentHandle, nullptr, false);
}
