/*
 * Reveals the cards of a chest one at a time and then closes. Setup gathers the cards and the
 * chest type and fades in, OpenChest starts the timer, and Refresh moves the chest and calls
 * CycleCards for the first card. From there each tap leads through OnTap to CycleCards, which has
 * ShowCard bring in a card; Settle starts its count and lets the player tap again. When cardIndex
 * has passed the last key, the last card leaves and Close and FinishClosing end the panel. Delayed
 * handlers hold a weak copy of alive and check it before they touch the panel.
 */
#include "game/hud/rewards/ChestOpening.hpp"

#include <algorithm>
#include <cmath>

#include "engine/lang/enum.hpp"
#include "framework/audio/NotificationPlayAudioClip.hpp"
#include "framework/core/scenes/SceneManager.hpp"
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/economy/DataStorageEventCardPack.hpp"
#include "game/data/records/event/DataStorageEventGlobals.hpp"
#include "game/data/records/event/DataStorageEventPrize.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/data/records/town/DataStorageBuilding.hpp"
#include "game/hud/panels/PanelAnimation.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Hud = MapManager::MapHud;
using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;
using AnimateState = Animate::State;
using InOut = selector_states::InOutAnimation;
using Toggle = Quorvale::Ui::UiDataStorageNodeSelectorToggle::State;
using ChestAnim = selector_states::ChestAnimation;
using LevelBar = selector_states::LevelBar;
using Cell = Quorvale::Ui::UiDataStorageNodeCell;

namespace hud_rewards {
// Maps a card rarity to 0, 1 or 2 by comparing it with the three rarities in the globals, the
// first match winning. ShowCard casts the result straight to selector states, so a rarity without
// a match throws instead of giving a number that has no state.
int UiRarity(const DataStorageGlobal& globals, Rarity rarity) {
    if (rarity == globals.uiRarity1) return 0;
    if (rarity == globals.uiRarity2) return 1;
    if (rarity == globals.uiRarity3) return 2;
    throw sys::InvalidOperationException("There isn't a UI rarity defined for card rarity: " + sys::EnumToString(rarity));
}
}  // namespace hud_rewards

namespace {
using panels_detail::OnceAt;

// The nodes in the panel data are templates; each cloned cell has its own counterpart, looked up
// here by the template's address. The result is null when the cell or the template is missing, so
// callers test it before use.
template <class T>
std::shared_ptr<T> InCell(const std::shared_ptr<Cell>& cell, const std::shared_ptr<T>& templateNode) {
    return cell && templateNode ? cell->FindNode<T>(templateNode.get()) : nullptr;
}
}  // namespace

Hud::ChestOpening::ChestOpening(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData)
    : Panel(std::move(uiScene), uiData) {
    // Setup and the methods after it dereference this data, so the scene has to supply it.
    ChestOpeningData = GetPanelData<UiDataPanelChestOpening>();
}

std::shared_ptr<Profile> Hud::ChestOpening::OwnProfile() const {
    // While visiting, the cards are the player's own, not the visited town's.
    auto* session = hud ? hud->Session() : nullptr;
    if (hud && hud->Visiting() && session) return session->OriginalPlayerProfile();
    return hud ? hud->PlayerProfile() : nullptr;
}

// Null means that the player has no building of this type, or that there is no profile to search.
// The pointer is borrowed from the profile's list, so it must not be kept beyond that entry's
// life.
const Profile::Building* Hud::ChestOpening::FindBuilding(const std::string& buildingId) const {
    auto profile = OwnProfile();
    if (!profile || !profile->BuildingList) return nullptr;
    for (const auto& building : *profile->BuildingList)
        if (building && building->type == buildingId) return building.get();
    return nullptr;
}

