/*
 * Runs two exchanges with the backend through hooks: associating the player's account with the
 * social login, and fetching the friends' summaries. SendFacebookCommand decides whether a request
 * is needed, SendAssociation sends it and OnAssociationAnswer turns the answer into a stored
 * state; SendFriendSummaryCommand and OnSummaries call each other until the last page is merged
 * and stored. A failed answer sets the matching ready flag too, so code waiting on it can go on.
 * What must outlast a run is kept in PlayerPreferences, and OnInitialise has to read it before
 * summaries are requested, because the kind of fetch depends on it.
 */
#include "game/shell/FennmoorSocialManager.hpp"

#include <openssl/evp.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <unordered_map>

#include "engine/core/time/routine.hpp"
#include "engine/lang/errors.hpp"
#include "framework/core/application/PlayerPreferences.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "framework/io/json/JsonDrossikHelper.hpp"
#include "framework/platform/social/FacebookSocialPlatform.hpp"
#include "game/session/ShellNotifications.hpp"

namespace Fennmoor {

namespace {
using Prefs = Quorvale::Utilities::PlayerPreferences;
using Json = Quorvale::Json::JsonDrossikHelper;

// Hashes the text with the given algorithm and writes the bytes as hexadecimal. The bytes 0x0A
// 0xFF become "0A-FF" with pairs set and "0aff" without. Stored digests are compared as text, so a
// change of format would make each one already stored look different.
std::string Digest(const std::string& text, const EVP_MD* kind, bool pairs) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, kind, nullptr) != 1) {
        throw sys::InvalidOperationException("A digest could not be computed");
    }
    std::string out;
    // Two hexadecimal digits and the terminating zero need three of these four characters.
    char byte[4];
    for (unsigned int i = 0; i < length; ++i) {
        if (pairs && i > 0) out += '-';
        std::snprintf(byte, sizeof byte, pairs ? "%02X" : "%02x", digest[i]);
        out += byte;
    }
    return out;
}
}  // namespace

void FennmoorSocialManager::Bind() { Quorvale::ManagerBinding<IFennmoorSocialManager>::Bind<FennmoorSocialManager>(); }

void FennmoorSocialManager::OnInitialise() {
    SocialManager::OnInitialise();
    ReadStoredSummaries();
    // OnSummaries moves only the stored cursor forward and leaves this member as it was read here.
    since = Prefs::HasKey(SinceKey) ? Prefs::GetString(SinceKey) : std::string();
}

// Only the fixed list type is read, so stored text cannot choose what is built; a copy that does
// not read is dropped and fetched again rather than failing every start.
void FennmoorSocialManager::ReadStoredSummaries() {
    if (!Prefs::HasKey(SummariesKey)) return;
    try {
        friendDataList = Json::DeserialiseObject<SummaryList>(Prefs::GetString(SummariesKey), false, false);
    } catch (const std::exception& e) {
        Quorvale::DebugLogging::LogError(LogCategory, std::string("The stored friend summaries could not be read (") +
                                                          typeid(e).name() + "); they are fetched again");
        // With no list, SendFriendSummaryCommand chooses a full fetch even if a cursor is still
        // stored.
        friendDataList = nullptr;
        Prefs::DeleteKey(SummariesKey);
    }
}

Quorvale::Social::FacebookSocialPlatform* FennmoorSocialManager::FacebookPlatform() const {
    return dynamic_cast<Quorvale::Social::FacebookSocialPlatform*>(
        GetMatchingSocialPlatform(typeid(Quorvale::Social::FacebookSocialPlatform)));
}

Quorvale::Social::ProfileList FennmoorSocialManager::FacebookFriends() const {
    auto* platform = FacebookPlatform();
    auto* user = platform ? platform->LocalUser() : nullptr;
    return user ? user->friends() : Quorvale::Social::ProfileList{};
}

