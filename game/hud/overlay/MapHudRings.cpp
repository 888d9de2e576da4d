// The junction rings: one per unlocked junction with its fill, state, piggy bank and coin drops,
// and the event ring with its repair cooldown.
#include <cmath>
#include <string>

#include "engine/core/time/runtime.hpp"
#include "engine/lang/errors.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/hud/MapHud.hpp"
#include "game/map/MapCamera.hpp"
#include "game/ui/manager/GameUiManager.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Hud = MapManager::MapHud;
using Toggle = Quorvale::Ui::selector_detail::ToggleState;
using RingState = selector_states::JunctionState;
using Piggy = selector_states::PiggyAnimation;
using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;
using hud_detail::InCell;

namespace {
// GetJunctionRingScreenPosition sends this id to the event ring instead of looking it up among the
// junction rings.
constexpr int EventJunctionId = 10;
const sys::Vector3 kScaleOffset{0.0f, 8.0f, 0.0f};
}  // namespace

// Rings are added in ascending order from an empty list, so a ring's position in junctionList is
// its junction id. The other methods index the list on that basis, so rings must not be inserted,
// removed or reordered singly.
void Hud::PopulateJunctionRings() {
    junctionList.clear();
    const auto profile = PlayerProfile();
    const int junctions = profile && profile->JunctionList ? static_cast<int>(profile->JunctionList->size()) : 0;
    for (int i = 0; i < junctions; ++i) AddJunctionRing(i);
    auto* accessor = GameSession();
    SetupEventJunctionRing(accessor && accessor->EventActive());
}

void Hud::AddJunctionRing(int junctionId) {
    if (!panelData || !panelData->junctionRingList || !panel) return;
    auto& data = *panelData;
    auto cell = UiManagerBase()->CloneListElement<Quorvale::Ui::UiDataStorageNodeCell>(*panel, *data.junctionRingList,
                                                                                       "", false);
    // Failing here keeps a null cell out of junctionList, and the methods that walk the list
    // dereference the cell without a test.
    if (!cell) throw sys::NullReferenceException();
    auto* dataManager = DataManager();
    const auto& globals = dataManager ? dataManager->Globals() : nullptr;
    // The setting is a whole percentage and the widget takes a fraction: 20 becomes 0.2. Without
    // global data the minimum is 0.
    if (auto minimum = InCell(*cell, data.junctionRingMinimumProgress))
        minimum->SetProgress(static_cast<float>(globals ? globals->minimumJunctionPlayPercentage : 0) / 100.0f);
    // Both callbacks below can outlive the HUD, so they test this weak reference before they use
    // any member.
    std::weak_ptr<bool> live = alive;
    if (auto coinDrop = InCell(*cell, data.junctionCoinDropAnimationUpdate)) {
        coinDrop->junctionId = junctionId;
        coinDropSubscriptions.push_back(coinDrop->AnimationUpdated.Subscribe(
            [this,
             live](const UiDataStorageNodeJunctionCoinDropAnimationUpdate::JunctionCoinDropAnimationUpdateInfo& info) {
                if (live.lock()) CoinDropAnimationUpdated(info);
            }));
    }
    if (auto button = InCell(*cell, data.junctionButton))
        button->pressedAction.Subscribe([this, live, junctionId]() {
            if (live.lock() && Map()) Map()->OnJunctionSelected(junctionId);
        });
    // A new ring starts at its current fill, unsmoothed.
    junctionList.push_back(
        std::make_shared<Junction>(cell, static_cast<float>(GetJunctionProductionPercentage(junctionId)) / 100.0f));
}

// The ring's own state is set to Active whether or not the event runs; eventEnabledSelector is
// what distinguishes the two cases.
void Hud::SetupEventJunctionRing(bool eventActive) {
    if (!panelData) return;
    if (eventActive)
        ActivateEventJunctionRing();
    else if (panelData->eventEnabledSelector)
        panelData->eventEnabledSelector->SetCurrentState(Toggle::Off);
    if (panelData->eventJunctionRingSelector) panelData->eventJunctionRingSelector->SetCurrentState(RingState::Active);
}

void Hud::ActivateEventJunctionRing() {
    // The flag keeps a repeated call from subscribing the button again, which would report one
    // press several times. The image and the points text are likewise set only on the first
    // activation.
    if (eventJunctionRingActivated || !panelData) return;
    auto& data = *panelData;
    std::weak_ptr<bool> live = alive;
    if (data.eventJunctionRingButton)
        data.eventJunctionRingButton->pressedAction.Subscribe([this, live]() {
            if (live.lock() && Map()) Map()->OnEventJunctionSelected();
        });
    if (data.eventJunctionRingImage)
        data.eventJunctionRingImage->imageReference.SetValue(SpriteName(GetTowerSpriteParameters("icon")));
    if (data.junctionCurrencyText) {
        const auto profile = PlayerProfile();
        data.junctionCurrencyText->prefix.SetValue("");
        // Without a profile or event data the text shows 0.
        data.junctionCurrencyText->text.SetValue(
            std::to_string(profile && profile->EventData ? profile->EventData->gamePoints : 0));
    }
    if (data.eventEnabledSelector) data.eventEnabledSelector->SetCurrentState(Toggle::On);
    eventJunctionRingActivated = true;
}

