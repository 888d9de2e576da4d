// Panel records on the fixtures of tests/game/ui/panels/content: taken from an open panel through
// a real UI manager (missing, single and doubled records), and written back to a panel asset's
// JSON and read again with the references between records intact.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/source_dir.hpp"
#include "engine/core/services/application.hpp"
#include "engine/core/content/content.hpp"
#include "engine/core/scene/scene.hpp"
#include "framework/assets/AssetManager.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/scenes/SceneManager.hpp"
#include "framework/ui/UiManager.hpp"
#include "framework/ui/nodes/UiDataStorageAsset.hpp"
#include "game/ui/panels/UiDataPanels.hpp"
#include "game/ui/panels/UiDataPanelsRegistration.hpp"
#include "tests/framework/core/execution/test_support.hpp"
#include "tests/support/error_capture.hpp"

namespace Fennmoor::UiTests {
namespace {

using Quorvale::Ui::UiDataStorageAsset;
using Quorvale::Ui::UiDataStorageNode;
using Quorvale::Ui::UiManager;
using Panel = UiManager::Panel;
using Json = nlohmann::ordered_json;

// A component whose initialise step acquires the managers a panel load goes through. Keeping the
// UiManager in a public field lets OpenPanel reach it once a frame has run.
class PanelInitialiser : public engine::ComponentT<PanelInitialiser, Quorvale::Initialiser> {
public:
    // Null until OnInitialise has run, so it may be read only after the Step() that follows
    // AddComponent.
    UiManager* ui = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        AcquireManager<Quorvale::SceneManager>();
        AcquireManager<Quorvale::AssetManagement::AssetManager>();
        ui = AcquireManager<UiManager>();
    }
};

class PanelRecordTest : public Quorvale::testing::ExecutionTest {
protected:
    // The settings scope opens before the base SetUp, and TearDown ends it after the base
    // TearDown, so the base fixture's work at both ends runs with the fixture content path in
    // force.
    void SetUp() override {
        // This lookup answers nullopt for every name, so no value can come from it; the content
        // path has to be set explicitly.
        settings = std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; });
        settings->Set("content", (std::filesystem::path(fm_support::SourceDir()) / "tests/game/ui/panels/content").string());
        scope = std::make_unique<engine::ScopedSettings>(settings);
        ExecutionTest::SetUp();
        RegisterGamePanelTypes();
        engine::Content::RegisterScenes();
    }
    void TearDown() override {
        ExecutionTest::TearDown();
        // Emptied while the settings scope still stands, so scenes listed for one test are not
        // carried into the next.
        engine::SceneCatalog::Clear();
        scope.reset();
    }

    // Loads the named panel by stepping frames. One Step() lets the initialiser acquire its
    // managers, then the operation's callback hands the finished panel to the local variable.
    // Returns null if the load has not finished in time, so callers assert on the result before
    // using it.
    std::shared_ptr<Panel> OpenPanel(const std::string& name) {
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<PanelInitialiser>();
        Step();
        std::shared_ptr<Panel> opened;
        auto operation = std::make_shared<Quorvale::DefaultAsynchronousOperation<std::shared_ptr<Panel>>>(
            [&opened](std::shared_ptr<Panel> panel) { opened = std::move(panel); });
        initialiser->ui->Load<Panel>(name, operation, nullptr, nullptr, false);
        // Stops on the first frame that has the panel. The limit of 20 turns a load that never
        // completes into a null result instead of an endless loop.
        for (int frame = 0; frame < 20 && !opened; ++frame) Step();
        return opened;
    }

    // Every node of the asset in the file's form: an entry per class, in the asset's order, each
    // node with its members as the asset's own copy writes them.
    static Json WriteAsset(const UiDataStorageAsset& asset) {
        const sys::json::Options options{.typeHandling = true, .assetForm = true};
        const sys::json::Context context{options, false};
        Json entries = Json::array();
        // Maps a class's full name to its index in the entries array. An index stays valid when
        // push_back makes the array reallocate, where a pointer or reference to an entry would
        // not. Nodes of classes A, B, A give two entries: A with both of its nodes, then B with
        // one.
        std::map<std::string, std::size_t> entryOf;
        for (const auto& node : asset.UiDataStorage()) {
            const sys::Type& type = sys::TypeOf(*node);
            Json written;
            // Casting to const void* yields the address of the complete object, which is what the
            // run-time type from TypeOf(*node) describes. The address of the base part could
            // differ from it.
            sys::json::detail::WriteObject(type, dynamic_cast<const void*>(node.get()), written, context, false);
            // The size passed here is the index a new entry will get. For a class already seen,
            // emplace changes nothing and returns the stored index, so the node joins the existing
            // entry.
            auto [at, added] = entryOf.emplace(type.FullName(), entries.size());
            if (added) entries.push_back({{"key", type.FullName()}, {"value", Json::array()}});
            entries[at->second]["value"].push_back(written);
        }
        return {{"format", 1}, {"mapEntryList", entries}};
    }

    std::shared_ptr<engine::Settings> settings;
    std::unique_ptr<engine::ScopedSettings> scope;
};

