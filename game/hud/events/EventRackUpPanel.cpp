/*
 * Shows the rewards of an event one at a time, each with its name and a model scaled to fit. Setup
 * builds the list of reward ids, keeps it on the HUD and shows the first one; each press of
 * continue then leads to the next reward or to an ending. The ending depends on the case: an
 * unopened chest hands over to the completion, a league reward reloads the scene, and otherwise
 * the panel closes and the last reward is placed on the map as a decoration. Models and animations
 * finish later, so their callbacks check that the panel still lives.
 */
#include "game/hud/events/EventRackUpPanel.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/animation/animation.hpp"
#include "engine/core/animation/particles.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/ui/renderer.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/scenes/SceneManager.hpp"
#include "framework/data/localisation/LocalisationHelper.hpp"
#include "framework/data/localisation/LocalisationString.hpp"
#include "framework/ui/nodes/UiValueNodes.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/economy/DataStorageEventCardPack.hpp"
#include "game/data/records/event/DataStorageEventGlobals.hpp"
#include "game/data/records/event/DataStorageEventLeaguePrize.hpp"
#include "game/data/records/event/DataStorageEventPrize.hpp"
#include "game/data/records/town/DataStorageDecoration.hpp"
#include "game/hud/panels/PanelAnimation.hpp"
#include "game/map/DecorationManager.hpp"
#include "game/map/MapDecoration.hpp"
#include "game/session/commands/GameCommands.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Hud = MapManager::MapHud;
using RackUp = Hud::EventRackUpPanel;
using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;
using Common = GameSessionManager::GameSessionCommon;

namespace {
template <class TRewards>
bool Gives(const TRewards& rewards, const std::string& key) {
    return std::any_of(rewards.begin(), rewards.end(), [&](const auto& reward) { return reward.currencyType == key; });
}

// Returns the first match in depth-first order, or null. The visit is not cut short; the test on
// found keeps later matches from replacing the first. The visitor receives const objects, hence
// the cast.
engine::SceneObject* FindTagged(engine::SceneObject& root, const std::string& tag) {
    engine::SceneObject* found = nullptr;
    root.VisitDepthFirst(
        [&](const engine::SceneObject& object) {
            if (!found && object.CompareTag(tag)) found = const_cast<engine::SceneObject*>(&object);
        },
        true);
    return found;
}

void SetLayers(engine::SceneObject& model, int layer) {
    model.VisitDepthFirst([layer](const engine::SceneObject& object) { const_cast<engine::SceneObject&>(object).SetLayer(layer); },
                          true);
}
}  // namespace

RackUp::EventRackUpPanel(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData)
    : Panel(std::move(uiScene), uiData) {
    EventRackUpPanelData = GetPanelData<UiDataPanelEventWin>();
}

// Collects the keys of cardMap that a prize gives, in the map's sorted key order; the counts play
// no part. A key is added once for each prize that lists it, so one found in two event prizes and
// one league prize appears three times. Only the event prizes set tierReward.
std::vector<std::string> RackUp::PrizeRewards(Fennmoor::DataManager& data, const std::map<std::string, int>& cardMap,
                                              bool& tierReward) {
    std::vector<std::string> rewards;
    tierReward = false;
    for (const auto& [key, count] : cardMap) {
        (void)count;
        for (const auto& prize : data.prizeMap())
            if (prize.Value && Gives(prize.Value->rewardList, key)) {
                rewards.push_back(key);
                tierReward = true;
            }
        for (const auto& prize : data.leaguePrizeMap())
            if (prize.Value && Gives(prize.Value->rewardList, key)) rewards.push_back(key);
    }
    return rewards;
}

float RackUp::ModelScale(const engine::SceneObject& model) {
    const auto renderers = model.GetComponentsInChildren<engine::ui::MeshRenderer>(true);
    // From the model's own point: the rotation node stands wherever its canvas puts it, and a box
    // grown from the world origin would measure that distance rather than the model.
    sys::Bounds box(model.transform().position(), sys::Vector3::zero);
    for (const auto* renderer : renderers) box.Encapsulate(renderer->bounds());
    const sys::Vector3 size = box.extents * 2.0f;
    const float largest = std::max({size.x, size.y, size.z});
    // Nothing to measure: the model keeps its own size rather than an infinite one.
    return renderers.empty() || largest <= 0.0f ? 1.0f : ModelSize / largest;
}