// Until this runs, the capacity and produced getters keep returning their first answers. It has to
// be called before a refresh that should see new session values.
void Hud::ClearCachedValue() {
    cachedJunctionCapacity.clear();
    cachedJunctionProduced.clear();
}

namespace {
// The cache entry of the junction, asked of the session when not yet asked this frame.
template <class Ask>
int Cached(std::vector<int>& cache, int junctionId, Ask ask) {
    // Tested before the cache grows, because a negative id would pass the loop below and then
    // index far outside the vector.
    if (junctionId < 0) throw sys::ArgumentOutOfRangeException("junctionId");
    while (static_cast<int>(cache.size()) <= junctionId) cache.push_back(-1);
    // The reference stays in use while ask runs, so ask must not reach the same cache: growing the
    // vector could move its storage. The value -1 marks an entry not asked yet. For junction 3 on
    // an empty cache, four entries are added and only the last one is filled; 0 is a valid answer
    // and is not asked again.
    int& entry = cache[static_cast<std::size_t>(junctionId)];
    if (entry < 0) entry = ask();
    return entry;
}
}  // namespace

// Without a session accessor the answer is 0, and that 0 is cached too until ClearCachedValue
// runs.
int Hud::GetJunctionCapacity(int junctionId) {
    return Cached(cachedJunctionCapacity, junctionId, [&] {
        auto* accessor = GameSession();
        return accessor ? accessor->GetJunctionCapacity(junctionId) : 0;
    });
}

int Hud::GetJunctionProduced(int junctionId, bool limitCapacity) {
    return Cached(cachedJunctionProduced, junctionId, [&] {
        auto* accessor = GameSession();
        return accessor ? accessor->GetJunctionProduced(junctionId, limitCapacity) : 0;
    });
}

int Hud::GetJunctionProductionPercentage(int junctionId) {
    return GetJunctionProductionPercentage(GetJunctionProduced(junctionId, true), junctionId);
}

// Rounds down, so 199 of 200 gives 99 and 100 appears only once the capacity is reached; the Full
// states test for exactly 100. The product is widened because 30,000,000 times 100 already exceeds
// a 32-bit int. A capacity of 0 or less gives 0, which also avoids dividing by zero.
int Hud::GetJunctionProductionPercentage(int producedLimit, int junctionId) {
    const int capacity = GetJunctionCapacity(junctionId);
    if (capacity <= 0) return 0;
    return static_cast<int>(static_cast<long long>(producedLimit) * 100 / capacity);
}

// Picks each ring's piggy state. A full junction wins over the number of buildings, so one
// building with a fill of 100 still shows junctionFull.
void Hud::AssignJunctionAnimation() {
    if (!panelData) return;
    const auto profile = PlayerProfile();
    for (std::size_t i = 0; i < junctionList.size(); ++i) {
        auto piggy = InCell(*junctionList[i]->cell, panelData->piggyAnimationSelector);
        if (!piggy) continue;
        const int id = static_cast<int>(i);
        // Buildings are looked up by the id stored in the profile's junction; the ring's position
        // stands in when the profile has no such entry.
        const int junctionId =
            profile && profile->JunctionList && i < profile->JunctionList->size() && (*profile->JunctionList)[i]
                ? (*profile->JunctionList)[i]->id
                : id;
        const int n = profile ? static_cast<int>(profile->GetJunctionBuildingList(junctionId).size()) : 0;
        // The starting value covers four buildings and more, so five also show fourBuildings.
        // Smaller counts replace it below.
        Piggy state = Piggy::fourBuildings;
        if (GetJunctionProductionPercentage(id) == 100)
            state = Piggy::junctionFull;
        else if (n < 1)
            state = Piggy::noBuildings;
        else if (n == 1)
            state = Piggy::oneBuilding;
        else if (n == 2)
            state = Piggy::twoBuildings;
        else if (n == 3)
            state = Piggy::threeBuildings;
        piggy->SetCurrentState(state);
    }
}

