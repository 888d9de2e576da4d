// Batches of asset names and the cache that keeps them across batches.
#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "framework/assets/AssetCache.hpp"
#include "framework/assets/AssetNameGathering.hpp"
#include "tests/framework/assets/test_support.hpp"
#include "tests/support/error_capture.hpp"

namespace assets_test {
namespace {

using Quorvale::AssetManagement::AssetCache;
using Quorvale::AssetManagement::AssetNameGathering;
using test_support::ErrorTextOf;
using Table = AssetNameGathering::AssetTable;

// Runs batches against the fixture's asset manager and compares the recorded events as text. Each
// operation carries a label, so events from two batches can be told apart.
class AssetCacheTest : public AssetsTest {
protected:
    // Callbacks that trace "completed a,b" (the table's names in order) and the failures.
    std::shared_ptr<DefaultAsynchronousOperation<const Table&>> Batch(const std::string& label) {
        auto operation = std::make_shared<DefaultAsynchronousOperation<const Table&>>([this, label](const Table& table) {
            std::string names;
            // Names are joined with commas in table order: Tree and Rock give "Tree,Rock". The
            // comma is added only once there is text before it.
            for (const auto& entry : table) names += (names.empty() ? "" : ",") + entry.Key;
            events.push_back(label + " completed " + names);
        });
        AddFailures(*operation, label);
        return operation;
    }
    static AssetNameGathering Gather(const std::vector<std::string>& names) {
        AssetNameGathering gathering;
        for (const auto& name : names) gathering.Add(name);
        return gathering;
    }
    // The scene's asset manager as a scene would have acquired it (the fixture's is a subclass).
    struct SceneManagers : Quorvale::IInitialiser {
        Quorvale::BaseManager* assetManager = nullptr;
        Quorvale::BaseManager* GetManagerByType(std::type_index type) const override {
            Quorvale::BaseManager* found = nullptr;
            // Raises both for a type that is not known and for an asset manager that was left
            // null, since the lookup below reports false in either case.
            if (!TryGetManagerByType(type, found)) throw sys::KeyNotFoundException();
            return found;
        }
        bool TryGetManagerByType(std::type_index type, Quorvale::BaseManager*& manager) const override {
            // The out pointer is written on both paths, so a caller never keeps an older value
            // after a failed lookup.
            manager = type == typeid(AssetManager) ? assetManager : nullptr;
            return manager != nullptr;
        }
    };
    std::shared_ptr<AssetCache> NewCache() {
        // This scene is a local that ends with the function, so the cache must fetch its manager
        // within Create and not hold on to the scene.
        SceneManagers scene;
        scene.assetManager = assets;
        return AssetCache::Create(scene);
    }
};

TEST_F(AssetCacheTest, AGatheringKeepsDistinctNamesAndNeedsAtLeastOne) {
    AssetNameGathering gathering = Gather({"Tree", "Rock", "Tree", ""});
    std::vector<std::string> names(gathering.AssetNames().begin(), gathering.AssetNames().end());
    // The repeated Tree is kept once, the empty name is dropped, and the order of first adding is
    // preserved.
    EXPECT_EQ(names, (std::vector<std::string>{"Tree", "Rock"}));
    EXPECT_TRUE(gathering.Remove("Rock"));
    EXPECT_FALSE(gathering.Remove("Rock"));
    // Bush was never added, and removing it is no error. Tree was the last name left, so the
    // gathering is now empty and the load must raise.
    gathering.RemoveRange({"Tree", "Bush"});
    EXPECT_EQ(ErrorTextOf<sys::InvalidOperationException>([&] { gathering.LoadAssets(*assets, Batch("b")); }),
              "Must have assets in order to load them.");
}

TEST_F(AssetCacheTest, ABatchReportsEachFailureFirstThenCompletesOnceWithWhatLoaded) {
    // The gathering is a temporary that is gone after this statement, yet the loads finish in the
    // next step, so they cannot depend on it.
    auto handle = Gather({"Tree", "Nowhere", "Rock"}).LoadAssets(*assets, Batch("batch"));
    EXPECT_TRUE(events.empty());
    Step();
    // One missing name does not fail the batch: its failure is reported, and the completion still
    // comes with the two assets that loaded.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"batch failed Failed to load asset: 'Nowhere'.",
                                                      "batch completed Tree,Rock"}));
    EXPECT_TRUE(handle->Finalised());
    Step();
    EXPECT_TRUE(events.empty());
}

