#include "game/shell/MapInitialiser.hpp"

#include "framework/core/touch/TouchManager.hpp"
#include "game/audio/FennmoorAudioManager.hpp"
#include "game/audio/FennmoorMusicManager.hpp"
#include "game/junction/vfx/MapVfxManager.hpp"
#include "game/map/DecorationManager.hpp"
#include "game/map/EventManager.hpp"
#include "game/map/MapManager.hpp"

namespace Fennmoor {

void MapInitialiser::OnInitialise() {
    CommonInitialiser::OnInitialise();
    touchManager_ = AcquireManager<Quorvale::TouchManager>();
    mapManager_ = AcquireManager<Fennmoor::MapManager>();
    musicManager_ = AcquireManager<FennmoorMusicManager>();
    vfxManager_ = AcquireManager<MapVfxManager>();
    decorationManager_ = AcquireManager<Fennmoor::DecorationManager>();
    eventManager_ = AcquireManager<Fennmoor::EventManager>();
    if (auto* audio = AudioManager()) audio->SetActiveMixerKey(MapAudioMixer);
}

}  // namespace Fennmoor