// Moves the stored fill towards the target and returns it. It changes the ring on each call, so it
// should run once per frame and ring; a second call would advance the fill twice. The argument is
// in percent, while the stored progress is a fraction.
float Hud::SmoothJunctionProduction(int junctionId, float producedPercentage) {
    if (junctionId < 0 || junctionId >= static_cast<int>(junctionList.size()))
        throw sys::ArgumentOutOfRangeException("junctionId");
    Junction& ring = *junctionList[static_cast<std::size_t>(junctionId)];
    // After one second 0.001 of the gap remains, whatever the frame rate. A frame of 0.1 seconds
    // leaves about 0.501 of it, so the weight is about 0.499 and a fill of 0.2 heading for 80
    // percent moves to about 0.5. Two frames of 0.05 seconds end at the same place. With a delta
    // of 0 the fill stands still.
    const float weight = 1.0f - static_cast<float>(std::pow(0.001, engine::Time::deltaTime()));
    ring.progress = sys::Mathf::Lerp(ring.progress, producedPercentage / 100.0f, weight);
    return ring.progress;
}

// Gives the elapsed share of the cooldown, where 1 or more means ready. With a cooldown of 600
// ending at 1000, time 700 gives (600 + 700 - 1000) / 600 = 0.5 and time 1000 gives 1. The result
// is not clamped, so it goes on rising after the end, and callers should compare with less than 1
// and not test for equality.
float Hud::EventRingProgress(std::int64_t now) const {
    const auto profile = PlayerProfile();
    const int cooldown = profile && profile->EventData ? profile->EventData->gameCooldown : 0;
    const int end = profile && profile->EventsJunction ? profile->EventsJunction->cooldownEndTime : 0;
    // Without a cooldown there is nothing to wait for: no division, the ring is ready.
    if (cooldown <= 0) return now < end ? 0.0f : 1.0f;
    return static_cast<float>(static_cast<double>(cooldown + now - end) / static_cast<double>(cooldown));
}

void Hud::RefreshJunctionRings() {
    if (!panelData) return;
    auto& data = *panelData;
    // Asks for the fill first, so the production values it caches are the same ones the loop below
    // reads.
    AssignJunctionAnimation();
    const auto profile = PlayerProfile();
    auto* session = Session();
    auto* accessor = GameSession();
    auto* dataManager = DataManager();
    MapCamera* camera = Map() ? Map()->Camera() : nullptr;
    auto* ui = UiManager();
    const float multiplier = ui && ui->HighResolution() ? 2.0f : 1.0f;
    const bool eventActive = accessor && accessor->EventActive();
    const bool eventImage = accessor && accessor->EventId() && !accessor->EventId()->empty() && dataManager &&
                            dataManager->EventMetaDataLoaded();
    // Worked out once before the loop, as the same image goes into each ring. It stays empty
    // without event data and is then not used.
    const std::string towerIcon = eventImage ? SpriteName(GetTowerSpriteParameters("icon")) : std::string();
    const std::int64_t now = session ? session->CurrentTime() : 0;
    // Dereferences the map camera without a test, so it may be called only where camera is known
    // to be set.
    auto place = [&](const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeTransform>& transform,
                     const sys::Vector3& position) {
        if (!transform) return;
        transform->screenPosition.SetValue(position);
        transform->scaleCamera = camera->Camera() ? &camera->Camera()->sceneObject() : nullptr;
        transform->scaleOffset = kScaleOffset;
        transform->scaleMultiplier = multiplier;
    };
    for (std::size_t i = 0; i < junctionList.size(); ++i) {
        const int id = static_cast<int>(i);
        auto& cell = *junctionList[i]->cell;
        // Produced is fetched once and passed on, so the fill and the number shown on a ring come
        // from the same value.
        const int produced = GetJunctionProduced(id, true);
        const int percentage = GetJunctionProductionPercentage(produced, id);
        if (auto selector = InCell(cell, data.junctionRingSelector)) {
            const bool empty = !profile || profile->GetJunctionBuildingMap(id).Count() == 0;
            // Having no buildings takes precedence over the fill, so such a junction shows Off and
            // never Full.
            selector->SetCurrentState(empty ? RingState::Off : percentage == 100 ? RingState::Full : RingState::Active);
        }
        if (eventImage)
            if (auto image = InCell(cell, data.eventJunctionRingImage)) image->imageReference.SetValue(towerIcon);
        // The fill is smoothed even if the cell has no progress node, so the stored progress keeps
        // up regardless.
        const float fill = SmoothJunctionProduction(id, static_cast<float>(percentage));
        if (auto progress = InCell(cell, data.junctionRingCurrentProgress)) progress->SetProgress(fill);
        if (eventActive) {
            const float eventProgress = EventRingProgress(now);
            if (data.eventJunctionRingCurrentProgress)
                data.eventJunctionRingCurrentProgress->SetProgress(eventProgress);
            // While the cooldown runs, the ring is Inactive and shows its timer and speed-up cost.
            // Once the progress reaches 1 it returns to Active.
            if (eventProgress < 1.0f) {
                if (data.eventJunctionRingSelector)
                    data.eventJunctionRingSelector->SetCurrentState(RingState::Inactive);
                if (data.eventJunctionRepairTimer && profile && profile->EventsJunction) {
                    data.eventJunctionRepairTimer->SetEndTime(profile->EventsJunction->cooldownEndTime);
                    data.eventJunctionRepairTimer->UpdateTimer(static_cast<int>(now));
                }
                // The accessor needs no test here, because eventActive can be true only when there
                // is one.
                if (data.eventJunctionSpeedUpCost)
                    data.eventJunctionSpeedUpCost->SetNumber(accessor->GetEventJunctionSpeedUpCost());
            } else if (data.eventJunctionRingSelector) {
                data.eventJunctionRingSelector->SetCurrentState(RingState::Active);
            }
        } else if (data.eventEnabledSelector) {
            data.eventEnabledSelector->SetCurrentState(Toggle::Off);
        }
        // The number jumps straight to the current value; only the fill is eased.
        if (auto text = InCell(cell, data.junctionCurrencyText)) text->text.SetValue(std::to_string(produced));
        // The camera was obtained through Map(), so a camera that is set implies a map as well.
        if (camera) place(InCell(cell, data.junctionRingTransform), Map()->GetJunctionScreenPosition(id, false));
    }
    // The event ring has one transform of its own in the panel data and no cell in junctionList,
    // so it is placed once after the loop.
    if (camera && Map()->EventJunction())
        place(data.eventJunctionRingTransform, Map()->GetEventJunctionScreenPosition(false));
}

