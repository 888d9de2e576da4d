#pragma once
// The daily challenges panel: a cell a challenge with its vehicle, count, progress and reward and
// a collect button once the target is reached, and a countdown to the next set; open across the
// UTC midnight it renews the challenges and shows the new day's.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/lang/event.hpp"
#include "framework/ui/UiManager.hpp"
#include "game/hud/MapHud.hpp"

namespace Quorvale::Ui {
class UiDataStorageNodeCell;
class UiDataStorageNodeList;
class UiDataStorageNodeTimer;
}  // namespace Quorvale::Ui

namespace Fennmoor {

class IDailyChallengeManager;
class UiDataPanelChallengeMenu;

class MapManager::MapHud::ChallengePanel : public MapManager::MapHud::Panel {
public:
    static constexpr int ColumnCount = 1;

    class ChallengeCell {
    public:
        explicit ChallengeCell(std::string id) : ChallengeId(std::move(id)) {}
        std::string ChallengeId;
        sys::Event<std::string> PressedAction;
        std::shared_ptr<Quorvale::Ui::UiDataStorageNodeCell> cell;
        void CollectButtonPressed() { PressedAction.Raise(ChallengeId); }
    };

    using Panel::Panel;
    ~ChallengePanel() override;
    using Panel::Setup;
    void Setup(MapHud* owner) override;
    // The countdown; at its end the day's challenges are renewed and shown anew.
    void Refresh() override;
    void OpenStore(Section section) override;
    void Close() override;
    void Claim(const std::string& challengeId);

    std::shared_ptr<UiDataPanelChallengeMenu> ChallengePanelData;
    std::map<std::string, std::shared_ptr<ChallengeCell>> challengeCells;
    std::vector<std::shared_ptr<Quorvale::Ui::UiDataStorageNodeList>> rowList;
    std::shared_ptr<Quorvale::Ui::UiDataStorageNodeTimer> timer;

private:
    IDailyChallengeManager* ChallengeManager() const;
    void SetupChallenges();
    void RemoveCells();
    void FillCell(Quorvale::Ui::UiDataStorageNodeCell& cell, const std::string& id, std::shared_ptr<ChallengeCell> collect);
    std::unique_ptr<Quorvale::Ui::UiManager::InputBlocker> inputBlocker;
    bool closing = false;
};

}  // namespace Fennmoor