// With a chest, its own cards and type are used and the cards argument is ignored; without one,
// the cards are taken over and the mode decides the type. An empty chestId leaves eventChestId as
// it was. Normal mode without a chest keeps the type None.
void Hud::ChestOpening::Setup(MapHud* owner, ChestOpeningMode chestMode, std::shared_ptr<Profile::Chest> chest,
                              std::map<std::string, int> cards, const std::string& chestId) {
    Panel::Setup(owner);
    mode = chestMode;
    chestType = ChestType::None;
    if (!chestId.empty()) eventChestId = chestId;
    auto* data = hud->DataManager();
    if (chest) {
        if (data) chestType = data->GetChestType(*chest);
        // Cleared first, so a chest without a card map leaves no cards and the panel later closes
        // without a reveal.
        cardMap.clear();
        if (chest->cardMap)
            for (const auto& entry : *chest->cardMap) cardMap[entry.Key] = entry.Value;
    } else {
        cardMap = std::move(cards);
        if (mode == ChestOpeningMode::Retention) chestType = ChestType::Wood;
        if (mode == ChestOpeningMode::Friend) chestType = ChestType::Facebook;
        if (mode == ChestOpeningMode::Offer) chestType = ChestType::Offer;
        if (mode == ChestOpeningMode::Purchased && data) chestType = data->GetPurchasedChestType(eventChestId);
        if (mode == ChestOpeningMode::Event && data) {
            // Without the event's sheet the chest shows no type; its cards still come.
            try {
                std::shared_ptr<DataStorageEventCardPack> pack;
                if (data->EventCardPackMap().TryGetValue(eventChestId, pack) && pack) chestType = pack->chestType;
            } catch (const sys::Exception& error) {
                Quorvale::DebugLogging::LogError(LogCategory, error.what());
            }
        }
    }
    buildingIdList.clear();
    buildingCardMapKeys.clear();
    // The map's order becomes the order of the reveal: cards "b" and "a" are shown as "a", then
    // "b".
    for (const auto& [id, count] : cardMap) buildingIdList.push_back(id);
    for (const auto& id : buildingIdList) {
        if (mode == ChestOpeningMode::Event && data) {
            // Event rewards (decorations, currencies) are the rack-up panel's to show.
            bool reward = false;
            try {
                for (const auto& prize : data->prizeMap().Values())
                    for (const auto& r : prize->rewardList) reward = reward || r.currencyType == id;
            } catch (const sys::Exception& error) {
                Quorvale::DebugLogging::LogError(LogCategory, error.what());
            }
            const auto& buildings = data->BuildingIdList();
            // Ids dropped here are missing from the reveal but stay in cardMap, which
            // FinishClosing passes on whole to the rack-up panel. If reading the prizes failed,
            // the building list still filters out ids that aren't buildings.
            if (reward || std::find(buildings.begin(), buildings.end(), id) == buildings.end()) continue;
        }
        buildingCardMapKeys.push_back(id);
    }
    auto& d = *ChestOpeningData;
    ApplyEventColours();
    if (d.multiplierToggle) d.multiplierToggle->SetCurrentState(Toggle::Off);
    // Taps stay off until Settle has the first card in place.
    EnableButton(false);
    if (d.chestAnimation) d.chestAnimation->SetCurrentState(ChestAnim::In);
    if (d.rootButton) {
        // The handler uses a bare this, so it first checks that alive still exists; the button's
        // event could otherwise call into a destroyed panel.
        std::weak_ptr<bool> live = alive;
        d.rootButton->pressedAction.Subscribe([this, live]() {
            if (live.lock()) OnTap();
        });
    }
    // Holds back input during the fade; OpenChest releases it, and so does Close if the panel ends
    // sooner.
    if (auto* ui = Manager()) inputBlocker = ui->BlockInput();
    // Event chests skip the fade even when there is one. The animate is put at its end, as if it
    // had played, and the chest opens within this call.
    if (mode == ChestOpeningMode::Event || !d.fadeAnimate || d.fadeAnimate->AnimationLength() <= 0.0f) {
        if (d.fadeAnimate) d.fadeAnimate->SetAnimateState(AnimateState::End);
        OpenChest();
        return;
    }
    std::weak_ptr<bool> live = alive;
    // Subscribed before the animation starts, so its end can't be missed. The closing test keeps a
    // chest from opening if Close came during the fade.
    OnceAt(d.fadeAnimate, true, [this, live]() {
        if (live.lock() && !closing) OpenChest();
    });
    d.fadeAnimate->SetAnimateState(AnimateState::Forward);
}