FennmoorSocialManager::FacebookState FennmoorSocialManager::FacebookAssociation() const {
    if (!Prefs::HasKey(AssociationKey)) return FacebookState::None;
    const int stored = Prefs::GetInt(AssociationKey);
    // A number outside the enum, such as -1 or 4, counts as None instead of being cast to a state
    // that does not exist. The upper bound is the last enumerator, so a state added after it must
    // move the bound.
    if (stored < 0 || stored > static_cast<int>(FacebookState::MigrationCancelled)) return FacebookState::None;
    return static_cast<FacebookState>(stored);
}

std::string FennmoorSocialManager::FacebookToken() const {
    return Prefs::HasKey(TokenKey) ? Prefs::GetString(TokenKey) : std::string();
}

void FennmoorSocialManager::SetAssociation(FacebookState state) {
    Prefs::SetInt(AssociationKey, static_cast<int>(state));
    Prefs::Save();
}

void FennmoorSocialManager::ResetFacebookAssociation() { SetAssociation(FacebookState::None); }

void FennmoorSocialManager::CancelFacebookMigration(bool force) {
    // Without force only an associated account changes; None and AssociationFailed stay. Once
    // stored, MigrationCancelled makes SendFacebookCommand return early until the association is
    // reset.
    if (force || FacebookAssociation() == FacebookState::Associated) SetAssociation(FacebookState::MigrationCancelled);
}

void FennmoorSocialManager::InviteFriends() {
    if (hooks.inviteFriends) hooks.inviteFriends();
}

std::string FennmoorSocialManager::Sha256Hex(const std::string& text) { return Digest(text, EVP_sha256(), false); }

// The ids are taken by value because they are sorted here. Sorting makes the result independent of
// the order in which the platform lists the friends: "b", "a" and "a", "b" both hash "a;b".
std::string FennmoorSocialManager::FriendsFingerprint(std::vector<std::string> ids) {
    std::sort(ids.begin(), ids.end());
    std::string joined;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) joined += ';';
        joined += ids[i];
    }
    return Digest(joined, EVP_md5(), true);
}

// Takes one of three ways: nothing is sent when the stored state rules it out or no user is logged
// in; an associated account with a known token sends only if its friend list changed; everything
// else sends at once.
void FennmoorSocialManager::SendFacebookCommand(bool forceAssociation) {
    auto* platform = FacebookPlatform();
    auto* user = platform ? platform->LocalUser() : nullptr;
    const FacebookState state = FacebookAssociation();
    if (state == FacebookState::MigrationCancelled || state == FacebookState::AssociationFailed || user == nullptr ||
        !user->authenticated()) {
        facebookReady = true;
        return;
    }
    const std::string token = platform->AccessToken();
    const std::string facebookId = user->id();
    // The stored value is the digest of the token, so the current token is hashed before the
    // comparison. A new token fails this test and goes straight to SendAssociation.
    if (state == FacebookState::Associated && FacebookToken() == Sha256Hex(token)) {
        // The friends arrive later, when this manager may be gone; the callback therefore holds a
        // Ref and checks it instead of using this.
        engine::Ref<FennmoorSocialManager> self(this);
        user->LoadFriends([self, token, facebookId, forceAssociation](bool loaded) {
            auto* manager = self.get();
            if (manager == nullptr) return;
            // The platform and its user are looked up again, as either may have changed while the
            // friends were loading.
            auto* platform = manager->FacebookPlatform();
            if (!loaded || platform == nullptr || platform->LocalUser() == nullptr) {
                manager->facebookReady = true;
                return;
            }
            std::vector<std::string> ids;
            for (const auto& f : platform->LocalUser()->GetFriends())
                if (f) ids.push_back(f->id());
            const std::string fingerprint = FriendsFingerprint(std::move(ids));
            // The same friends as last time mean the backend has nothing new to learn, so the step
            // ends here.
            if (Prefs::HasKey(FriendsHashKey) && Prefs::GetString(FriendsHashKey) == fingerprint) {
                manager->facebookReady = true;
                return;
            }
            Prefs::SetString(FriendsHashKey, fingerprint);
            Prefs::Save();
            manager->SendAssociation(facebookId, token, forceAssociation);
        });
        return;
    }
    SendAssociation(facebookId, token, forceAssociation);
}

