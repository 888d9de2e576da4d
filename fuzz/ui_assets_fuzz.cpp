// UI assets (content/Resources/Ui/<name>.json, shipped with the panels): read, initialised, every
// list given two elements, every text formatted, then shut down.
#include "engine/core/time/runtime.hpp"
#include "framework/ui/nodes/UiDataStorageAsset.hpp"
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"
#include "fuzz/fuzz_support.hpp"

namespace {

// Gives the nodes a minimal environment: no localisation converter and no asset manager, so node
// code has to cope with both being null. A request for the touch is granted every time, and every
// step lasts 0.02 s.
class Host : public Quorvale::Ui::IUiNodeHost {
public:
    bool AcquireSingleTouch() override { return true; }
    float DeltaTime() override { return 0.02f; }
    Quorvale::Localisation::ILocalisationConverter* LocalisationConverter() override { return nullptr; }
    void TriggerNotification(const Quorvale::NotificationManagement::INotification&) override {}
    sys::Event<const Quorvale::Ui::TouchedObjectInfo&>& ValidTapOnUiObjectEvent() override { return taps; }
    Quorvale::AssetManagement::AssetManager* AssetManager() override { return nullptr; }
    // Handed out by reference, so subscribers depend on the host staying alive.
    sys::Event<const Quorvale::Ui::TouchedObjectInfo&> taps;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::Surroundings surroundings;
    static const bool registered = (Quorvale::Ui::RegisterUiNodeTypes(), true);
    (void)registered;
    engine::Runtime::Reset();
    using namespace Quorvale::Ui;
    // Set only after ReadSheet has returned, so text refused partway leaves it null and the later
    // stages are skipped.
    std::shared_ptr<UiDataStorageAsset> asset;
    fuzz::Expect([&] {
        auto read = Quorvale::KilnScriptableObject::CreateInstance<UiDataStorageAsset>();
        read->ReadSheet(sys::json::Parse(fuzz::Text(data, size), "fuzz"), "fuzz");
        asset = read;
    });
    if (asset) {
        // Initialise receives this address, so the host is declared outside the guarded calls and
        // outlives Shutdown and Unload.
        Host host;
        fuzz::Expect([&] { asset->Initialise(nullptr, &host); });
        for (const auto& node : asset->UiDataStorage()) {
            if (auto list = std::dynamic_pointer_cast<UiDataStorageNodeList>(node)) {
                // Each id has its own Expect, so a refused "a" does not keep "b" from being tried.
                for (const char* id : {"a", "b"}) fuzz::Expect([&] { asset->CloneListElement(*list, id, false); });
            }
        }
        for (const auto& node : asset->UiDataStorage()) {
            if (auto text = std::dynamic_pointer_cast<UiDataStorageNodeTextCommon>(node)) {
                // For an identifier "gold" the text is "{gold} {name} {": the node's own
                // placeholder, another name and a brace that never closes.
                fuzz::Expect([&] { (void)text->FormatText("{" + text->identifier + "} {name} {"); });
                fuzz::Expect([&] {
                    if (text->Assigned()) (void)text->FormatText(text->AssignedText());
                });
            }
        }
        // Shutdown comes before Unload, while the nodes and the host still exist.
        fuzz::Expect([&] { asset->Shutdown(); });
        fuzz::Expect([&] { asset->Unload(); });
    }
    engine::Runtime::Reset();
    return 0;
}
