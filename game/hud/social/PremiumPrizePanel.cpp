/*
 * Runs the prize popup from its first texts to the completion callback. Accept asks the backend
 * for a page address, stores which kind of page is opening and hands the address to the browser.
 * Coming back to the map, or setting the panel up again, reads the stored kind and either checks
 * the claim with the backend or closes as accepted. Reject closes directly in decoration mode and
 * otherwise asks for confirmation first. Session callbacks hold the panel weakly, since an answer
 * may arrive after it is gone.
 */
#include "game/hud/social/PremiumPrizePanel.hpp"

#include "engine/core/services/browser.hpp"
#include "engine/core/services/prefs.hpp"
#include "engine/lang/errors.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/economy/DataStoragePremiumPrize.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/hud/social/SocialPanelSupport.hpp"
#include "game/session/ICommonInitialiser.hpp"
#include "game/session/ShellNotifications.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Prize = MapManager::MapHud::PremiumPrizePanel;
using hud_social::Animate;
using Toggle = Quorvale::Ui::selector_detail::ToggleState;
using Operation = MapManager::MapHud::PremiumPrizeOperation;

namespace {
const Quorvale::DebugLogging::Category LogCategory{"MapHudPremiumPrize"};

// Puts the nested-type prefix before the name, giving for example
// MapManager+MapHud+PremiumPrizePanel+URLResponse, and returns the builder so that Base can be
// chained.
template <class T>
sys::TypeBuilder<T>& Named(sys::TypeBuilder<T>& t, const char* name) {
    return t.Named(std::string("MapManager+MapHud+PremiumPrizePanel+") + name, "Fennmoor");
}
}  // namespace

void Prize::URLResponse::Describe(sys::TypeBuilder<URLResponse>& t) {
    Named(t, "URLResponse").Base<Quorvale::Networking::ISessionMessageResponse>();
    t.Field("url", &URLResponse::url);
}

void Prize::GetPrizeURLCommand::Describe(sys::TypeBuilder<GetPrizeURLCommand>& t) {
    Named(t, "GetPrizeURLCommand").Base<GameCommand>();
    t.Field("prizeId", &GetPrizeURLCommand::prizeId);
    t.Field("eventId", &GetPrizeURLCommand::eventId);
}

// Lists no fields of its own, because prizeId and eventId are described by the base command.
void Prize::HasSubscribedForPrizeURLCommand::Describe(sys::TypeBuilder<HasSubscribedForPrizeURLCommand>& t) {
    Named(t, "HasSubscribedForPrizeURLCommand").Base<GetPrizeURLCommand>();
}

void Prize::GetSocialURLCommand::Describe(sys::TypeBuilder<GetSocialURLCommand>& t) {
    Named(t, "GetSocialURLCommand").Base<GameCommand>();
}

// Removes by prizeId alone; eventId plays no part here. Without a session or a profile nothing
// happens.
void Prize::IgnorePrizeCommand::Process() {
    auto session = GameSession();
    const auto& profile = session ? session->PlayerProfile() : nullptr;
    if (profile) profile->RemovePremiumPrize(prizeId);
}

void Prize::IgnorePrizeCommand::Describe(sys::TypeBuilder<IgnorePrizeCommand>& t) {
    Named(t, "IgnorePrizeCommand").Base<GameCommand>();
    t.Field("prizeId", &IgnorePrizeCommand::prizeId);
    t.Field("eventId", &IgnorePrizeCommand::eventId);
}

// Only 1 and 2 map to a page kind. A missing key or another number, such as 7, reads as Default,
// so no value outside the enum gets through.
Prize::UrlMode Prize::OpenUrlMode() {
    if (!engine::Preferences::HasKey(OpenUrlModeKey)) return UrlMode::Default;
    const int stored = engine::Preferences::GetInt(OpenUrlModeKey);
    return stored == 1 ? UrlMode::Subscription : stored == 2 ? UrlMode::PremiumPrize : UrlMode::Default;
}

// Saved at once instead of at some later point, since the mode has to survive the game being
// stopped while the browser is in front.
void Prize::SetOpenUrlMode(UrlMode mode) {
    engine::Preferences::SetInt(OpenUrlModeKey, static_cast<int>(mode));
    engine::Preferences::Save();
}