TEST_F(PanelRecordTest, APanelGivesItsRecordsByTypeAndRefusesToChooseBetweenTwo) {
    auto panel = OpenPanel("uiscene_currency_overlay");
    ASSERT_NE(panel, nullptr) << ::testing::PrintToString(reports);

    // The scene has no store record.
    EXPECT_EQ(panel->GetPanelData<UiDataPanelStoreMenu>(), nullptr);

    auto transforms = panel->GetPanelData<UiDataPanelTransforms>();
    ASSERT_NE(transforms, nullptr);
    EXPECT_EQ(transforms->xpBarTransform->identifier, "xpBar");
    EXPECT_EQ(transforms->cityLevelProgress->identifier, "xp");
    EXPECT_EQ(transforms->cityLevelProgressText->identifier, "xpText");
    // Compares pointers: both lookups must hand out the same record, not equal copies.
    EXPECT_EQ(panel->Data->GetSingleDataStorage<UiDataPanelTransforms>(), transforms);

    // Two currency records: only an identifier tells them apart.
    EXPECT_EQ(
        test_support::ErrorTextOf<sys::ArgumentException>([&] { (void)panel->GetPanelData<UiDataPanelCurrencies>(); }),
        "There are two configs in the data and no identifier was specified: "
        "UiDataPanelCurrencies[top], UiDataPanelCurrencies[bottom]");
    // The single-record lookup counts matches and takes no identifier, so two records are an error
    // here whatever they are called.
    EXPECT_EQ(test_support::ErrorTextOf<sys::InvalidOperationException>(
                  [&] { (void)panel->Data->GetSingleDataStorage<UiDataPanelCurrencies>(); }),
              "There must be exactly 1: UiDataPanelCurrencies data entry (currently 2)");
    auto bottom = panel->GetPanelData<UiDataPanelCurrencies>("bottom");
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->softCurrencyRawText->identifier, "bottomSoft");
    EXPECT_EQ(bottom->addSoftButton->identifier, "bottomAddSoft");
    EXPECT_EQ(bottom->hardCurrencyRawText, nullptr);  // not authored
}

TEST_F(PanelRecordTest, ARecordThatEmbedsAnotherKeepsItsReferencesThroughTheAssetJson) {
    auto original = UiDataStorageAsset::LoadResource("offers_popup");
    const Json written = WriteAsset(*original);

    auto reread = Quorvale::KilnScriptableObject::CreateInstance<UiDataStorageAsset>();
    reread->ReadSheet(written, "written offers_popup");
    // Ordered JSON compares members in sequence, so the second writing must match in order as well
    // as in content. Equal text cannot show which asset the pointers lead into; the pointer checks
    // below do that.
    EXPECT_EQ(WriteAsset(*reread), written);

    auto popup = reread->FindDataStorageNode<UiDataPanelOffersPopup>("popup");
    auto offers = reread->FindDataStorageNode<UiDataPanelOffers>("offers");
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(offers, nullptr);
    // The embedded record is the new asset's own node, with its references into the new asset.
    EXPECT_EQ(popup->offersPanel, offers);
    EXPECT_EQ(popup->closeButton, reread->FindDataStorageNode<Quorvale::Ui::UiDataStorageNodeButton>("close"));
    EXPECT_EQ(popup->rootCanvas, nullptr);
    EXPECT_EQ(offers->buyButton, reread->FindDataStorageNode<Quorvale::Ui::UiDataStorageNodeButton>("buy"));
    // Both assets are still loaded, so their two buy buttons are distinct objects, and a reference
    // left pointing into the original would fail here.
    EXPECT_NE(offers->buyButton, original->FindDataStorageNode<Quorvale::Ui::UiDataStorageNodeButton>("buy"));
    ASSERT_NE(offers->offersSelector, nullptr);
    // Two flags set together read back as their names joined by a bar, so neither was lost on the
    // way through the JSON.
    EXPECT_EQ(offers->offersSelector->CurrentStateString(), std::optional<std::string>("Gems|Chest"));
    EXPECT_EQ(offers->offerTitleText->text.Value().Key(), "loc_offer_title");
    EXPECT_EQ(offers->gemsRewardText->identifier, "gems");
    EXPECT_EQ(offers->coinsRewardText, nullptr);

    // The written popup names the records and nodes it points at by identifier.
    const Json& popupJson = written["mapEntryList"][0]["value"][0];
    EXPECT_EQ(popupJson["offersPanel"], Json({{"$ref", "offers"}}));
    // An unset reference is written as an explicit null, not left out.
    EXPECT_EQ(popupJson["rootCanvas"], Json(nullptr));

    original->Unload();
    reread->Unload();
}

}  // namespace
}  // namespace Fennmoor::UiTests
