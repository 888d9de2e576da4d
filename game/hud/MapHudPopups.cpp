/*
 * Runs the closing sequence the map popups share and fills the message popup from its due messages
 * and the player's session. Closing goes from Close through a backward fade, or straight on when
 * there is none, to FinishClosing, which unloads the popup and then hands control on through the
 * completion and an optional store request. The message popup turns message ids into localisation
 * keys and image parameters for its panel nodes. Its Setup has to come first, as the later steps
 * work through the HUD pointer and the timer node it leaves behind.
 */
#include "game/hud/MapHudPopups.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

#include "framework/data/localisation/LocalisationString.hpp"
#include "framework/ui/nodes/UiInteractionNodes.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/manager/MotdController.hpp"
#include "game/data/records/RecordSupport.hpp"
#include "game/session/GameSessionManager.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Hud = MapManager::MapHud;
using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;

namespace hud_detail {

// A second call while the fade is still playing returns at once, so neither the base close nor the
// unload and completion are started twice.
void StandInPopup::Close() {
    if (closing) return;
    closing = true;
    Panel::Close();
    auto fade = FindDataStorageNode<Animate>("panelFade");
    if (!fade || fade->AnimationLength() <= 0.0f) {
        FinishClosing();
        return;
    }
    // The handler holds the popup weakly, so a pending fade does not keep it alive. The id sits
    // behind a shared pointer because Subscribe returns it only after the handler has been built,
    // and the handler needs it to unsubscribe itself.
    auto self = Self();
    auto once = std::make_shared<sys::SubscriptionId>();
    std::weak_ptr<Panel> weak = self;
    *once = fade->reachedStartOfPlaybackEvent.Subscribe([weak, fade, once]() {
        fade->reachedStartOfPlaybackEvent.Unsubscribe(*once);
        if (auto popup = std::static_pointer_cast<StandInPopup>(weak.lock())) popup->FinishClosing();
    });
    // Started after subscribing, so that a start position reached at once is still noticed.
    fade->SetAnimateState(Animate::State::Backward);
}

// What is needed after Unload is copied into locals first, since Unload takes the popup off the
// HUD and its last reference may go with it. The completion runs before the store opens.
void StandInPopup::FinishClosing() {
    MapManager::MapHud* owner = hud;
    auto closed = std::move(closedAction);
    closedAction = nullptr;
    const auto store = storeOnClose;
    Unload(unloadMode, keepHudHidden);
    if (closed) closed();
    if (store && owner) owner->OpenStore(nullptr, *store);
}

// The HUD pointer is read before Close, which without a fade has already unloaded the popup when
// it returns. With a fade the store is opened while the popup is still fading; storeOnClose waits
// for the unload instead.
void StandInPopup::CloseThenOpenStore(Section section) {
    MapManager::MapHud* owner = hud;
    Close();
    if (owner) owner->OpenStore(nullptr, section);
}

}  // namespace hud_detail

// Wraps the opener's completion instead of replacing it: that runs first, then the decoration menu
// opens. The wrapping must precede Close, which may run closedAction before it returns.
void Hud::SocialDecorationPanel::Continue() {
    MapHud* owner = hud;
    auto closed = std::move(closedAction);
    closedAction = [owner, closed]() {
        if (closed) closed();
        if (owner) owner->OpenDecorationMenu(nullptr);
    };
    Close();
}