void Hud::ChestOpening::ApplyEventColours() {
    // While an event runs every chest wears the event's colours, whatever the mode.
    auto* accessor = hud->GameSession();
    auto* data = hud->DataManager();
    const auto& mesh = ChestOpeningData->eventMesh;
    // Without a running event the mesh keeps the colours it has.
    if (!mesh || !data || !accessor || !accessor->EventActive()) return;
    try {
        const auto& globals = data->EventGlobals();
        if (!globals) return;
        auto& colours = mesh->ShaderColourMap();
        for (const auto& [property, colour] : {std::pair{"_TintColor", globals->color1}, std::pair{"_color2", globals->color2}}) {
            std::shared_ptr<Quorvale::Ui::UiDataStorageNode::ColourValue> value;
            // A property that the mesh doesn't have is skipped, and the other one is still set.
            if (colours.TryGetValue(property, value) && value) value->SetValue(colour);
        }
    } catch (const sys::Exception& error) {
        Quorvale::DebugLogging::LogError(LogCategory, error.what());
    }
}

void Hud::ChestOpening::PlayClip(const std::string& clip) {
    Trigger(Quorvale::NotificationPlayAudioClip(Quorvale::AudioManagement::AudioClipProperties(clip, 0.0f, false),
                                                nullptr, 0.0f));
}

void Hud::ChestOpening::OpenChest() {
    inputBlocker.reset();
    auto& d = *ChestOpeningData;
    if (d.chestTypeSelector) d.chestTypeSelector->SetCurrentState(chestType);
    PlayClip("chestOpening1");
    if (d.chestEffectToggle) d.chestEffectToggle->SetCurrentState(Toggle::On);
    // Both timed parts of Refresh read this timer, so zero starts the chest's flight and the wait
    // for the first card. Calling Refresh right away puts the chest at its starting point without
    // waiting for the next update.
    chestAnimationTimer = 0.0f;
    Refresh();
}

void Hud::ChestOpening::EnableButton(bool enabled) {
    if (ChestOpeningData && ChestOpeningData->rootCanvasGroup)
        ChestOpeningData->rootCanvasGroup->interactable.SetValue(enabled);
}

