#pragma once
// Two small questions of the map: the account migration prompt (the social account belongs to
// another player: carry on as that player, or stop) and the yes/no popup that quits the game or
// gives up a real-world prize.
#include <functional>
#include <memory>

#include "framework/ui/UiManager.hpp"
#include "game/hud/MapHud.hpp"

namespace Fennmoor {

class UiDataPanelFacebookMigration;
class UiDataPanelQuitGame;

class MapManager::MapHud::FacebookMigration : public MapManager::MapHud::Panel {
public:
    using Panel::Panel;
    using Panel::Setup;
    void Setup(MapHud* owner, std::function<void()> action);
    void Refresh() override {}
    // Stop cancels the migration; the chain goes on whichever way the prompt closed.
    void Close() override;
    void OpenStore(Section section) override;
    bool HasStoreRoute() const override { return false; }
    void CarryOn();
    void GoBack();

    std::shared_ptr<UiDataPanelFacebookMigration> MigrationData;
    bool cancelled = false;
    bool facebookAssociate = false;
    std::function<void()> continueAction;

private:
    bool closed = false;
};

class MapManager::MapHud::PopupQuitGame : public MapManager::MapHud::Panel {
public:
    using Panel::Panel;
    using Panel::Setup;
    void Setup(MapHud* owner, std::function<void()> action, DecisionMode decisionMode);
    void Refresh() override {}
    // Reports nothing.
    void Close() override;
    void OpenStore(Section section) override;
    bool HasStoreRoute() const override { return false; }
    // Yes: quits for QuitGame; for IgnorePrize closes first, then runs the action.
    void Accept();
    bool Closing() const noexcept { return closing; }

    std::shared_ptr<UiDataPanelQuitGame> QuitGamePanelData;
    DecisionMode mode = DecisionMode::QuitGame;

private:
    std::function<void()> yesAction;
    std::unique_ptr<Quorvale::Ui::UiManager::InputBlocker> inputBlocker;
    bool closing = false;
};

}  // namespace Fennmoor
