#pragma once
// The premium prize popup: a won real-world prize is claimed on a web page of the backend or
// ignored; in decoration mode the same popup sends the player to the mailing-list sign-up page.
// Which page is open is stored, so a claim page left open across a restart is checked at the
// next set-up.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/core/notifications/INotification.hpp"
#include "game/hud/MapHud.hpp"
#include "game/session/commands/GameCommands.hpp"

namespace Fennmoor {

class UiDataPanelPremiumPrize;
class DataStoragePremiumPrize;

class MapManager::MapHud::PremiumPrizePanel : public MapManager::MapHud::Panel {
public:
    using AgeMode = MapHud::AgeMode;
    using GameCommand = GameSessionManager::GameSessionCommon::GameCommand;
    enum class UrlMode { Default = 0, Subscription = 1, PremiumPrize = 2 };
    static inline const char* const OpenUrlModeKey = "PremiumPrizePanel.OpenUrlMode";
    static inline const char* const DefaultEmailAddress = "";
    static inline const char* const Sheet = "premiumprize";

    class URLResponse : public Quorvale::Networking::ISessionMessageResponse {
    public:
        std::string url;
        static void Describe(sys::TypeBuilder<URLResponse>& t);
    };
    class GetPrizeURLCommand : public GameCommand {
    public:
        using Answer = URLResponse;
        std::string prizeId;
        std::int64_t eventId = 0;
        std::string Resource() const override { return "prize/claim"; }
        RequestMethod Method() const override { return RequestMethod::Post; }
        bool CanValidate() const override { return false; }
        void Process() override {}
        static void Describe(sys::TypeBuilder<GetPrizeURLCommand>& t);
    };
    // Answered 204 once the claim is complete.
    class HasSubscribedForPrizeURLCommand : public GetPrizeURLCommand {
    public:
        QueryParameterList QueryParameters() const override { return {{"check", "1"}}; }
        static void Describe(sys::TypeBuilder<HasSubscribedForPrizeURLCommand>& t);
    };
    class GetSocialURLCommand : public GameCommand {
    public:
        using Answer = URLResponse;
        std::string Resource() const override { return "subscribe/mailing"; }
        RequestMethod Method() const override { return RequestMethod::Get; }
        bool CanValidate() const override { return false; }
        void Process() override {}
        static void Describe(sys::TypeBuilder<GetSocialURLCommand>& t);
    };
    // Its local apply removes the won prize from the profile.
    class IgnorePrizeCommand : public GameCommand {
    public:
        std::string prizeId;
        std::int64_t eventId = 0;
        std::string Resource() const override { return "prize/ignore"; }
        RequestMethod Method() const override { return RequestMethod::Post; }
        bool CanValidate() const override { return false; }
        void Process() override;
        static void Describe(sys::TypeBuilder<IgnorePrizeCommand>& t);
    };

    using Panel::Panel;
    using Panel::Setup;
    void Setup(MapHud* owner, const std::string& prize, AgeMode ageMode,
               std::function<void(PremiumPrizeOperation, std::string, AgeMode)> action, bool decoration);
    // An expired prize cannot be accepted.
    void Refresh() override;
    // The completion runs once the closing animation has ended.
    void Close(PremiumPrizeOperation operation);
    void Close() override { Close(PremiumPrizeOperation::Reject); }
    void OpenStore(Section section) override;
    bool HasStoreRoute() const override { return false; }

    static UrlMode OpenUrlMode();
    static void SetOpenUrlMode(UrlMode mode);
    void GetUrl(bool decoration);
    // Only https pages open.
    void OpenUrl(const std::string& url, UrlMode mode);
    void HandleGameReturnOrRestart();
    void IgnorePrize();
    std::string GetImageReference(const std::string& prize) const;

    std::shared_ptr<UiDataPanelPremiumPrize> PremiumPrizePanelData;
    std::shared_ptr<DataStoragePremiumPrize> prizeData;
    std::function<void(PremiumPrizeOperation, std::string, AgeMode)> completionAction;
    AgeMode selectedAgeMode = AgeMode::Confirm;
    std::string prizeId;
    bool forDecoration = false;

private:
    void ReturnToGameListener();
    void EnableAccept(bool enabled);
    bool Expired() const;
    std::shared_ptr<Profile::EventPremiumPrize> FirstPrize() const;
    std::shared_ptr<GameSessionManager::IGameCommandSession> CommandSession() const;

    // The key of the return-to-map subscription, so that stopping it ends no other.
    struct ReturnListener : Quorvale::NotificationManagement::INotificationListener {};
    ReturnListener returnListener;
    bool listening = false;
    bool closing = false;
};

}  // namespace Fennmoor