void RackUp::Setup(MapHud* owner, std::function<void()> completion, const std::string& event,
                   std::map<std::string, int> cardMap, const std::string& chestId, bool chestOpened,
                   bool isLeagueReward) {
    Panel::Setup(owner);
    completionAction = std::move(completion);
    eventChestId = chestId;
    openedChest = chestOpened;
    leagueReward = isLeagueReward;
    rewardIndex = 0;
    auto* data = owner ? owner->DataManager() : nullptr;
    owner->rewardIds.clear();
    try {
        if (data) {
            bool tierReward = false;
            owner->rewardIds = PrizeRewards(*data, cardMap, tierReward);
            // A new tier decoration lights the decoration menu's badge.
            if (tierReward) owner->SetHasSeenDecorationMenu(false);
            // An unopened chest goes to the front, so it is what the panel shows first. Continue
            // then hands over to the completion without stepping through the rewards behind it.
            if (!openedChest && KnownPack()) {
                const auto& pack = data->EventCardPackMap().Item(eventChestId);
                owner->rewardIds.insert(owner->rewardIds.begin(), std::string(sys::EnumName(pack->chestType)));
            }
            auto& d = *EventRackUpPanelData;
            if (d.mesh && data->EventGlobals()) {
                const auto& colours = d.mesh->ShaderColourMap();
                if (colours.ContainsKey("_TintColor")) colours.Item("_TintColor")->SetValue(data->EventGlobals()->color1);
                if (colours.ContainsKey("_color2")) colours.Item("_color2")->SetValue(data->EventGlobals()->color2);
            }
        }
    } catch (const sys::Exception& error) {
        // Without the event's sheets there is nothing to show; continue still leads on.
        Quorvale::DebugLogging::LogError(MapHud::LogCategory, std::string("The rack-up has no event data: ") + error.what());
    }
    auto& d = *EventRackUpPanelData;
    // Searches the scene's roots in turn and keeps the first tagged node. If none is found,
    // Display returns null and ShowDisplay does nothing, while names and the continue button still
    // work.
    if (Scene)
        for (engine::SceneObject* root : Scene->RootGameObjectList())
            if (root && !rotationNode) rotationNode = FindTagged(*root, RewardNodeTag);
    if (!rotationNode) Quorvale::DebugLogging::LogError(MapHud::LogCategory, "The rack-up scene has no object tagged RewardNode");
    // Hidden until a model has arrived and been scaled, so the display is not seen empty.
    ShowDisplay(false);
    // Must be set before InitialiseRewardCell, which builds the name's key and requests the model
    // with it.
    eventId = event;
    panels_detail::PlayThen(d.panelAnimateIn, Animate::State::Forward, nullptr);
    if (!owner->rewardIds.empty()) InitialiseRewardCell(owner->rewardIds[0]);
    std::weak_ptr<bool> live = alive;
    if (d.continueButton) d.continueButton->pressedAction.Subscribe([this, live]() {
        if (live.lock()) Continue();
    });
}

// Guards the Item lookup in Setup, so a chest id without a pack adds nothing to the list.
bool RackUp::KnownPack() const {
    auto* data = hud ? hud->DataManager() : nullptr;
    return data && data->EventCardPackMap().ContainsKey(eventChestId);
}

// The display is the grandparent of the rotation node. A missing node or parent on the way gives
// null.
engine::SceneObject* RackUp::Display() const {
    engine::SceneObject* node = rotationNode.get();
    engine::SceneObject* parent = node ? node->parent() : nullptr;
    return parent ? parent->parent() : nullptr;
}

void RackUp::ShowDisplay(bool on) const {
    if (engine::SceneObject* display = Display()) display->SetActive(on);
}

// Sets the name at once and the model when its load completes. Only the text key uses the lowered
// id: event "fair" with reward "Oak_Tree" gives "eventlocalisation_fair_oak_tree", while the asset
// is requested with the id as it came.
void RackUp::InitialiseRewardCell(const std::string& rewardId) {
    std::string lower = rewardId;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (EventRackUpPanelData->prizeName)
        EventRackUpPanelData->prizeName->text.SetValue(Quorvale::Localisation::LocalisationString(
            Quorvale::Localisation::LocalisationHelper::FormatLocalisationKey("eventlocalisation_" + eventId + "_" + lower)));
    MapManager* map = hud ? hud->Map() : nullptr;
    if (!map) return;
    std::weak_ptr<bool> live = alive;
    try {
        map->LoadRewardAsset(rewardId, eventId, nullptr, [this, live](engine::SceneObject* model) {
            // A model that arrives too late has no panel to take it, so it is destroyed here. The
            // token is tested first because closing is a member and must not be read once the
            // panel is gone.
            if (!live.lock() || closing) {
                engine::Destroy(model);
                return;
            }
            SetLayers(*model, RewardLayer);
            // The model is shown as a still: its animations are switched off, and objects carrying
            // a particle system are deactivated.
            model->VisitDepthFirst(
                [](const engine::SceneObject& object) {
                    for (auto* animation : object.GetComponents<engine::Animation>()) animation->SetEnabled(false);
                    if (object.GetComponent<engine::ParticleSystem>()) const_cast<engine::SceneObject&>(object).SetActive(false);
                },
                true);
            // Clears a model that an earlier load delivered in the meantime, so two never stand on
            // the node together.
            if (shownModel) engine::Destroy(shownModel);
            shownModel = model;
            // Parented before measuring, because ModelScale starts its box at the model's current
            // position.
            if (rotationNode) model->transform().SetParent(&rotationNode->transform(), false);
            const float scale = ModelScale(*model);
            model->transform().SetLocalPosition(sys::Vector3::zero);
            model->transform().SetLocalScale({scale, scale, scale});
            ShowDisplay(true);
        });
    } catch (const sys::InvalidOperationException& error) {
        // An unmapped reward shows its name without a model; continue still moves on.
        Quorvale::DebugLogging::LogError(MapHud::LogCategory, error.what());
    }
}