void FennmoorSocialManager::SendAssociation(const std::string& facebookId, const std::string& token,
                                            bool forceAssociation) {
    if (!hooks.associate) {
        Quorvale::DebugLogging::LogWarning(LogCategory, "No association request is joined: the account stays as it is");
        facebookReady = true;
        return;
    }
    AssociationRequest request;
    request.facebookId = facebookId;
    request.authToken = token;
    request.forceAssociation = forceAssociation;
    engine::Ref<FennmoorSocialManager> self(this);
    hooks.associate(request, [self, token, forceAssociation](Outcome outcome) {
        auto* manager = self.get();
        // If the manager is gone the answer is false, which leaves a failure to the sender's own
        // handling.
        return manager ? manager->OnAssociationAnswer(outcome, token, forceAssociation) : false;
    });
}

// Turns the answer into state. For example, 200 stores the association, 409 raises the migration
// flag and leaves the stored state alone, 404 stores AssociationFailed, which keeps later calls
// from sending, and 503 or no answer changes nothing stored, so a later call can try again. The
// result tells the sender whether the failure was dealt with.
bool FennmoorSocialManager::OnAssociationAnswer(Outcome outcome, const std::string& token, bool forceAssociation) {
    if (outcome.Succeeded()) {
        Trigger(NotificationConnectedToFacebook());
        // An accepted forced association stores neither token nor state here; the migration hook
        // takes over instead.
        if (forceAssociation) {
            if (hooks.migratePlayer) hooks.migratePlayer();
        } else {
            Prefs::SetString(TokenKey, Sha256Hex(token));
            // SetAssociation also saves the preferences, which writes out the token digest set
            // just before it.
            SetAssociation(FacebookState::Associated);
        }
        SetReadyLater();
        return true;
    }
    // Every other outcome lets the start go on; only 409 is dealt with here (no dialog).
    facebookReady = true;
    if (!outcome.answered) return false;
    if (outcome.status == 409) {
        isTryingToMigrateFacebook = true;
        return true;
    }
    if (outcome.status < 500) SetAssociation(FacebookState::AssociationFailed);
    return false;
}

void FennmoorSocialManager::SetReadyLater() {
    engine::Ref<FennmoorSocialManager> self(this);
    // The Ref is passed as a parameter, not captured: a coroutine keeps its parameters in its own
    // frame, while the captures of this temporary lambda would be destroyed before the wait is
    // over.
    StartCoroutine([](engine::Ref<FennmoorSocialManager> owner) -> engine::Routine {
        co_await engine::WaitForSeconds{ReadyDelaySeconds};
        if (auto* manager = owner.get()) manager->facebookReady = true;
    }(self));
}

// ---- friend summaries ----

std::int64_t FennmoorSocialManager::CursorValue(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // The whole text has to be a number in range: "120" gives 120, while "120a", an empty text or
    // an overflowing one gives 0.
    return error == std::errc() && ptr == end ? value : 0;
}

// Merges by friendId through an index of positions, so known friends keep their place. A list of
// 7, 9 merged with a new 9 and 4 becomes 7, the new 9, 4. If an id comes twice in the incoming
// list, the later entry wins. A null list is created first, even when nothing comes in.
void FennmoorSocialManager::MergeSummaries(SummaryList& list, const SummaryList& incoming) {
    if (!list) list = NewRecordList<FriendSummaryResponse::Data>();
    std::unordered_map<std::int64_t, std::size_t> at;
    at.reserve(list->size() + (incoming ? incoming->size() : 0));
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i]) at[(*list)[i]->friendId] = i;
    if (!incoming) return;
    for (const auto& entry : *incoming) {
        if (!entry) continue;
        // The current size is the position push_back will give the entry, so the index stays right
        // for later duplicates in the same page.
        const auto [it, added] = at.try_emplace(entry->friendId, list->size());
        if (added)
            list->push_back(entry);
        else
            (*list)[it->second] = entry;
    }
}