// Does two jobs per call: it follows the count on the current card with sounds and bar effects,
// and it advances the opening timer. The first runs while updatingNumbers is set by Settle, the
// second until the timer reaches CardDelayDuration.
void Hud::ChestOpening::Refresh() {
    if (closing) return;
    auto& d = *ChestOpeningData;
    if (updatingNumbers && ownedTextItem) {
        // One step for each whole number the count reaches. Going from 3 to 6 with wholeNumber at
        // 1, the steps fall at 4, 5 and 6 and play pitches 0, 1 and 2. A call takes at most one
        // step, even if the count has jumped further, and the pitch stops rising at 9.
        if (ownedTextItem->RawCurrentValue() >= previousNumberOwned + wholeNumber) {
            if (textAnimation) {
                OnceAt(textAnimation, true, [weak = std::weak_ptr<Animate>(textAnimation)]() {
                    // Put back to its start, so that the next number can play it forward again.
                    if (auto node = weak.lock()) node->SetAnimateState(AnimateState::Start);
                });
                textAnimation->SetAnimateState(AnimateState::Forward);
            }
            PlayClip("card_collect_p" + std::to_string(cardLevelPitch));
            if (cardLevelPitch < 9) ++cardLevelPitch;
            wholeNumber += 1.0f;
        }
        const double shown = ownedTextItem->CurrentValue();
        if (shown >= maximumValue) {
            if (auto bar = InCell(currentCardCell, d.cardLevelBar)) bar->SetCurrentState(LevelBar::UpgradableFull);
            // The fill effect is for a card that had not gone past the requirement before. With 10
            // required, going from 8 to 12 plays it once the count shows 10; starting from 11
            // gives the full bar without it. The flag is set when the animation ends, so the
            // Forward test is what prevents a restart while it is still playing.
            if (previousNumberOwned <= maximumValue && !playedAnimationOnce && barFilledAnimation &&
                barFilledAnimation->AnimateState() != AnimateState::Forward) {
                std::weak_ptr<bool> live = alive;
                OnceAt(barFilledAnimation, true, [this, live, weak = std::weak_ptr<Animate>(barFilledAnimation)]() {
                    // The node is reset even if the panel is gone; the panel's flag is touched
                    // only while the panel lives.
                    if (auto node = weak.lock()) node->SetAnimateState(AnimateState::Start);
                    if (live.lock()) playedAnimationOnce = true;
                });
                barFilledAnimation->SetAnimateState(AnimateState::Forward);
            }
        }
        // Tested last, so the call that reaches the new total still does its step and bar work
        // above.
        if (shown >= currentNumberOwned) updatingNumbers = false;
    }
    // Without a manager no time passes and the timer stands still.
    const float deltaTime = Manager() ? Manager()->DeltaTime() : 0.0f;
    if (chestAnimationTimer < ChestTranslateDuration) {
        std::shared_ptr<Quorvale::Ui::UiDataStorageNodeTransform> start;
        switch (mode) {
            // The chest flies out of the place where the player opened it: the first chest cell,
            // the daily chest or the visited town's gift. The event, purchased and offer modes
            // have no such place, so start stays null and the chest isn't moved from here.
            case ChestOpeningMode::Normal:
                if (hud->panelData && !hud->chestCellList.empty())
                    start = InCell(hud->chestCellList.front(), hud->panelData->chestTransform);
                break;
            case ChestOpeningMode::Retention:
                if (hud->panelData) start = hud->panelData->dailyChestTransform;
                break;
            case ChestOpeningMode::Friend:
                if (hud->visitPanelData) start = hud->visitPanelData->giftTransform;
                break;
            case ChestOpeningMode::Event:
            case ChestOpeningMode::Purchased:
            case ChestOpeningMode::Offer:
                break;
            default:
                throw sys::NotImplementedException();
        }
        if (start && start->InstanceCount() > 0 && d.chestTransform) {
            const sys::Vector3 at = start->FirstInstancePosition();
            d.chestTransform->screenPosition.SetValue({at.x, at.y, 30.0f});
            // The weight falls from 1 at the start to 0 at ChestTranslateDuration; after a quarter
            // of that time it is 0.75. The timer stops at CardDelayDuration, so a translate time
            // longer than the delay would leave the chest short of its goal.
            d.chestTransform->screenPositionWeight =
                std::clamp((ChestTranslateDuration - chestAnimationTimer) / ChestTranslateDuration, 0.0f, 1.0f);
        }
    }
    if (chestAnimationTimer < CardDelayDuration) {
        chestAnimationTimer += deltaTime;
        // The timer isn't advanced again after this, so the first card is requested once; taps ask
        // for the later ones.
        if (chestAnimationTimer >= CardDelayDuration) CycleCards();
    }
}