void RackUp::Continue() {
    if (closing || !hud) return;
    // A copy, so the completion and Close can change the HUD's list without affecting the steps
    // below.
    const std::vector<std::string> rewards = hud->rewardIds;
    // Nothing to show (no known pack, no prize reward): the chest still goes on to its opening.
    if (!openedChest || rewards.empty()) {
        // Emptied before it is called, so a second press cannot run the completion again.
        if (auto done = std::exchange(completionAction, nullptr)) done();
        ShowDisplay(false);
        Close();
        return;
    }
    ShowDisplay(false);
    if (shownModel) engine::Destroy(shownModel);
    shownModel = nullptr;
    // With three rewards the index runs from 0 to 2: two presses step forward and the third falls
    // through to the ending. The list is not empty here, so subtracting one stays in range.
    if (rewardIndex < static_cast<int>(rewards.size()) - 1) {
        ++rewardIndex;
        InitialiseRewardCell(rewards[static_cast<std::size_t>(rewardIndex)]);
        return;
    }
    // The scene load replaces the usual ending: the panel is not closed here and no decoration is
    // placed.
    if (leagueReward) {
        if (auto* scenes = hud->Map() ? hud->Map()->SceneManager() : nullptr) scenes->LoadScene(SharedManager::RestartScene);
        return;
    }
    // Kept before Close, since the placement still needs the HUD afterwards.
    MapHud* owner = hud;
    Close();
    PlaceDecorationFor(owner, rewards.back());
}

// Asks the session to add the decoration at the valid cell nearest to the point saved when the
// decoration menu was last opened. An id that is no decoration, or a missing session, is logged
// and nothing is sent.
void RackUp::PlaceDecorationFor(MapHud* owner, const std::string& decorationId) {
    MapManager* map = owner ? owner->Map() : nullptr;
    DecorationManager* decorations = map ? map->Decorations() : nullptr;
    auto* session = owner ? owner->Session() : nullptr;
    const auto data = decorations ? decorations->GetDecorationData(decorationId) : nullptr;
    if (!data || !session) {
        Quorvale::DebugLogging::LogError(MapHud::LogCategory,
                                         "The event reward " + decorationId + " names no decoration to place");
        return;
    }
    auto command = session->CreateCommand<Common::AddDecorationCommand>();
    command->decorationId = decorationId;
    const Profile::Coordinate start = decorations->Vector3ToCoordinate(map->CameraPositionBeforeDecorationMenu);
    // A footprint of the decoration's size, measured only: the previously moving decoration comes back.
    engine::SceneObject* holder = engine::SceneObject::Create("RackUpDecoration");
    MapDecoration* placing = holder->AddComponent<MapDecoration>(*data);
    // The search runs with the temporary decoration as the moving one. The previous one is put
    // back before the holder is destroyed, so the manager is not left pointing at a destroyed
    // component.
    MapDecoration* previous = std::exchange(decorations->currentlyMovingDecoration, placing);
    const Profile::Coordinate cell = decorations->NearestValidCoordinate(start, data->gridSize);
    decorations->currentlyMovingDecoration = previous;
    engine::DestroyImmediate(holder);
    // The command's y is the cell's z, as the grid lies flat on the ground: a cell with x 3 and z
    // 7 is sent as x 3, y 7.
    command->x = cell.x;
    command->y = cell.z;
    session->SendMessage(command);
}

void RackUp::Close() {
    if (closing) return;
    // Set before the animation starts: it makes further presses and repeated calls return early,
    // and tells a model still loading to destroy itself.
    closing = true;
    Panel::Close();
    std::weak_ptr<bool> live = alive;
    // The opening animation is played backward, and the panel unloads only when that ends and the
    // token is still alive.
    panels_detail::PlayThen(EventRackUpPanelData->panelAnimateIn, Animate::State::Backward, [this, live]() {
        if (live.lock()) Unload(MapHudHideMode::Quick, true);
    });
}

// The store cannot be opened from this panel, so a call here throws.
void RackUp::OpenStore(Section) { throw sys::NotImplementedException(); }

}  // namespace Fennmoor
