/*
 * Answers the session's requests inside the app: bootstrap data, a store of counters for each
 * identity, and fixed replies for leagues, friends and push tokens. The session's ProcessResource
 * routes by resource name and leaves unknown names to the local session. Counters are loaded when
 * the session initialises, changed in memory and written back with at most one write under way. A
 * token that is released at shutdown tells late write callbacks to leave the manager alone.
 */
#include "game/session/GameEmbeddedBackendManager.hpp"

#include <charconv>
#include <limits>

#include "engine/core/services/application.hpp"
#include "engine/lang/json.hpp"
#include "framework/core/application/ApplicationHelper.hpp"
#include "framework/io/files/File.hpp"
#include "framework/session/models/SessionIdentityStorage.hpp"
#include "game/session/ResponseRecords.hpp"
#include "game/session/commands/GameCommands.hpp"

namespace Fennmoor {

using Quorvale::Networking::DummyTransportResponse;
using Quorvale::Networking::ISessionMessage;
using C = GameSessionManager::GameSessionCommon;
using Embedded = GameSessionManager::GameSessionEmbedded;
using RestCommand = Quorvale::Networking::CommandSessionManager::CommandSession::RestCommand;

namespace {

// Trims the end only: "123\r\n" becomes "123", while a leading space stays and makes ParseInt
// refuse the text.
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}

// Accepts only text that is a number from start to end: "-5" passes, while "", "+5", " 5" and
// "12a" fail. For "12a" value already holds 12 when false is returned, so callers must check the
// result before using it.
bool ParseInt(const std::string& text, std::int64_t& value) {
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && ptr == end;
}

}  // namespace

GameEmbeddedBackendManager::GameEmbeddedBackendManager(const GameEmbeddedBackendManager& other)
    : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

std::string GameEmbeddedBackendManager::PlayerIdOf(const std::string& identity) {
    // FNV-1a, kept to 53 bits so that the id survives a reader that takes numbers as doubles.
    std::uint64_t hash = 14695981039346656037ull;
    // Reads the bytes as unsigned; a signed char above 127 would be sign-extended and change the
    // upper bits of the hash, giving another id on some platforms.
    for (unsigned char c : identity) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // The mask leaves 0 to 2^53 - 1 and the added 1 shifts that to 1 to 2^53, so 0 never occurs as
    // an id and the largest value is still exact as a double.
    return std::to_string((hash & ((1ull << 53) - 1)) + 1);
}

// Returns a status code in the manner of a server: 200 with the model filled, or 503 when the
// checksum is missing or malformed. On 503 the metadata is already set but the manifest is not.
int GameEmbeddedBackendManager::FillBootstrapModel(Quorvale::Game::BaseSessionManager::BaseSessionCommon::BaseBootstrapResponse& model) {
    const auto& settings = engine::Settings::Current();
    model.metadata = settings.GetString(DataRevisionSetting, DefaultDataRevision);
    const std::string folder = settings.GetString(BundleFolderSetting, "");
    std::string checksum;
    try {
        // Caught just below, so a missing setting is logged and answered like an unreadable file.
        if (folder.empty()) throw sys::InvalidOperationException("no bundle folder is set");
        const std::string platform = Quorvale::ApplicationHelper::CurrentPlatformName();
        checksum = Trimmed(Quorvale::Io::File::ReadAllText(Quorvale::Io::Path::SystemPath(folder).AppendRelativePath(platform + ".crc")));
    } catch (const std::exception& error) {
        Quorvale::DebugLogging::LogError(LogCategory, std::string("The bundle manifest's checksum could not be read: ") + error.what());
        return 503;
    }
    std::int64_t crc = 0;
    // Parsed as 64 bits so that the range can be tested: 4294967295 passes, 4294967296 and -1 give
    // 503. The number serves only as a check; the model gets the text itself.
    if (!ParseInt(checksum, crc) || crc < 0 || crc > std::numeric_limits<std::uint32_t>::max()) {
        Quorvale::DebugLogging::LogError(LogCategory, "The bundle manifest's checksum is not an unsigned 32-bit number");
        return 503;
    }
    model.manifest = checksum;
    return 200;
}

