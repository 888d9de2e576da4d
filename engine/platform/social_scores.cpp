/*
 * Scripted score service: requests are logged, their outcome is captured at once, and the callback
 * waits in one queue until Deliver. The platform owns its local user, which writes to the
 * platform's log and queue through a back pointer. Changing the script therefore affects later
 * requests, not those already queued.
 */
#include "engine/platform/social_scores.hpp"

namespace engine::social {

// The user holds a plain pointer to this platform, so a caller that keeps the user must not make
// requests on it after the platform is gone.
RecordingScorePlatform::RecordingScorePlatform() : localUser_(std::make_shared<LocalUser>(this)) {}

void RecordingScorePlatform::AnswerFriends(bool success, std::vector<RecordedScoreProfile> friends) {
    friendsSucceed_ = success;
    friends_ = std::move(friends);
}

bool RecordingScorePlatform::Deliver() {
    if (pending_.empty()) return false;
    // Takes one batch: requests made by these callbacks go into the emptied queue and wait for the
    // next Deliver.
    auto answers = std::move(pending_);
    pending_.clear();
    for (auto& answer : answers) answer();
    return true;
}

std::shared_ptr<IScoreLocalUser> RecordingScorePlatform::localUser() const { return localUser_; }

void RecordingScorePlatform::Authenticate(IScoreLocalUser& user, std::function<void(bool)> callback) {
    calls_.push_back("Authenticate");
    // The user queues the answer, so one call logs two entries, Authenticate and then
    // LocalUser.Authenticate.
    user.Authenticate(std::move(callback));
}

void RecordingScorePlatform::LoadFriends(IScoreLocalUser& user, std::function<void(bool)> callback) {
    calls_.push_back("LoadFriends");
    user.LoadFriends(std::move(callback));
}

void RecordingScorePlatform::LoadUsers(const std::vector<std::string>& userIds,
                                       std::function<void(ScoreProfileList)> callback) {
    std::string call = "LoadUsers";
    for (const auto& id : userIds) call += " " + id;
    calls_.push_back(call);
    ScoreProfileList found;
    for (const auto& id : userIds) {
        auto it = users_.find(id);
        // Unknown ids are skipped, so the list may be shorter than the request and cannot be
        // matched by position: asking for a, b, c with b unknown gives a, c. Each hit is a fresh
        // copy, even for a repeated id.
        if (it != users_.end()) found.push_back(std::make_shared<RecordedScoreProfile>(it->second));
    }
    Later([callback = std::move(callback), found = std::move(found)] {
        if (callback) callback(found);
    });
}

void RecordingScorePlatform::ReportProgress(const std::string& achievementId, double progress,
                                            std::function<void(bool)> callback) {
    // to_string writes six decimals, so a progress of 50 is logged as 50.000000.
    calls_.push_back("ReportProgress " + achievementId + " " + std::to_string(progress));
    Later([callback = std::move(callback), ok = reportsSucceed_] {
        if (callback) callback(ok);
    });
}

void RecordingScorePlatform::ReportScore(std::int64_t score, const std::string& board, std::function<void(bool)> callback) {
    calls_.push_back("ReportScore " + std::to_string(score) + " " + board);
    Later([callback = std::move(callback), ok = reportsSucceed_] {
        if (callback) callback(ok);
    });
}

void RecordingScorePlatform::LocalUser::Authenticate(std::function<void(bool)> callback) {
    platform_->calls_.push_back("LocalUser.Authenticate");
    bool ok = platform_->loginSucceeds_;
    platform_->Later([this, callback = std::move(callback), ok] {
        // A failed login leaves an earlier successful one in place; nothing here clears the flag.
        if (ok) authenticated_ = true;
        if (callback) callback(ok);
    });
}

void RecordingScorePlatform::LocalUser::LoadFriends(std::function<void(bool)> callback) {
    platform_->calls_.push_back("LocalUser.LoadFriends");
    bool ok = platform_->friendsSucceed_;
    auto friends = platform_->friends_;
    platform_->Later([this, callback = std::move(callback), ok, friends = std::move(friends)] {
        if (ok) {
            // Only a success replaces the list; a failure keeps the friends loaded before. The new
            // list is complete before the callback runs, so the callback can read friends().
            friends_.clear();
            for (const auto& f : friends) friends_.push_back(std::make_shared<RecordedScoreProfile>(f));
        }
        if (callback) callback(ok);
    });
}

}  // namespace engine::social
