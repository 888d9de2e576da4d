/*
 * Scripted social network that logs each request and queues its answer as a closure until Deliver
 * runs it. Login and graph answers are fixed when asked, while the initialised and logged-in
 * states change only on delivery. There is no lock, so requests and Deliver belong on one thread.
 */
#include "engine/platform/social.hpp"

#include "engine/platform/service_binding.hpp"

namespace engine::social {

using Binding = platform_detail::ServiceBinding<ISocialNetworkSdk, RecordingSocialNetwork>;

ISocialNetworkSdk& Sdk() { return Binding::Get(); }

std::shared_ptr<ISocialNetworkSdk> SetSdk(std::shared_ptr<ISocialNetworkSdk> sdk) {
    return Binding::Set(std::move(sdk));
}

void RecordingSocialNetwork::Init(std::function<void()> onInitComplete, std::function<void(bool)>) {
    calls_.push_back("Init");
    pending_.push_back([this, onInitComplete] {
        // Set before the callback, which can therefore already rely on IsInitialized.
        initialized_ = true;
        if (onInitComplete) onInitComplete();
    });
}

void RecordingSocialNetwork::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                      ResultCallback callback) {
    std::string list;
    for (const std::string& permission : permissions) list += (list.empty() ? "" : ",") + permission;
    calls_.push_back("LogInWithReadPermissions(" + list + ")");
    auto answer = login_ ? *login_ : std::pair<GraphResult, std::string>{GraphResult{"no login scripted"}, ""};
    // A scripted login serves one request; a second login without a new script gets the error
    // answer.
    login_.reset();
    pending_.push_back([this, answer, callback] {
        // Valid also needs a non-null result, so an answer with neither error nor result logs
        // nobody in.
        if (answer.first.Valid()) SetLoggedIn(true, answer.second);
        if (callback) callback(answer.first);
    });
}

void RecordingSocialNetwork::RefreshCurrentAccessToken(std::function<void(const GraphResult&)> done) {
    calls_.push_back("RefreshCurrentAccessToken");
    pending_.push_back([done] {
        // The answer has no error but a null result, so Valid() is false; the token stays
        // unchanged.
        if (done) done(GraphResult{});
    });
}

void RecordingSocialNetwork::AppInvite(const std::string& appLink, const std::string& previewImageUrl) {
    calls_.push_back("AppInvite(" + appLink + (previewImageUrl.empty() ? "" : "," + previewImageUrl) + ")");
}

void RecordingSocialNetwork::GraphGet(const std::string& path, ResultCallback callback) {
    calls_.push_back("GraphGet(" + path + ")");
    auto found = graph_.find(path);
    // Copied now, so rescripting the path affects later requests only. The entry stays and can
    // answer repeated reads.
    GraphResult answer = found != graph_.end() ? found->second : GraphResult{"no answer scripted for " + path};
    pending_.push_back([answer, callback] {
        if (callback) callback(answer);
    });
}

bool RecordingSocialNetwork::Deliver() {
    bool any = false;
    // Answers may ask for more; those run too, in order.
    while (!pending_.empty()) {
        // Moved out first, because an answer that asks again appends to pending_ and would
        // invalidate the iteration. An answer that asks again every time keeps this loop from
        // ending.
        auto now = std::move(pending_);
        pending_.clear();
        for (auto& answer : now) answer();
        any = true;
    }
    return any;
}

}  // namespace engine::social