TEST_F(AssetCacheTest, ACacheLoadsOnlyWhatItLacksAndAnswersTypedLookups) {
    auto cache = NewCache();
    AssetNameGathering first = Gather({"Tree"});
    cache->LoadAssets(first, Batch("first"));
    Step();
    AssetNameGathering second = Gather({"Tree", "Rock"});
    // Rock alone is requested, so the second completion lists Rock and not the whole content of
    // the cache.
    cache->LoadAssets(second, Batch("second"));
    // The caller's gathering lost the name the cache holds.
    EXPECT_FALSE(second.AssetNames().Contains("Tree"));
    Step();
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"first completed Tree", "second completed Rock"}));
    // The handle is dropped when the batch ends, so null here means that nothing is loading.
    EXPECT_EQ(cache->LoadHandle(), nullptr);

    EXPECT_TRUE(cache->Contains("Tree"));
    EXPECT_TRUE(cache->Contains("Rock"));
    EXPECT_EQ(cache->GetAsset<engine::SceneObject>("Rock"), engine::Content::LoadTemplate("Rock"));
    // GetComponent looks for the type on the cached object, while GetAsset casts the asset itself.
    // Tree is a scene object, hence a Transform is found one way and refused as an invalid cast
    // the other way below.
    EXPECT_NE(cache->GetComponent<engine::Transform>("Tree"), nullptr);
    engine::SceneObject* found = nullptr;
    // An empty or unknown name makes the Try form return false with a null result; GetAsset raises
    // for an unknown name instead.
    EXPECT_FALSE(cache->TryGetAsset("", found));
    EXPECT_FALSE(cache->TryGetAsset("Bush", found));
    EXPECT_EQ(found, nullptr);
    EXPECT_THROW(cache->GetAsset<engine::SceneObject>("Bush"), sys::KeyNotFoundException);
    EXPECT_THROW(cache->GetAsset<engine::Transform>("Tree"), sys::InvalidCastException);

    // The cache already holds both names and strips them, which leaves an empty gathering and the
    // same error as one that never had names.
    AssetNameGathering again = Gather({"Tree", "Rock"});
    EXPECT_EQ(ErrorTextOf<sys::InvalidOperationException>([&] { cache->LoadAssets(again, Batch("again")); }),
              "Must have assets in order to load them.");
}

TEST_F(AssetCacheTest, AResetDuringABatchCancelsAllOfItAndNothingArrivesLater) {
    auto cache = NewCache();
    AssetNameGathering held = Gather({"Bush"});
    cache->LoadAssets(held, Batch("held"));
    // Completes the first batch, so that the reset meets both kinds of content: an asset already
    // held and two loads still under way.
    Step();
    AssetNameGathering batch = Gather({"Tree", "Rock"});
    cache->LoadAssets(batch, Batch("batch"));
    TakeEvents();
    cache->Reset();
    EXPECT_EQ(cache->Count(), 0);
    EXPECT_EQ(cache->LoadHandle(), nullptr);
    // The cancellations are reported inside Reset, before another frame runs, and number two for
    // this batch of two names.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"batch cancelled", "batch cancelled"}));
    // Further frames would bring out a load that had survived the reset and then refilled the
    // cache.
    Step(2);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(cache->Count(), 0);
    EXPECT_EQ(assets->PendingCount(), 0);
    // The message after << is evaluated only when the assertion fails, so front() is not called on
    // an empty list.
    ASSERT_TRUE(reports.empty()) << reports.front();
}

}  // namespace
}  // namespace assets_test
