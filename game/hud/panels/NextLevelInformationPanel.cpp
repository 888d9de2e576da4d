/*
 * Fills the panel from the session's level and experience and from the game's data tables.
 * OnInitialise runs the base step and then SetPanelData, which finds the nodes, the data manager
 * and the session and writes the figures from one reading of them. Each node is optional: one that
 * the panel data lacks is skipped and the others are still filled.
 */
#include "game/hud/panels/NextLevelInformationPanel.hpp"

#include <algorithm>
#include <string>

#include "framework/data/localisation/LocalisationHelper.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/town/DataStorageBuilding.hpp"
#include "game/data/records/town/DataStorageDecoration.hpp"
#include "game/data/records/town/DataStorageJunction.hpp"
#include "game/session/ICommonInitialiser.hpp"

namespace Fennmoor {

using Toggle = Quorvale::Ui::selector_detail::ToggleState;

void NextLevelInformationPanel::OnInitialise(Quorvale::Ui::UiManager* owner) {
    Quorvale::Ui::UiManager::Panel::OnInitialise(owner);
    SetPanelData();
}

void NextLevelInformationPanel::SetPanelData() {
    nextLevelInformation = GetPanelData<UiDataPanelNextLevelInformation>();
    auto* ui = Manager();
    // The cast gives null when the initialiser isn't an ICommonInitialiser; data and session are
    // then null too, and the figures are left as they stand.
    auto* common = ui ? dynamic_cast<ICommonInitialiser*>(ui->Initialiser()) : nullptr;
    auto* data = common ? common->DataManager() : nullptr;
    auto* session = common ? common->GameSession().get() : nullptr;
    auto& panel = nextLevelInformation;
    if (!panel || !data || !session) return;
    const int level = session->CityLevel();
    const int next = level + 1;
    // At the maximum there is no further threshold to measure against, so the total experience is
    // shown, with a text in place of the second number.
    if (session->MaximumCityLevel()) {
        if (panel->currentXp) panel->currentXp->SetNumber(session->CurrentXp());
        if (auto& xp = panel->nextLevelXp) {
            const std::string key = Quorvale::Localisation::LocalisationHelper::FormatLocalisationKey("popups_maximum");
            xp->infinityText = data->ConvertLocalisationText(key).value_or(key);
            xp->infinity = true;
            xp->SetNumber(0);
        }
    } else {
        // The level's own threshold comes off both figures, so they count from the start of this
        // level. With thresholds of 100 and 250 and 180 earned, the panel shows 80 and 150.
        if (panel->currentXp) panel->currentXp->SetNumber(session->CurrentXp() - data->GetCityLevelXp(level));
        if (panel->nextLevelXp) panel->nextLevelXp->SetNumber(data->GetCityLevelXp(next) - data->GetCityLevelXp(level));
    }
    const auto& junctions = data->JunctionList();
    const auto unlocking = std::count_if(junctions.begin(), junctions.end(),
                                         [next](const auto& row) { return row && row->cityLevel == next; });
    // The two toggles add up: one unlocking junction turns on the first, two or more turn on both.
    if (panel->junctionAvailableToUnlock)
        panel->junctionAvailableToUnlock->SetCurrentState(unlocking >= 1 ? Toggle::On : Toggle::Off);
    if (panel->multipleJunctionsAvailableToUnlock)
        panel->multipleJunctionsAvailableToUnlock->SetCurrentState(unlocking >= 2 ? Toggle::On : Toggle::Off);
    if (panel->numberOfBuildingsAvailableToUnlock) {
        int buildings = 0;
        // Null rows are skipped. Buildings match the level by cardTier, while the decorations
        // below match by levelLegacy.
        for (const auto& [id, row] : data->BuildingMap())
            if (row && row->cardTier == next) ++buildings;
        panel->numberOfBuildingsAvailableToUnlock->SetNumber(buildings);
    }
    if (panel->numberOfDecorationsAvailableToUnlock) {
        int decorations = 0;
        for (const auto& [id, row] : data->DecorationMap())
            if (row && row->levelLegacy == next) ++decorations;
        panel->numberOfDecorationsAvailableToUnlock->SetNumber(decorations);
    }
}

}  // namespace Fennmoor
