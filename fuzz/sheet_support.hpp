#pragma once
// The data sheets of the program: the framework's sheet kinds and every record class of the game,
// registered as at start-up, and a sheet file written where the content loader looks for it.
#include <string>
#include <string_view>

#include "engine/core/content/files.hpp"
#include "engine/core/scene/object.hpp"
#include "framework/data/sheets/DataStorage.hpp"
#include "game/data/localisation/LocalisationDataStorageAreas.hpp"
#include "fuzz/fuzz_support.hpp"
#include "game/data/records/MetaRecordTypes.hpp"
#include "game/data/records/RecordTypes.hpp"

namespace fuzz {

inline void RegisterSheetTypes() {
    Quorvale::DataManagement::RegisterDataSheetTypes();
    Fennmoor::RegisterLocalisationAreaTypes();
    Fennmoor::Records::RegisterTownRecordTypes();
    Fennmoor::Records::RegisterEconomyRecordTypes();
    Fennmoor::Records::RegisterSettingsRecordTypes();
    Fennmoor::Records::RegisterEventRecordTypes();
    Fennmoor::Records::RegisterGuidanceRecordTypes();
    Fennmoor::Records::RegisterMetaGameRecordTypes();
}

// The sheet the program would ask for as "fuzz".
inline void PutSheet(const Surroundings& surroundings, std::string_view text) {
    fs::path folder = surroundings.ContentFolder() / "Resources" / "Data";
    fs::create_directories(folder);
    engine::files::WriteAllText(folder / "fuzz.json", std::string(text));
}

// Reads the sheet as one kind, looks at every row, and gives everything back.
template <class TComponent, class Inspect>
void ReadSheetAs(Inspect&& inspect) {
    Expect([&] {
        engine::SceneObject* object = TComponent::LoadAssetTemplate("fuzz");
        auto* component = object->template GetComponent<TComponent>();
        Expect([&] {
            if (!component || !component->asset) Fail("a sheet template without its asset");
            for (const auto& row : component->asset->DataStorage()) (void)row->GetDisplayName(0, {});
            inspect(*component);
        });
        if (component && component->asset) component->asset->Unload();
        engine::DestroyImmediate(object);
    });
}

}  // namespace fuzz
