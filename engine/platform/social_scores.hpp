#pragma once
// The engine's contract for score services (leaderboards, achievements and their players): a
// platform, its local user and the profiles of other players. Answers come later, on the main
// thread, never within the call that asked. No score service exists on this machine: the one
// implementation is RecordingScorePlatform, a scriptable stand-in.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/social.hpp"

namespace engine::social {

enum class ScoreUserState { Online = 0, OnlineAndAway = 1, OnlineAndBusy = 2, Offline = 3, Playing = 4 };

class IScoreUserProfile {
public:
    virtual ~IScoreUserProfile() = default;
    virtual std::string userName() const = 0;
    virtual std::string id() const = 0;
    virtual bool isFriend() const = 0;
    virtual ScoreUserState state() const = 0;
    // Null when the service has no picture.
    virtual std::shared_ptr<Picture> image() const = 0;
};

using ScoreProfileList = std::vector<std::shared_ptr<IScoreUserProfile>>;

class IScoreLocalUser : public virtual IScoreUserProfile {
public:
    virtual void Authenticate(std::function<void(bool)> callback) = 0;
    virtual void LoadFriends(std::function<void(bool)> callback) = 0;
    // The friends of the last successful load.
    virtual ScoreProfileList friends() const = 0;
    virtual bool authenticated() const = 0;
    virtual bool underage() const = 0;
};

class IScorePlatform {
public:
    virtual ~IScorePlatform() = default;
    virtual std::shared_ptr<IScoreLocalUser> localUser() const = 0;
    virtual void Authenticate(IScoreLocalUser& user, std::function<void(bool)> callback) = 0;
    virtual void LoadFriends(IScoreLocalUser& user, std::function<void(bool)> callback) = 0;
    virtual void LoadUsers(const std::vector<std::string>& userIds, std::function<void(ScoreProfileList)> callback) = 0;
    virtual void ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> callback) = 0;
    virtual void ReportScore(std::int64_t score, const std::string& board, std::function<void(bool)> callback) = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI() = 0;
};

// A profile as the stand-in hands it out.
struct RecordedScoreProfile : IScoreUserProfile {
    std::string name;
    std::string identifier;
    bool friendFlag = false;
    ScoreUserState userState = ScoreUserState::Offline;
    std::shared_ptr<Picture> picture;
    std::string userName() const override { return name; }
    std::string id() const override { return identifier; }
    bool isFriend() const override { return friendFlag; }
    ScoreUserState state() const override { return userState; }
    std::shared_ptr<Picture> image() const override { return picture; }
};

// A stand-in score service. A test scripts whether logins and reports succeed, the friends and the
// players by id; answers run only when the test calls Deliver. Calls() records what was asked.
class RecordingScorePlatform final : public IScorePlatform {
public:
    class LocalUser;

    RecordingScorePlatform();

    // Script.
    void AnswerLogins(bool success) { loginSucceeds_ = success; }
    void AnswerFriends(bool success, std::vector<RecordedScoreProfile> friends);
    void AnswerReports(bool success) { reportsSucceed_ = success; }
    void AddUser(RecordedScoreProfile profile) { users_[profile.identifier] = std::move(profile); }
    // Runs the answers asked for so far, in order; false when there were none.
    bool Deliver();
    const std::vector<std::string>& Calls() const { return calls_; }

    std::shared_ptr<IScoreLocalUser> localUser() const override;
    void Authenticate(IScoreLocalUser& user, std::function<void(bool)> callback) override;
    void LoadFriends(IScoreLocalUser& user, std::function<void(bool)> callback) override;
    void LoadUsers(const std::vector<std::string>& userIds, std::function<void(ScoreProfileList)> callback) override;
    void ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> callback) override;
    void ReportScore(std::int64_t score, const std::string& board, std::function<void(bool)> callback) override;
    void ShowAchievementsUI() override { calls_.push_back("ShowAchievementsUI"); }
    void ShowLeaderboardUI() override { calls_.push_back("ShowLeaderboardUI"); }

private:
    friend class LocalUser;
    void Later(std::function<void()> answer) { pending_.push_back(std::move(answer)); }

    std::shared_ptr<LocalUser> localUser_;
    bool loginSucceeds_ = true;
    bool friendsSucceed_ = true;
    bool reportsSucceed_ = true;
    std::vector<RecordedScoreProfile> friends_;
    std::map<std::string, RecordedScoreProfile> users_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::string> calls_;
};

class RecordingScorePlatform::LocalUser final : public IScoreLocalUser {
public:
    explicit LocalUser(RecordingScorePlatform* platform) : platform_(platform) {}
    std::string name;
    std::string identifier;
    ScoreUserState userState = ScoreUserState::Online;
    std::shared_ptr<Picture> picture;

    std::string userName() const override { return name; }
    std::string id() const override { return identifier; }
    bool isFriend() const override { return false; }
    ScoreUserState state() const override { return userState; }
    std::shared_ptr<Picture> image() const override { return picture; }

    void Authenticate(std::function<void(bool)> callback) override;
    void LoadFriends(std::function<void(bool)> callback) override;
    ScoreProfileList friends() const override { return friends_; }
    bool authenticated() const override { return authenticated_; }
    bool underage() const override { return false; }

private:
    friend class RecordingScorePlatform;
    RecordingScorePlatform* platform_;
    bool authenticated_ = false;
    ScoreProfileList friends_;
};

}  // namespace engine::social
