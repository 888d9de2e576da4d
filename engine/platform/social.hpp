#pragma once
// The platform's social-network SDK as the game sees it: initialisation, login with read
// permissions, graph reads and the current access token. Answers come later, on the main
// thread, never within the call that asked. No social network exists on this machine: the bound
// SDK is RecordingSocialNetwork, a scriptable stand-in. The access token is a credential: neither
// the SDK nor its callers write it to a log.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::social {

// A downloaded picture (the SDK's texture).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// One answer of the SDK: an error text (empty on success), a cancelled flag, the result object,
// and for picture requests a texture.
struct GraphResult {
    std::string error;
    bool cancelled = false;
    nlohmann::ordered_json result;  // null when absent
    std::shared_ptr<Picture> texture;

    bool Valid() const { return error.empty() && !cancelled && !result.is_null(); }
};

using ResultCallback = std::function<void(const GraphResult&)>;

class ISocialNetworkSdk {
public:
    virtual ~ISocialNetworkSdk() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions, ResultCallback callback) = 0;
    virtual void GraphGet(const std::string& path, ResultCallback callback) = 0;
    // Empty while nobody is logged in.
    virtual std::string CurrentAccessToken() const = 0;
    // Asks for a fresh access token; done runs with the answer whatever it is.
    virtual void RefreshCurrentAccessToken(std::function<void(const GraphResult&)> done) = 0;
    // The app-invite dialog with the game's page link and an optional preview image.
    virtual void AppInvite(const std::string& appLink, const std::string& previewImageUrl) = 0;
};

ISocialNetworkSdk& Sdk();
// Binds an SDK for a scope (tests, tools); null puts the stand-in back. Returns the previous.
std::shared_ptr<ISocialNetworkSdk> SetSdk(std::shared_ptr<ISocialNetworkSdk> sdk);

// A stand-in social network. A test scripts the login answer, the answer of each graph path and
// whether a player is logged in already; answers run only when the test calls Deliver. Calls()
// records what was asked (permissions and paths, never the token).
class RecordingSocialNetwork final : public ISocialNetworkSdk {
public:
    // Script.
    void SetInitialized(bool initialized) { initialized_ = initialized; }
    void SetLoggedIn(bool loggedIn, std::string token = {}) {
        loggedIn_ = loggedIn;
        token_ = loggedIn ? std::move(token) : std::string();
    }
    // The next login's answer; a valid answer logs the player in with the token.
    void AnswerLogin(GraphResult answer, std::string token = {}) { login_ = {std::move(answer), std::move(token)}; }
    void AnswerGraph(const std::string& path, GraphResult answer) { graph_[path] = std::move(answer); }
    bool Deliver();
    const std::vector<std::string>& Calls() const { return calls_; }

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) override;
    bool IsLoggedIn() const override { return loggedIn_; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, ResultCallback callback) override;
    void GraphGet(const std::string& path, ResultCallback callback) override;
    std::string CurrentAccessToken() const override { return token_; }
    void RefreshCurrentAccessToken(std::function<void(const GraphResult&)> done) override;
    void AppInvite(const std::string& appLink, const std::string& previewImageUrl) override;

private:
    bool initialized_ = false;
    bool loggedIn_ = false;
    std::string token_;
    std::optional<std::pair<GraphResult, std::string>> login_;
    std::map<std::string, GraphResult> graph_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::string> calls_;
};

}  // namespace engine::social
