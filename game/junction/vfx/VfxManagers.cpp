/*
 * Gives copy counts for visual effects, finds the vehicle effect manager and turns size names into
 * map effect types. The two CopiesOf tables are plain lookups over the same GameVfxType but keep
 * separate numbers and separate fallbacks. The map lookups join a prefix and a size and match the
 * result against the enum's entry names without regard to case, so renaming an entry changes what
 * they find.
 */
#include <cctype>

#include "game/junction/vfx/MapVfxManager.hpp"
#include "game/junction/vfx/MiniGameVfxManager.hpp"
#include "game/junction/vfx/VehicleVfxManager.hpp"

namespace Fennmoor {

int VehicleVfxManager::CopiesOf(GameVfxType type) {
    switch (type) {
        case GameVfxType::IceMist: return 20;
        case GameVfxType::HayTrail: return 38;
        case GameVfxType::MailCloud: return 15;
        case GameVfxType::DirtyExhaust: return 140;
        case GameVfxType::ExhaustFlames: return 15;
        case GameVfxType::Dust: return 175;
        default: return 5;
    }
}

VehicleVfxManager* VehicleVfxManager::Of(Quorvale::Initialiser* initialiser) {
    Quorvale::BaseManager* found = nullptr;
    // Without an initialiser found stays null, and dynamic_cast of null gives null, so the caller
    // gets null rather than a failure.
    if (initialiser) initialiser->TryGetManagerByType(typeid(VehicleVfxManager), found);
    return dynamic_cast<VehicleVfxManager*>(found);
}

namespace {

std::optional<MapVfxType> MapTypeNamed(const std::string& name) {
    auto lower = [](std::string text) {
        // tolower is undefined for negative values other than EOF, so the char goes through
        // unsigned char first.
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    const std::string wanted = lower(name);
    for (const auto& entry : sys::EnumEntries<MapVfxType>())
        if (lower(std::string(entry.name)) == wanted) return entry.value;
    return std::nullopt;
}

}  // namespace

std::optional<MapVfxType> MapVfxManager::GetDustVfxType(const std::string& size) { return MapTypeNamed(DustPrefix + size); }

std::optional<MapVfxType> MapVfxManager::GetDestroyedVfxType(const std::string& size) {
    return MapTypeNamed(DestroyedPrefix + size);
}

}  // namespace Fennmoor

namespace Fennmoor::MiniGame {

int MiniGameVfxManager::CopiesOf(GameVfxType type) {
    switch (type) {
        case GameVfxType::Sparks: return 100;
        case GameVfxType::ExplosionSmall:
        case GameVfxType::ExplosionMedium:
        case GameVfxType::ExplosionLarge: return 5;
        case GameVfxType::ExplosionTapsplosion: return 10;
        case GameVfxType::SmokeAndFireSmall:
        case GameVfxType::SmokeAndFireMedium: return 50;
        case GameVfxType::SmokeAndFireLarge: return 30;
        case GameVfxType::SmokeSmall: return 50;
        case GameVfxType::SmokeMedium: return 30;
        case GameVfxType::SmokeLarge: return 25;
    }
    // Reached by each type without a case above, since the switch has no default.
    return 10;
}

}  // namespace Fennmoor::MiniGame
