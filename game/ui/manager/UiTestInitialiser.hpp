#pragma once
// The scene initialiser of the UI test scene: it opens the popup-menu panel and fills each of its
// lists with ten copies of the list's template, to look at a full panel.
#include <memory>

#include "framework/core/managers/SceneInitialiser.hpp"
#include "framework/ui/UiManager.hpp"

class UiTestInitialiser : public engine::ComponentT<UiTestInitialiser, Quorvale::SceneInitialiser> {
public:
    static constexpr const char* PanelName = "uiscene_popup_menu";
    static constexpr int ListCopies = 10;

    UiTestInitialiser() = default;
    UiTestInitialiser(const UiTestInitialiser& other) : ComponentT(other) {}

    Quorvale::Ui::UiManager* UiManager = nullptr;
    // The opened panel, once loaded.
    std::shared_ptr<Quorvale::Ui::UiManager::Panel> Panel() const noexcept { return panel_; }

protected:
    void OnInitialise() override;
    void OnLoadSceneAssets(const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) override;

private:
    std::shared_ptr<Quorvale::Ui::UiManager::Panel> panel_;
};