// Sends the current card out, then brings in the next or starts the ending. currentCardAnimate
// still belongs to the old card until ShowCard replaces it, so the Out state has to be set before
// that.
void Hud::ChestOpening::CycleCards() {
    auto& d = *ChestOpeningData;
    if (d.newCardAnimate && d.newCardAnimate->AnimateState() == AnimateState::End)
        d.newCardAnimate->SetAnimateState(AnimateState::Backward);
    cardLevelPitch = 0;
    if (currentCardAnimate) currentCardAnimate->SetCurrentState(InOut::Out);
    if (cardIndex >= static_cast<int>(buildingCardMapKeys.size())) {
        if (d.chestAnimation) d.chestAnimation->SetCurrentState(ChestAnim::Out);
        if (d.chestEffectToggle) d.chestEffectToggle->SetCurrentState(Toggle::Off);
        // OnTap refuses while the button is off, so no further tap can get here and add a second
        // exit action.
        EnableButton(false);
        if (!currentCardAnimate) {
            // Nothing was revealed: no card's exit to wait for.
            Close();
            return;
        }
        std::weak_ptr<bool> live = alive;
        // The panel closes when the last card has finished leaving, not at the tap; completions of
        // other states are passed over.
        currentCardAnimate->AddStateCompleteAction([this, live](InOut state) {
            if (state != InOut::Out) return Quorvale::Ui::UiDataStorageNode::ActionState::Continue;
            if (live.lock()) Close();
            return Quorvale::Ui::UiDataStorageNode::ActionState::Stop;
        });
        return;
    }
    // An error on one card ends the whole opening through Abandon; the remaining cards aren't
    // tried.
    try {
        ShowCard(buildingCardMapKeys[static_cast<std::size_t>(cardIndex)]);
    } catch (const std::exception& error) {
        Abandon(error);
    }
}

// Clones a cell for the card, fills it with the state before this chest and lets it slide in. The
// count and the tap button wait for Settle, which runs when the In state completes.
void Hud::ChestOpening::ShowCard(const std::string& id) {
    auto& d = *ChestOpeningData;
    auto* ui = Manager();
    auto* data = hud->DataManager();
    if (!ui || !data || !d.cardList) throw sys::NullReferenceException();
    currentCardCell = ui->CloneListElement<Cell>(*this, *d.cardList, id, false);
    playedAnimationOnce = false;
    currentCardAnimate = InCell(currentCardCell, d.cardInOutAnimation);
    if (currentCardAnimate) currentCardAnimate->SetCurrentState(InOut::In);
    const auto& building = data->BuildingMap().Item(id);
    const auto rarityIndex = static_cast<std::size_t>(building->cardRarity);
    // A negative rarity turns into a huge index in the cast, so this one comparison covers both
    // ends of the list.
    if (currentCardAnimate && rarityIndex < d.cardWooshInByRarityAudio.size())
        currentCardAnimate->inAudio = d.cardWooshInByRarityAudio[rarityIndex];
    if (auto image = InCell(currentCardCell, d.cardImageReference))
        image->SetReference(data->GetAssetName(hud->GetBuildingSpriteParameters(id, 0)));
    if (auto name = InCell(currentCardCell, d.cardName))
        name->text.SetValue(Quorvale::Localisation::LocalisationString(building->LocalisationId()));
    const int rarity = hud_rewards::UiRarity(*data->Globals(), building->cardRarity);
    // The same 0 to 2 index picks the card's look and, below, the bar's colour state, so the first
    // three values of both enums must keep the order of the UI rarities.
    if (auto state = InCell(currentCardCell, d.cardState))
        state->SetCurrentState(static_cast<selector_states::BuildCard>(rarity));
    if (auto bar = InCell(currentCardCell, d.cardLevelBar)) bar->SetCurrentState(static_cast<LevelBar>(rarity));
    const Profile::Building* instance = FindBuilding(id);
    const int copies = cardMap.count(id) ? cardMap.at(id) : 0;
    auto profile = OwnProfile();
    // The total in the profile already includes this chest, so the earlier total is found by
    // subtraction: 12 owned with 5 copies gives a count from 7 to 12. Without a profile the copies
    // are the total and the count starts at 0.
    const int newTotal = profile ? profile->GetCurrency(id) : copies;
    const int oldTotal = newTotal - copies;
    ownedTextItem = InCell(currentCardCell, d.cardOwned);
    // Equal start and end values hold the text at the old total while the card comes in; Settle
    // sets the real target.
    if (ownedTextItem) ownedTextItem->SetCountValues(oldTotal, oldTotal);
    textAnimation = InCell(currentCardCell, d.textBounceAnimation);
    barFilledAnimation = InCell(currentCardCell, d.barFilledAnimation);
    if (auto text = InCell(currentCardCell, d.cardRequired)) text->text.SetValue(hud->GetBuildingCardsRequired(instance, id));
    if (auto text = InCell(currentCardCell, d.cardLevelText)) text->text.SetValue(hud->GetBuildingLevel(instance, id));
    if (auto text = InCell(currentCardCell, d.cardNextLevelText))
        text->text.SetValue(hud->GetBuildingNextLevel(instance, id));
    EnableButton(false);
    if (currentCardAnimate) {
        std::weak_ptr<bool> live = alive;
        currentCardAnimate->AddStateCompleteAction([this, live, id, oldTotal, newTotal, copies](InOut state) {
            if (state != InOut::In) return Quorvale::Ui::UiDataStorageNode::ActionState::Continue;
            if (live.lock()) Settle(id, oldTotal, newTotal, copies);
            return Quorvale::Ui::UiDataStorageNode::ActionState::Stop;
        });
    }
    // Moved on after the card is set up, so from here cardIndex is the number of cards shown,
    // which OnTap and CycleCards compare with the size of the list.
    ++cardIndex;
}