void Prize::Setup(MapHud* owner, const std::string& prize, AgeMode ageMode,
                  std::function<void(PremiumPrizeOperation, std::string, AgeMode)> action, bool decoration) {
    Panel::Setup(owner);
    completionAction = std::move(action);
    selectedAgeMode = ageMode;
    prizeId = prize;
    forDecoration = decoration;
    // When no row has this key, prizeData keeps its earlier value, null on a new panel, and
    // Expired then answers false.
    if (auto* data = hud->DataManager())
        for (const auto& [key, row] : data->PremiumPrizeMap())
            if (key == prize) prizeData = row;
    PremiumPrizePanelData = GetPanelData<UiDataPanelPremiumPrize>();
    if (!PremiumPrizePanelData) return;
    auto& d = *PremiumPrizePanelData;
    auto text = [](const char* key) { return hud_social::LocKey(Sheet, key); };
    hud_social::SetKey(d.titleText, text(decoration ? "title_social_sub" : "title"));
    hud_social::SetKey(d.bodyText, text(decoration ? "body_social_sub" : "body_prize_claim"));
    // Needs prizeData from the loop above, as Expired reads it. The sign-up page has no expiry, so
    // decoration mode shows the normal accept text.
    hud_social::SetKey(d.acceptText, text(!decoration && Expired() ? "expired" : "accept"));
    hud_social::SetKey(d.rejectText, text("reject"));
    if (d.smallImage) d.smallImage->SetCurrentState(decoration ? Toggle::On : Toggle::Off);
    auto self = std::static_pointer_cast<PremiumPrizePanel>(Self());
    // The button goes off before the request so that a second press cannot send another. GetUrl,
    // OpenUrl and the return to the game are responsible for switching it on again.
    hud_social::Bind<PremiumPrizePanel>(d.acceptButton, self, [](PremiumPrizePanel& p) {
        p.EnableAccept(false);
        p.GetUrl(p.forDecoration);
    });
    std::weak_ptr<PremiumPrizePanel> weak = self;
    hud_social::Bind<PremiumPrizePanel>(d.rejectButton, self, [weak](PremiumPrizePanel& p) {
        if (p.forDecoration) return p.Close(Operation::Reject);
        // Giving up a prize is confirmed first. The popup's action holds the panel weakly, as the
        // panel may be gone by the time of the answer; once locked, the pointer keeps it alive for
        // IgnorePrize even if Close unloads it at once.
        p.hud->OpenQuitGame(DecisionMode::IgnorePrize, [weak]() {
            auto panel = weak.lock();
            if (!panel) return;
            panel->Close(Operation::Reject);
            panel->IgnorePrize();
        });
    });
    // Opened as Default, so coming back from the terms page neither checks a claim nor closes the
    // panel.
    hud_social::Bind<PremiumPrizePanel>(d.tcButton, self, [](PremiumPrizePanel& p) {
        auto* data = p.hud ? p.hud->DataManager() : nullptr;
        const auto& globals = data ? data->Globals() : nullptr;
        p.OpenUrl(globals ? globals->prizeTermsAndConditionsUrl : std::string(), UrlMode::Default);
    });
    if (d.prizeImage) d.prizeImage->imageReference.SetValue(GetImageReference(prize));
    if (d.panelAnimate) d.panelAnimate->SetAnimateState(Animate::State::Forward);
    // Comes last because a stored Subscription closes the panel right here, and Close needs the
    // panel data and the completion already in place.
    HandleGameReturnOrRestart();
}

// The map picks the asset name from the HUD's sprite parameters plus the object type and the prize
// id. Without a map the reference is empty.
std::string Prize::GetImageReference(const std::string& prize) const {
    if (!hud || !hud->Map()) return std::string();
    ParameterMap parameters;
    hud->AddSpriteParameters(parameters);
    parameters.Add("ObjectType", "premiumprize");
    parameters.Add("PrizeId", prize);
    return hud->Map()->AssetName(parameters);
}

std::shared_ptr<GameSessionManager::IGameCommandSession> Prize::CommandSession() const {
    auto* common = hud ? hud->CommonInitialiser() : nullptr;
    return common ? common->CommandSession() : nullptr;
}

