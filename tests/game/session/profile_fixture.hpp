#pragma once
// A small global row and profiles built from it, shared by the profile and rules tests.
#include <memory>

#include "engine/core/application.hpp"
#include "framework/core/application/Locale.hpp"
#include "framework/data/sheets/DataStorageNode.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/common/Profile.hpp"

namespace Fennmoor::SessionTests {

// Two junctions, a bank on junction 0 plot 0, one decoration and one chest whose card list names
// the motel twice.
inline std::shared_ptr<DataStorageGlobal> SmallGlobals() {
    auto globals = Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageGlobal>();
    globals->defaultCurrencies = {{"soft", 100}, {"hard", 5}, {"motel", 2}};
    globals->unlockedJunctions = 2;
    globals->defaultDecorations = {{"mediumappletree", 14, 3}};
    globals->defaultBuildings = {{"localbank", 1, 0, 0}};
    globals->defaultChests = {{"ignored", "bronzepack", {"motel", "park", "motel"}, 600}};
    return globals;
}

// The device locale fixed to en_GB for the region a new profile records.
class FixedLocale {
public:
    FixedLocale() {
        settings_->Set("locale", "en_GB");
        Quorvale::Locale::ResetCache();
    }
    ~FixedLocale() { Quorvale::Locale::ResetCache(); }

private:
    std::shared_ptr<engine::Settings> settings_ =
        std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; });
    engine::ScopedSettings scope_{settings_};
};

// The base's reset: an empty currency list.
inline void EmptyCurrencies(Profile& profile) { profile.Quorvale::Game::Session::BaseStartSessionResponseModel::Reset(); }

inline std::string ProfileText(const Profile& profile, bool indented = false) {
    auto options = ProfileJsonOptions();
    options.indented = indented;
    return sys::json::ToText(profile, options);
}

inline std::shared_ptr<Profile> ReadProfile(const std::string& text) {
    return sys::json::FromText<std::shared_ptr<Profile>>(text, ProfileJsonOptions());
}

}  // namespace Fennmoor::SessionTests