void Hud::CoinDropAnimationUpdated(
    const UiDataStorageNodeJunctionCoinDropAnimationUpdate::JunctionCoinDropAnimationUpdateInfo& info) {
    PlayCoinAnimation(info.junctionId, info.buildingLocatorIndex);
}

// Plays the coin of the given plot, or of a later built plot if that one is empty or its turn has
// passed. With buildings on plots 1 and 3, a call for plot 0 plays coin 1, and the following call
// for plot 1 finds that coin already played and moves on to coin 3.
void Hud::PlayCoinAnimation(int junctionId, int buildingLocatorIndex) {
    std::vector<std::shared_ptr<BuildingCoinIcon>> icons;
    if (!buildingCoinIconsByJunction.TryGetValue(junctionId, icons)) return;
    // Plot 0 begins a new round of drops, so the memory of the last coin is cleared; -1 lies below
    // every valid index.
    if (buildingLocatorIndex == 0) lastPlayedCoinIndex = -1;
    int index = buildingLocatorIndex;
    if (!DoesLocatorHaveBuilding(junctionId, index) || lastPlayedCoinIndex >= index) {
        for (int k = index + 1; k < static_cast<int>(icons.size()); ++k) {
            if (DoesLocatorHaveBuilding(junctionId, k) && k != lastPlayedCoinIndex) {
                index = k;
                break;
            }
        }
    }
    // The index given may lie outside this junction's coin list, which can also be empty, so it is
    // checked before use.
    if (index < 0 || index >= static_cast<int>(icons.size())) return;
    if (auto& animate = icons[static_cast<std::size_t>(index)]->uiAnimate) {
        // Rewinds first, so a coin whose earlier run has finished, or is still going, plays again
        // from the beginning.
        animate->SetAnimateState(Animate::State::Start);
        animate->SetAnimateState(Animate::State::Forward);
    }
    lastPlayedCoinIndex = index;
}

sys::Vector3 Hud::GetJunctionRingScreenPosition(int junctionId) const {
    // Tested before the range check, so the event ring can be found whatever the length of
    // junctionList.
    if (junctionId == EventJunctionId) return GetEventRingScreenPosition();
    if (junctionId < 0 || junctionId >= static_cast<int>(junctionList.size()) || !panelData)
        throw sys::ArgumentOutOfRangeException("junctionId",
                                               "There is no junction ring for junction " + std::to_string(junctionId));
    auto transform =
        InCell(*junctionList[static_cast<std::size_t>(junctionId)]->cell, panelData->junctionRingTransform);
    // A ring whose cell lacks the transform has no position to give, and this throws instead of
    // returning a point that callers could take for a real one.
    if (!transform) throw sys::NullReferenceException();
    return transform->GetInstancePosition("centre");
}

sys::Vector3 Hud::GetEventRingScreenPosition() const {
    // The event ring's transform comes straight from the panel data, so this works only once the
    // panel data is set, and throws before that.
    if (!panelData || !panelData->eventJunctionRingTransform) throw sys::NullReferenceException();
    return panelData->eventJunctionRingTransform->GetInstancePosition("centre");
}

}  // namespace Fennmoor