// The claim, the check and the ignore command all take their ids from the front of the profile's
// list. Null when there is no session, profile, list or entry, so callers must test the result.
std::shared_ptr<Profile::EventPremiumPrize> Prize::FirstPrize() const {
    auto* session = hud ? hud->Session() : nullptr;
    const auto& profile = session ? session->PlayerProfile() : nullptr;
    if (!profile || !profile->PremiumPrizeList || profile->PremiumPrizeList->empty()) return nullptr;
    return profile->PremiumPrizeList->front();
}

// A missing row or session counts as not expired.
bool Prize::Expired() const {
    auto* session = hud ? hud->Session() : nullptr;
    return prizeData && session && prizeData->HasExpired(static_cast<int>(session->CurrentTime()));
}

void Prize::EnableAccept(bool enabled) {
    if (PremiumPrizePanelData && PremiumPrizePanelData->acceptButton)
        PremiumPrizePanelData->acceptButton->pressEnabled.SetValue(enabled);
}

// Requests the page address and opens it when the answer arrives. Paths that end without an
// address switch accept back on: no session, no won prize, an answer of another type, or an error.
// Otherwise the button would stay dead.
void Prize::GetUrl(bool decoration) {
    auto session = CommandSession();
    if (!session) return EnableAccept(true);
    std::weak_ptr<PremiumPrizePanel> weak = std::static_pointer_cast<PremiumPrizePanel>(Self());
    const UrlMode mode = decoration ? UrlMode::Subscription : UrlMode::PremiumPrize;
    auto operation = std::make_shared<Quorvale::Networking::SessionResponseOperation>();
    operation->responseAction.Subscribe([weak, mode](const auto&, const auto&, const auto& answer) {
        auto panel = weak.lock();
        auto response = std::dynamic_pointer_cast<URLResponse>(answer);
        if (!panel) return;
        if (!response) return panel->EnableAccept(true);
        panel->OpenUrl(response->url, mode);
    });
    // Not claimed: the failure also goes to the session's error handling.
    operation->errorHandler.Subscribe([weak](const auto&, const auto&) {
        if (auto panel = weak.lock()) panel->EnableAccept(true);
        return false;
    });
    if (decoration) {
        session->SendMessageReceiveResponse<URLResponse>(session->CreateCommand<GetSocialURLCommand>(), operation);
        return;
    }
    // Only the claim needs a won prize; the sign-up request above has already returned without
    // looking at the list.
    const auto first = FirstPrize();
    if (!first) return EnableAccept(true);
    auto command = session->CreateCommand<GetPrizeURLCommand>();
    command->prizeId = first->prizeId;
    command->eventId = first->eventId;
    session->SendMessageReceiveResponse<URLResponse>(command, operation);
}

void Prize::OpenUrl(const std::string& url, UrlMode mode) {
    // A page that does not open leaves nothing pending.
    if (!engine::Browser::IsOpenable(url)) {
        Quorvale::DebugLogging::LogWarning(LogCategory, "The page address is not an https address; nothing opens");
        EnableAccept(true);
        return;
    }
    // The mode is stored and the listener registered before the browser opens, because the game
    // may be paused or ended from that moment on.
    SetOpenUrlMode(mode);
    // The flag keeps a single subscription on returnListener, however many pages are opened before
    // the player returns.
    if (!listening && hud && hud->Map()) {
        listening = true;
        std::weak_ptr<PremiumPrizePanel> weak = std::static_pointer_cast<PremiumPrizePanel>(Self());
        hud->Map()->Listen<NotificationReturnToMapFromApplicationPause>(
            &returnListener, std::function<void(const NotificationReturnToMapFromApplicationPause&)>(
                                 [weak](const NotificationReturnToMapFromApplicationPause&) {
                                     if (auto panel = weak.lock()) panel->ReturnToGameListener();
                                 }));
    }
    engine::Browser::OpenUrl(url);
}

void Prize::ReturnToGameListener() {
    // The map is fetched before the handling, which may close and unload the panel. Close then
    // clears the listening flag itself, and nothing is left to stop here.
    MapManager* map = hud ? hud->Map() : nullptr;
    HandleGameReturnOrRestart();
    if (listening && map) map->StopListener(&returnListener);
    listening = false;
}