// Starts the count once the card is in place. It stores the old total, the new total and the
// requirement that Refresh compares against, and turns the button on last, so a tap finds all of
// them set.
void Hud::ChestOpening::Settle(const std::string& id, int oldTotal, int newTotal, int copies) {
    if (closing) return;
    auto& d = *ChestOpeningData;
    // No copies before this chest means that the card is new to the player.
    if (oldTotal <= 0 && d.newCardAnimate) d.newCardAnimate->SetAnimateState(AnimateState::Forward);
    const Profile::Building* instance = FindBuilding(id);
    maximumValue = hud->GetBuildingCardProgressRequired(instance, id);
    // A card that already had enough copies gets the full bar now, without waiting for the count.
    if (oldTotal >= maximumValue)
        if (auto bar = InCell(currentCardCell, d.cardLevelBar)) bar->SetCurrentState(LevelBar::UpgradableFull);
    if (auto progress = InCell(currentCardCell, d.cardProgress)) progress->maximumValue = static_cast<float>(maximumValue);
    if (ownedTextItem) {
        ownedTextItem->SetCountValues(oldTotal, newTotal);
        if (ownedTextItem->animateCountDataStorage)
            ownedTextItem->animateCountDataStorage->SetAnimateState(AnimateState::Forward);
    }
    // OnTap uses this to finish the count if the player taps before it is done.
    numberCount = ownedTextItem;
    updatingNumbers = true;
    previousNumberOwned = static_cast<float>(oldTotal);
    currentNumberOwned = static_cast<float>(newTotal);
    if (auto toggle = InCell(currentCardCell, d.multiplierToggle))
        toggle->SetCurrentState(copies >= 2 ? Toggle::On : Toggle::Off);
    if (auto text = InCell(currentCardCell, d.multiplierText)) text->text.SetValue(std::to_string(copies));
    EnableButton(true);
}

