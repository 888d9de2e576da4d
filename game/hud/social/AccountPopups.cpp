/*
 * Two decision dialogs, each of which takes its caller's action in Setup, binds its buttons to its
 * own methods and gives the action up when it is used. The migration prompt runs the action
 * whenever it closes and unloads at once. The quit question runs it only on acceptance outside
 * quit mode, and unloads after its animation has played backward.
 */
#include "game/hud/social/AccountPopups.hpp"

#include "engine/core/services/application.hpp"
#include "engine/lang/errors.hpp"
#include "game/hud/social/SocialPanelSupport.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Hud = MapManager::MapHud;
using hud_social::Animate;

// ---- migration prompt ----

void Hud::FacebookMigration::Setup(MapHud* owner, std::function<void()> action) {
    Panel::Setup(owner);
    // Stored before the panel data is checked, so the action still runs on Close when there is no
    // data to bind buttons to.
    continueAction = std::move(action);
    MigrationData = GetPanelData<UiDataPanelFacebookMigration>();
    if (!MigrationData) return;
    auto& d = *MigrationData;
    hud_social::SetKey(d.titleText, hud_social::LocKey("migration_title"));
    hud_social::SetKey(d.bodyText, hud_social::LocKey("migration_body"));
    hud_social::SetKey(d.carryOnText, hud_social::LocKey("migration_continue"));
    hud_social::SetKey(d.goBackText, hud_social::LocKey("migration_stop"));
    auto self = std::static_pointer_cast<FacebookMigration>(Self());
    hud_social::Bind<FacebookMigration>(d.carryOnButton, self, [](FacebookMigration& p) { p.CarryOn(); });
    hud_social::Bind<FacebookMigration>(d.goBackButton, self, [](FacebookMigration& p) { p.GoBack(); });
}

// Does nothing unless facebookAssociate is set.
void Hud::FacebookMigration::CarryOn() {
    // The prompt stays open: an accepted forced association restarts the game.
    if (!facebookAssociate) return;
    if (auto* social = hud_social::SocialManager(hud)) social->SendFacebookCommand(true);
}

void Hud::FacebookMigration::GoBack() {
    // Must be set before Close, which reads it to decide whether to call off the migration.
    cancelled = true;
    Close();
}

void Hud::FacebookMigration::Close() {
    if (closed || hud == nullptr) return;
    closed = true;
    MapHud* owner = hud;
    Panel::Close();
    if (cancelled && facebookAssociate)
        if (auto* social = hud_social::SocialManager(owner)) social->CancelFacebookMigration(true);
    // Moved out and cleared before the call, so the panel no longer holds the action while it
    // runs. It runs whether or not the prompt was cancelled.
    auto action = std::move(continueAction);
    continueAction = nullptr;
    if (action) action();
    Unload(MapHudHideMode::Quick, false);
}

void Hud::FacebookMigration::OpenStore(Section) { throw sys::NotImplementedException(); }

// ---- quit and ignore-prize question ----

void Hud::PopupQuitGame::Setup(MapHud* owner, std::function<void()> action, DecisionMode decisionMode) {
    Panel::Setup(owner);
    mode = decisionMode;
    yesAction = std::move(action);
    QuitGamePanelData = GetPanelData<UiDataPanelQuitGame>();
    if (!QuitGamePanelData) return;
    auto& d = *QuitGamePanelData;
    const bool quit = mode == DecisionMode::QuitGame;
    if (auto* ui = Manager()) inputBlocker = ui->BlockInput();
    // OnceAt reports whether the callback was registered. If it was, input stays blocked until the
    // opening animation ends; if not, nothing would lift the block later, so the else branch drops
    // it at once.
    if (d.rootAnimate && hud_social::OnceAt(d.rootAnimate, true, [weak = std::weak_ptr<Panel>(Self())]() {
            if (auto self = std::static_pointer_cast<PopupQuitGame>(weak.lock())) self->inputBlocker.reset();
        })) {
        d.rootAnimate->SetAnimateState(Animate::State::Forward);
    } else {
        inputBlocker.reset();
    }
    hud_social::SetKey(d.titleText, hud_social::LocKey(quit ? "popups_quit_title" : "popups_ignore_title"));
    hud_social::SetKey(d.bodyText, hud_social::LocKey(quit ? "popups_quit_message" : "popups_ignore_message"));
    hud_social::SetKey(d.acceptText, hud_social::LocKey(quit ? "popups_quit_quit" : "popups_ignore_accept"));
    hud_social::SetKey(d.rejectText, hud_social::LocKey(quit ? "popups_quit_back" : "popups_ignore_reject"));
    auto self = std::static_pointer_cast<PopupQuitGame>(Self());
    hud_social::Bind<PopupQuitGame>(d.quitButton, self, [](PopupQuitGame& p) { p.Accept(); });
    hud_social::Bind<PopupQuitGame>(d.backToGame, self, [](PopupQuitGame& p) { p.Close(); });
}

// Quitting leaves the popup open and the action unused. Otherwise the action is taken out first,
// closing begins, and then it runs, possibly while the popup is still animating away.
void Hud::PopupQuitGame::Accept() {
    if (mode == DecisionMode::QuitGame) {
        engine::Application::Quit();
        return;
    }
    auto action = std::move(yesAction);
    yesAction = nullptr;
    Close();
    if (action) action();
}

void Hud::PopupQuitGame::Close() {
    if (closing || hud == nullptr) return;
    closing = true;
    inputBlocker.reset();
    Panel::Close();
    auto animate = QuitGamePanelData ? QuitGamePanelData->rootAnimate : nullptr;
    // Holds the panel weakly, so a panel destroyed during the animation is not unloaded through a
    // dangling pointer.
    auto finish = [weak = std::weak_ptr<Panel>(Self())]() {
        if (auto self = weak.lock()) self->Unload(MapHudHideMode::Quick, false);
    };
    // If no callback could be registered, the panel unloads immediately, as no event would bring
    // it to finish.
    if (!hud_social::OnceAt(animate, false, finish)) return finish();
    animate->SetAnimateState(Animate::State::Backward);
}

void Hud::PopupQuitGame::OpenStore(Section) { throw sys::NotImplementedException(); }

}  // namespace Fennmoor