// Acts on the stored mode: PremiumPrize asks the backend whether the claim is done, Subscription
// closes as accepted without asking, and Default does nothing. The mode then goes back to Default,
// so a later return does not repeat the action.
void Prize::HandleGameReturnOrRestart() {
    const UrlMode mode = OpenUrlMode();
    if (mode == UrlMode::PremiumPrize) {
        const auto first = FirstPrize();
        auto session = CommandSession();
        if (first && session) {
            std::weak_ptr<PremiumPrizePanel> weak = std::static_pointer_cast<PremiumPrizePanel>(Self());
            auto command = session->CreateCommand<HasSubscribedForPrizeURLCommand>();
            command->prizeId = first->prizeId;
            command->eventId = first->eventId;
            auto operation = std::make_shared<Quorvale::Networking::SessionResponseOperation>();
            operation->completeAction.Subscribe([weak](const auto&, const auto& transport) {
                auto panel = weak.lock();
                // Only 204 removes the prize from the local profile and closes the panel as
                // accepted. Another status leaves the panel open.
                if (!panel || !transport || transport->StatusCodeValue() != 204) return;
                if (const auto prize = panel->FirstPrize()) {
                    auto* session = panel->hud ? panel->hud->Session() : nullptr;
                    if (session && session->PlayerProfile()) session->PlayerProfile()->RemovePremiumPrize(prize->prizeId);
                }
                panel->Close(Operation::Accept);
            });
            // Claims a 400, which keeps it from the session's error handling. Other failures, and
            // one without a transport, stay unclaimed.
            operation->errorHandler.Subscribe(
                [](const auto&, const auto& transport) { return transport && transport->StatusCodeValue() == 400; });
            session->SendMessage(command, operation);
        }
        // Does not wait for the check's answer, so the claim page can be opened again if the check
        // does not close the panel.
        EnableAccept(true);
    } else if (mode == UrlMode::Subscription) {
        Close(Operation::Accept);
    }
    SetOpenUrlMode(UrlMode::Default);
}

// Sent without an operation, so the panel does not react to the answer. Without a won prize or a
// session nothing is sent.
void Prize::IgnorePrize() {
    const auto first = FirstPrize();
    auto session = CommandSession();
    if (!first || !session) return;
    auto command = session->CreateCommand<IgnorePrizeCommand>();
    command->prizeId = first->prizeId;
    command->eventId = first->eventId;
    session->SendMessage(command);
}

// Catches a prize that runs out while the popup is open. The panel stays up and the reject button
// is left as it is.
void Prize::Refresh() {
    if (!Expired() || !PremiumPrizePanelData) return;
    EnableAccept(false);
    hud_social::SetKey(PremiumPrizePanelData->acceptText, hud_social::LocKey(Sheet, "expired"));
}

// The first call decides the operation: a Reject that arrives while an Accept is still animating
// returns at the closing flag. The return listener is stopped here too, so that coming back to the
// map no longer reaches a closing panel.
void Prize::Close(PremiumPrizeOperation operation) {
    if (closing || hud == nullptr) return;
    closing = true;
    if (listening && hud->Map()) hud->Map()->StopListener(&returnListener);
    listening = false;
    Panel::Close();
    if (PremiumPrizePanelData && PremiumPrizePanelData->rootCanvasGroup)
        PremiumPrizePanelData->rootCanvasGroup->interactable.SetValue(false);
    auto animate = PremiumPrizePanelData ? PremiumPrizePanelData->panelAnimate : nullptr;
    auto finish = [weak = std::weak_ptr<Panel>(Self()), operation]() {
        auto self = std::static_pointer_cast<PremiumPrizePanel>(weak.lock());
        if (!self) return;
        // Expiry is read before Unload, while the session is still at hand, and it outranks the
        // operation: an Accept on an expired prize is reported as Expired.
        const bool expired = self->Expired();
        self->Unload(MapHudHideMode::Quick, false);
        // Moved out and cleared before the call, so the completion cannot run twice and the panel
        // no longer holds it while it runs.
        auto done = std::move(self->completionAction);
        self->completionAction = nullptr;
        if (done) done(expired ? Operation::Expired : operation, DefaultEmailAddress, self->selectedAgeMode);
    };
    // Registered before the animation starts, so its end cannot be missed. A false result means
    // that no end will be reported, and the panel finishes at once.
    if (!hud_social::OnceAt(animate, false, finish)) return finish();
    animate->SetAnimateState(Animate::State::Backward);
}

// HasStoreRoute answers false for this panel, so a caller has to ask that first; a call that gets
// here throws.
void Prize::OpenStore(Section) { throw sys::NotImplementedException(); }

}  // namespace Fennmoor