void FennmoorSocialManager::SendFriendSummaryCommand(const std::string& paginator) {
    if (!hooks.summaries) {
        Quorvale::DebugLogging::LogWarning(LogCategory, "No friend-summary request is joined: the list stays as it is");
        facebookFriendsReady = true;
        return;
    }
    SummaryKind kind = SummaryKind::Full;
    std::string cursor;
    // A paginator takes precedence over the stored cursor, because it continues a fetch already
    // under way.
    if (!paginator.empty()) {
        kind = SummaryKind::Paginator;
        cursor = paginator;
    } else if (friendDataList && !since.empty()) {
        kind = SummaryKind::Since;
        cursor = since;
    }
    // A stored list without a cursor cannot ask for changes: it is fetched in full again.
    engine::Ref<FennmoorSocialManager> self(this);
    hooks.summaries(kind, cursor, [self](Outcome outcome, Summaries answer) {
        if (auto* manager = self.get()) manager->OnSummaries(outcome, answer);
    });
}

// Only a 200 with at least one summary changes the list. Any other answer, an empty one included,
// keeps what is there and just marks the friends as ready.
void FennmoorSocialManager::OnSummaries(Outcome outcome, const Summaries& answer) {
    if (outcome.answered && outcome.status == 200 && answer && answer->FriendSummaries &&
        !answer->FriendSummaries->empty()) {
        MergeSummaries(friendDataList, answer->FriendSummaries);
        const std::string cursor = answer->since.value_or("");
        const std::string stored = Prefs::HasKey(SinceKey) ? Prefs::GetString(SinceKey) : std::string();
        // The cursor only moves forward: with "120" stored, an answer of "115" or of text that is
        // no number leaves "120" in place.
        if (CursorValue(stored) < CursorValue(cursor)) Prefs::SetString(SinceKey, cursor);
        if (answer->paginator && !answer->paginator->empty()) {
            // Returning here keeps the ready flag unset and the list unsaved until the last page
            // has been merged.
            SendFriendSummaryCommand(*answer->paginator);
            return;
        }
        if (friendChestsUsed < ChestCount()) giftChestReadyToCollect = true;
        Prefs::SetString(SummariesKey, Json::SerialiseObject(friendDataList, false, false, false));
        Prefs::Save();
    }
    facebookFriendsReady = true;
}

void FennmoorSocialManager::CalculateChestsUsed(const RecordList<Profile::FriendTimeStamp>& stamps, std::int64_t now) {
    const ChestTuning tuning = hooks.chestTuning ? hooks.chestTuning() : ChestTuning{};
    if (stamps) {
        for (const auto& stamp : *stamps) {
            if (!stamp || stamp->timeAvailable == 0) continue;
            // A stamp counts while it is younger than the cool-down: with now 1000 and a cool-down
            // of 300, 701 counts and 700 does not. The count stops at the tuned maximum, so
            // without a tuning hook, where both values are 0, no stamp is counted.
            if (stamp->timeAvailable > now - tuning.friendChestCooldown && friendChestsUsed < tuning.friendChestCount)
                ++friendChestsUsed;
        }
    }
    auto* platform = FacebookPlatform();
    const bool loggedIn = platform && platform->LocalUser() && platform->LocalUser()->authenticated();
    // A player who is not logged in still gets the gift chest, provided none was used in the
    // window or in this session.
    if (!loggedIn && friendChestsUsed + friendsChestsUsedThisSession <= 0) giftChestReadyToCollect = true;
}

}  // namespace Fennmoor