void Hud::ChestOpening::OnTap() {
    if (closing || !ChestOpeningData->rootCanvasGroup || !ChestOpeningData->rootCanvasGroup->interactable.Value()) return;
    auto& d = *ChestOpeningData;
    if (d.multiplierToggle) d.multiplierToggle->SetCurrentState(Toggle::Off);
    auto previous = numberCount;
    // Ends the leaving card's count early: the new total becomes the start value too. A tap at 9
    // in a count from 7 to 12 jumps to 12.
    if (previous) previous->SetCountValues(currentNumberOwned, previous->TargetValue());
    CycleCards();
    // CycleCards can close the panel, after an error or with no cards to show; the chest and the
    // effects are then left alone.
    if (closing) return;
    if (previous && previous->animateCountDataStorage)
        previous->animateCountDataStorage->SetAnimateState(AnimateState::Start);
    // By now this is the new card's animation, or still the last card's when none is left.
    if (barFilledAnimation) barFilledAnimation->SetAnimateState(AnimateState::Start);
    wholeNumber = 1.0f;
    auto chest = d.chestAnimation;
    // CycleCards has already moved the index, so this turns true at the tap that brings in the
    // last card. With three cards, the first comes by timer and the second tap leaves cardIndex at
    // 3.
    const bool ending = cardIndex >= static_cast<int>(buildingCardMapKeys.size());
    // CycleCards may just have sent the chest out, and a bounce would replace that exit.
    if (chest && chest->CurrentState() != ChestAnim::Out) {
        chest->SetCurrentState(ChestAnim::Bounce);
        if (!ending) {
            std::weak_ptr<UiDataStorageNodeSelectorChestAnimation> weak = chest;
            chest->AddStateCompleteAction([weak](ChestAnim state) {
                if (state != ChestAnim::Bounce) return Quorvale::Ui::UiDataStorageNode::ActionState::Continue;
                if (auto node = weak.lock()) node->SetCurrentState(ChestAnim::Idle);
                return Quorvale::Ui::UiDataStorageNode::ActionState::Stop;
            });
        }
    }
    // When the last card has just come in, Settle turns the button on again for the tap that ends
    // the reveal.
    if (ending) EnableButton(false);
}

// Goes through the usual Close, so the completion and the unload still happen after an error.
void Hud::ChestOpening::Abandon(const std::exception& error) {
    Quorvale::DebugLogging::LogError(LogCategory, error.what());
    inputBlocker.reset();
    updatingNumbers = false;
    Close();
}

void Hud::ChestOpening::OpenStore(Section) { throw sys::NotImplementedException(); }

void Hud::ChestOpening::Close() {
    if (closing) return;
    closing = true;
    inputBlocker.reset();
    MapHud* owner = hud;
    Panel::Close();
    // The chest row belongs to the player's own town, so it isn't refreshed during a visit.
    if (owner && !owner->Visiting()) owner->RefreshChests();
    auto& d = *ChestOpeningData;
    EnableButton(false);
    // A fade that is missing, empty or already at its start has nothing to play back, so the panel
    // finishes now and doesn't wait for an event.
    if (!d.fadeAnimate || d.fadeAnimate->AnimationLength() <= 0.0f ||
        d.fadeAnimate->NormalizedPlaybackTime() <= 0.0f) {
        FinishClosing();
        return;
    }
    std::weak_ptr<bool> live = alive;
    OnceAt(d.fadeAnimate, false, [this, live]() {
        if (live.lock()) FinishClosing();
    });
    d.fadeAnimate->SetAnimateState(AnimateState::Backward);
}

// Runs the completion first, then the event follow-up, and unloads last. The completed flag lets
// this happen once, whichever way Close got here.
void Hud::ChestOpening::FinishClosing() {
    if (completed) return;
    completed = true;
    MapHud* owner = hud;
    if (auto done = std::exchange(completionAction, nullptr)) done();
    if (owner && mode == ChestOpeningMode::Event) {
        // With two or more reward ids the rack-up panel opens with the full card map, including
        // ids that were not revealed; with fewer, the restart scene is loaded if there is a scene
        // manager.
        if (owner->rewardIds.size() >= 2) {
            auto* session = owner->Session();
            auto profile = session ? session->PlayerProfile() : nullptr;
            std::string eventId =
                profile && profile->EventCards && profile->EventCards->eventId ? *profile->EventCards->eventId : "";
            auto* accessor = owner->GameSession();
            owner->OpenEventRackUp(cardMap, eventChestId, eventId, nullptr, true,
                                   accessor && accessor->CanAwardEventPrizes());
        } else if (auto* scenes = owner->Map() ? owner->Map()->SceneManager() : nullptr) {
            scenes->LoadScene(SharedManager::RestartScene);
        }
    }
    Unload(MapHudHideMode::Quick, false);
}

}  // namespace Fennmoor