namespace {
using Motd = DataStorageMotd;
using MotdType = DataStorageMotd::MessageType;

// Lowercases the formatted key as a whole, whatever case the message id came in. "event_ends_in"
// goes into the formatter as "motd_event_ends_in".
std::string MotdKey(const std::string& key) {
    std::string lower = Records::FormatLocalisationKey("motd_" + key);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

void SetKey(const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeText>& node, const std::string& key) {
    if (node) node->text.SetValue(Quorvale::Localisation::LocalisationString(MotdKey(key)));
}

// Null when the HUD, session, profile or event is missing. The pointer is borrowed from the
// profile, so callers use it at once and do not store it.
const Profile::Event* LiveEvent(Hud* hud) {
    auto* session = hud ? hud->Session() : nullptr;
    const auto& profile = session ? session->PlayerProfile() : nullptr;
    return profile ? profile->EventData.get() : nullptr;
}
}  // namespace

void Hud::MotdPanel::Setup(MapHud* owner, std::vector<std::shared_ptr<DataStorageMotd>> due,
                           std::function<void()> completion) {
    Popup::Setup(owner);
    closedAction = std::move(completion);
    messages = MotdController::ShownMessages(due);
    auto data = GetPanelData<UiDataPanelMotd>();
    if (!data) return;
    if (data->closeButton) {
        std::weak_ptr<Panel> weak = Self();
        data->closeButton->pressedAction.Subscribe([weak]() {
            if (auto self = weak.lock()) self->Close();
        });
    }
    auto* session = hud->Session();
    if (data->townName && session && session->PlayerProfile())
        data->townName->text.SetValue(session->PlayerProfile()->cityName);
    if (data->date && session) data->date->time.SetValue(static_cast<int>(session->CurrentTime()));
    for (const auto& shown : messages) {
        const Motd& m = *shown;
        const std::string id = m.Id();
        switch (m.type) {
            case MotdType::ComingSoon:
                SetKey(data->comingSoonHeadline, id + "_headline");
                SetKey(data->comingSoonMessage, id + "_message");
                break;
            case MotdType::Maintenance:
                SetKey(data->maintenenceHeadline, id + "_title");
                SetKey(data->maintenenceMessage, id + "_message");
                break;
            case MotdType::Announcement:
                SetKey(data->announcementHeadline, id + "_title");
                SetKey(data->announcementSubHeadline, id + "_subtitle");
                SetKey(data->announcementMessage, id + "_message");
                ShowPictures(m, {{"announcement", data->announcementImage.get()},
                                 {"announcement_backing", data->announcementImageBacking.get()},
                                 {"announcement_foreground", data->announcementImageForeground.get()}});
                break;
            case MotdType::Event: {
                SetKey(data->eventHeadline, id + "_title");
                SetKey(data->eventSubHeadline, id + "_subtitle");
                const auto* event = LiveEvent(hud);
                // An event whose start equals the current time still counts as not begun. With a
                // start of 1000, time 1000 gives the "starts in" caption and 1001 the "ends in"
                // one; Refresh compares the same way, so timer and caption agree here.
                const bool begun = event && session && event->startTime < session->CurrentTime();
                if (data->eventStartOrEnd)
                    data->eventStartOrEnd->text.SetValue(
                        Quorvale::Localisation::LocalisationString(MotdKey(begun ? "event_ends_in" : "event_starts_in")));
                ShowPictures(m, {{"eventleft", data->eventImageLeft.get()}, {"eventright", data->eventImageRight.get()}});
                eventTimer = data->timeUntilEvent;
                break;
            }
            default:
                break;
        }
        if (data->messageSelector) data->messageSelector->AddState(m.type);
    }
    // Gives the countdown its first value now instead of at the next refresh; without an event
    // message there is no timer and the call does nothing.
    Refresh();
    // Interactable once the opening has played; at once when there is nothing to play.
    auto group = data->rootCanvasGroup;
    auto opening = data->panelAnimate;
    if (!group) return;
    if (!opening || opening->AnimationLength() <= 0.0f) {
        group->interactable.SetValue(true);
        return;
    }
    group->interactable.SetValue(false);
    // Weak: the handler lives in the animate's own event.
    auto once = std::make_shared<sys::SubscriptionId>();
    std::weak_ptr<Quorvale::Ui::UiDataStorageNodeCanvasGroup> weakGroup = group;
    std::weak_ptr<Animate> weakOpening = opening;
    *once = opening->reachedEndOfPlaybackEvent.Subscribe([weakGroup, weakOpening, once]() {
        if (auto played = weakOpening.lock()) played->reachedEndOfPlaybackEvent.Unsubscribe(*once);
        if (auto shown = weakGroup.lock()) shown->interactable.SetValue(true);
    });
    opening->SetAnimateState(Animate::State::Forward);
}

// The position in the list picks the message's image slot, so the order of the pairs matters. The
// event message passes two pairs and leaves the third slot unread. A disabled slot clears its node
// but still sets its colour.
void Hud::MotdPanel::ShowPictures(
    const DataStorageMotd& message,
    const std::vector<std::pair<const char*, Quorvale::Ui::UiDataStorageNodeImageReference*>>& pictures) {
    const bool enabled[] = {message.image1Enabled, message.image2Enabled, message.image3Enabled};
    const sys::Color colours[] = {message.image1Colour, message.image2Colour, message.image3Colour};
    for (std::size_t i = 0; i < pictures.size() && i < 3; ++i) {
        auto* node = pictures[i].second;
        if (node == nullptr) continue;
        if (enabled[i]) {
            ParameterMap parameters;
            hud->AddSpriteParameters(parameters);
            parameters.SetItem("ObjectType", "motd");
            parameters.SetItem("EventId", message.eventId);
            parameters.SetItem("MessageId", message.messageId);
            parameters.SetItem("Image", pictures[i].first);
            node->SetReference(hud->SpriteName(std::move(parameters)));
        } else {
            node->Unset();
        }
        node->colour.SetValue(colours[i]);
    }
}

void Hud::MotdPanel::Refresh() {
    if (!eventTimer || hud == nullptr) return;
    auto* session = hud->Session();
    const auto* event = LiveEvent(hud);
    if (!session || !event) return;
    const auto now = session->CurrentTime();
    // Before the start the countdown runs to the start, afterwards to the end, so the target
    // switches by itself on a later refresh.
    eventTimer->SetEndTime(event->startTime < now ? event->endTime : event->startTime);
    eventTimer->UpdateTimer(static_cast<int>(now));
}

}  // namespace Fennmoor