void GameEmbeddedBackendManager::InitialiseCounters(const std::string& identity) {
    // The identity becomes part of a file name, so it is checked before the path is built.
    Quorvale::Game::SessionIdentityStorage::CheckPathSafe(identity);
    countersPath = Quorvale::Io::Path::SystemPath::PersistentDataPath().AppendRelativePath(identity + CountersSuffix);
    // Cleared before reading, so a missing or damaged file cannot leave the counters of an earlier
    // identity in place.
    counters.Clear();
    countersDirty = false;
    // A small file, read once when the session starts.
    std::optional<std::vector<std::uint8_t>> bytes = Quorvale::Io::File::TryReadAllBytes(*countersPath);
    if (!bytes) return;
    try {
        const sys::json::Json json = sys::json::Parse(std::string(bytes->begin(), bytes->end()));
        if (!json.is_object()) throw sys::FormatException("The counters file is not an object");
        // Filled apart and taken over only when the whole file has been read. With {"a":1,"b":"x"}
        // the second entry throws and the first is not kept either.
        Counters read;
        for (const auto& [name, value] : json.items()) {
            if (!value.is_number_integer()) throw sys::FormatException("A counter is not a whole number");
            read.SetItem(name, value.get<std::int64_t>());
        }
        counters = std::move(read);
    } catch (const std::exception&) {
        // Neither the content nor the file's name (the player's identity) goes to the log.
        Quorvale::DebugLogging::LogWarning(LogCategory, "The counters file is damaged; it is moved aside and counting starts again");
        MoveAside(*countersPath);
    }
}

// Reads, cleans up or changes counters, depending on the resource and then on the request method.
// Each path that returns calls completeAction exactly once.
void GameEmbeddedBackendManager::ProcessCounters(const std::shared_ptr<ISessionMessage>& message, CompleteAction completeAction) {
    auto command = std::dynamic_pointer_cast<RestCommand>(message);
    if (!command) throw sys::InvalidCastException("Counters are asked by REST commands");
    auto names = [&command] {
        std::vector<std::string> list;
        for (const auto& [key, value] : command->QueryParameters()) {
            if (key == "name") list.push_back(value);
        }
        return list;
    };
    const std::string resource = command->Resource();
    if (resource == "counters/multi") {
        auto answer = std::make_shared<C::MultipleCountersResponse>();
        for (const std::string& name : names()) {
            // An unknown counter is answered as 0, so the reply has a value for each name asked.
            std::int64_t value = 0;
            counters.TryGetValue(name, value);
            answer->Add(name, static_cast<int>(value));
        }
        completeAction(answer, std::make_shared<DummyTransportResponse>(200));
        return;
    }
    if (resource == "counters/delete-multi") {
        for (const std::string& name : names()) {
            std::int64_t value = 0;
            // Removes only counters that stand at 0: one at 3 stays, and an unknown name is
            // skipped.
            if (counters.TryGetValue(name, value) && value == 0) counters.Remove(name);
        }
        WriteCounters();
        completeAction(nullptr, std::make_shared<DummyTransportResponse>(200));
        return;
    }
    const auto method = command->Method();
    if (method == Quorvale::Networking::RequestMethod::Post || method == Quorvale::Networking::RequestMethod::Delete) {
        std::string name;
        std::int64_t amount = 0;
        bool amountGiven = false;
        for (const auto& [key, value] : command->QueryParameters()) {
            if (key == "name") name = value;
            if (key == "amount") amountGiven = ParseInt(value, amount);
        }
        std::int64_t value = 0;
        counters.TryGetValue(name, value);
        const std::int64_t next = method == Quorvale::Networking::RequestMethod::Post ? value + amount : value - amount;
        // Checked before anything is stored, so a 400 leaves the counter as it was. From 10, a
        // Post of 5 gives 15 and a Delete of 12 gives -2, which is allowed. The limit is that of
        // int because the multi answer returns ints.
        if (name.empty() || !amountGiven || next > std::numeric_limits<int>::max() || next < std::numeric_limits<int>::min()) {
            completeAction(nullptr, std::make_shared<DummyTransportResponse>(400));
            return;
        }
        counters.SetItem(name, next);
        WriteCounters();
    }
    // Sent once the value is changed in memory; the file write may still be running.
    completeAction(nullptr, std::make_shared<DummyTransportResponse>(200));
}

void GameEmbeddedBackendManager::WriteCounters() {
    if (!countersPath) return;
    // While a write runs, changes are only marked. Three changes during one write lead to a single
    // further write that holds all three.
    if (countersWriting) {
        countersDirty = true;
        return;
    }
    sys::json::Json json = sys::json::Json::object();
    for (const auto& entry : counters) json[entry.Key] = entry.Value;
    const std::string text = sys::json::Dump(json, false);
    countersWriting = true;
    countersDirty = false;
    std::weak_ptr<bool> live = countersAlive;
    // The callbacks capture this, which is valid only while the token lives, so they test it
    // before touching a member.
    auto finished = [this, live] {
        if (live.expired()) return;
        countersWriting = false;
        if (countersDirty) WriteCounters();
    };
    Quorvale::DefaultAsynchronousOperation<> callbacks(finished);
    // Success, cancel, failure and exception all have to end in finished; otherwise
    // countersWriting would stay set and later changes would be marked but not written. A failed
    // write is not repeated by itself: the values stay in memory and go out with the next change.
    callbacks.cancelAction += finished;
    callbacks.failedAction += [live, finished](std::shared_ptr<Quorvale::IError>) {
        if (live.expired()) return;
        Quorvale::DebugLogging::LogError(LogCategory, "The counters file was not written");
        finished();
    };
    callbacks.exceptionAction += [live, finished](std::exception_ptr) {
        if (live.expired()) return;
        Quorvale::DebugLogging::LogError(LogCategory, "The counters file was not written");
        finished();
    };
    GetFileManager()->WriteFile(*countersPath, Quorvale::Io::FileManager::Bytes(text.begin(), text.end()), std::move(callbacks), true);
}

void GameEmbeddedBackendManager::OnShutdown() {
    // Released before the base shuts down, so a write callback that runs during or after that
    // finds the token expired.
    countersAlive.reset();
    GameLocalSessionManager::OnShutdown();
}

// ---------------------------------------------------------------- the session

void Embedded::OnInitialise(Quorvale::Networking::CommandSessionManager* ownerManager) {
    GameSessionLocal::OnInitialise(ownerManager);
    // The file is named after the identity, so each identity has its own counters.
    Backend()->InitialiseCounters(SessionIdentity());
}

// For callers that cannot go on without the backend: it throws where LocalSessionManager returns
// null.
GameEmbeddedBackendManager* Embedded::Backend() const {
    auto* manager = OwningGameSessionManager();
    auto* backend = manager ? manager->GetSessionManager<GameEmbeddedBackendManager>() : nullptr;
    if (!backend) throw sys::InvalidOperationException("The game session manager has no embedded backend");
    return backend;
}

GameLocalSessionManager* Embedded::LocalSessionManager() const {
    auto* manager = OwningGameSessionManager();
    return manager ? manager->GetSessionManager<GameEmbeddedBackendManager>() : nullptr;
}

std::string Embedded::PlayerIdentity() const { return GameEmbeddedBackendManager::PlayerIdOf(SessionIdentity()); }

void Embedded::ProcessResource(const std::shared_ptr<ISessionMessage>& message, CompleteAction completeAction) {
    auto command = std::dynamic_pointer_cast<RestCommand>(message);
    const std::string resource = command ? command->Resource() : std::string();
    // ProcessCounters tells the same three names apart, so a new counter resource has to be added
    // in both places. A message that is not a REST command has no resource name and goes to the
    // local session.
    if (resource == "counters" || resource == "counters/multi" || resource == "counters/delete-multi") {
        Backend()->ProcessCounters(message, std::move(completeAction));
    } else if (resource == "get-league-information" || resource == "get-event-global-leaderboard") {
        // No league or leaderboard exists here, so the reply is 204 with no content.
        completeAction(nullptr, std::make_shared<DummyTransportResponse>(204));
    } else if (resource == "friends") {
        // An empty summary instead of a null answer, so the caller sees a player without friends
        // rather than a missing reply.
        completeAction(std::make_shared<FriendSummaryResponse>(), std::make_shared<DummyTransportResponse>(200));
    } else if (resource == "push-notifications/register-push-token") {
        // No push service is behind it: the token is accepted and kept nowhere.
        completeAction(nullptr, std::make_shared<DummyTransportResponse>(200));
    } else {
        GameSessionLocal::ProcessResource(message, std::move(completeAction));
    }
}

}  // namespace Fennmoor
