// The asset loader behind the sheet loads: counted handles, groups, cancels, copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/data/sheets/test_support.hpp"

namespace sheets_test {
namespace {

using Quorvale::AssetManagement::AssetManager;
using Quorvale::DefaultAsynchronousOperation;

// Exercises the asset manager that a data manager hands out: cloning sheets, grouping loads,
// cancelling them and refusing bad requests. A request returns a handle at once and its result
// arrives in a later frame, so the tests make requests, check that nothing has happened yet, call
// Step and compare the order of events. The operations made by the fixture write each outcome into
// one shared list, and completed sheets are also kept in a second list. The data manager has to be
// acquired in a first frame before any request can be made.
class AssetLoaderTest : public Quorvale::testing::ExecutionTest {
protected:
    void SetUp() override {
        ExecutionTest::SetUp();
        RegisterRecordClasses();
        content.Install("sheet_settings.json", "data_application");
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<TownInitialiser>();
        Step();
        ASSERT_NE(initialiser->dataManager, nullptr);
        assets = initialiser->dataManager->assetManager();
        ASSERT_NE(assets, nullptr);
    }

    std::shared_ptr<DefaultAsynchronousOperation<>> GroupOperation() {
        auto operation = std::make_shared<DefaultAsynchronousOperation<>>();
        operation->cancelAction += [this] { events.push_back("group cancelled"); };
        return operation;
    }
    std::shared_ptr<DefaultAsynchronousOperation<ApplicationDataStorage*>> SheetOperation(const std::string& name) {
        // The completion callback also keeps the sheet, so the number of copies tells how many
        // loads really delivered one.
        auto operation = std::make_shared<DefaultAsynchronousOperation<ApplicationDataStorage*>>(
            [this, name](ApplicationDataStorage* sheet) {
                copies.push_back(sheet);
                events.push_back(name + " completed");
            });
        operation->failedAction += [this, name](std::shared_ptr<Quorvale::IError>) { events.push_back(name + " failed"); };
        operation->cancelAction += [this, name] { events.push_back(name + " cancelled"); };
        return operation;
    }
    std::function<void()> Note(const std::string& text) {
        return [this, text] { events.push_back(text); };
    }

    ContentFolder content;
    AssetManager* assets = nullptr;
    std::vector<std::string> events;
    std::vector<ApplicationDataStorage*> copies;
};

TEST_F(AssetLoaderTest, AGroupFinalisesAfterItsFirstFrameAndAfterEveryChildChildrenFirst) {
    auto empty = assets->CreateAssetLoadGroup(GroupOperation(), nullptr, Note("empty finalised"));
    auto group = assets->CreateAssetLoadGroup(GroupOperation(), nullptr, Note("group finalised"));
    auto a = assets->CloneAsset<ApplicationDataStorage>("data_application", SheetOperation("a"), group, Note("a finalised"));
    auto missing = assets->CloneAsset<ApplicationDataStorage>("nothing_here", SheetOperation("missing"), group,
                                                              Note("missing finalised"));
    // Nothing is reported while the requests are being made, not even for the group without
    // children or the name that does not exist.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(empty->Finalised());

    Step();
    // The empty group has nothing to wait for and finalises first. Each child reports its outcome
    // before it finalises, and the group comes last. A failed load still finalises, so a missing
    // asset does not hold its group back.
    EXPECT_EQ(events, (std::vector<std::string>{"empty finalised", "a completed", "a finalised", "missing failed",
                                                 "missing finalised", "group finalised"}));
    EXPECT_TRUE(group->Finalised());
    // Every clone request yields its own copy, sharing the sheet's data.
    ASSERT_EQ(copies.size(), 1u);
    auto b = assets->CloneAsset<ApplicationDataStorage>("data_application", SheetOperation("b"));
    Step();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_NE(copies[0], copies[1]);
    // The second copy reads both settings rows, although it is a different object from the first.
    EXPECT_EQ(copies[1]->GetDataStorage<DataStorageClientSetting>().Count(), 2);

    // Finished handles: nothing more to cancel, no more children.
    EXPECT_FALSE(a->Cancel());
    // A finalised group takes no more children. The call throws straight away, and the pending
    // count below shows that it left no handle behind.
    EXPECT_THROW(assets->CloneAsset<ApplicationDataStorage>("data_application", SheetOperation("late"), group),
                 sys::InvalidOperationException);
    EXPECT_EQ(assets->PendingCount(), 0);
}

TEST_F(AssetLoaderTest, CancellingAGroupReportsOnceAndItsFinaliseStillWaitsForItsChildren) {
    auto group = assets->CreateAssetLoadGroup(GroupOperation(), nullptr, Note("group finalised"));
    auto child = assets->CloneAsset<ApplicationDataStorage>("data_application", SheetOperation("child"), group,
                                                            Note("child finalised"));
    EXPECT_TRUE(group->Cancel());
    // Only the first cancel counts. The second returns false and adds no event, so the caller
    // hears of it once.
    EXPECT_FALSE(group->Cancel());
    EXPECT_EQ(events, (std::vector<std::string>{"group cancelled"}));
    EXPECT_FALSE(group->Finalised());

    Step();
    // Cancelling the group does not cancel its child, which still completes and delivers its copy.
    // The group, though cancelled, finalises only after that.
    EXPECT_EQ(events, (std::vector<std::string>{"group cancelled", "child completed", "child finalised", "group finalised"}));

    // Cancelling a load before its frame: the caller hears the cancel, never the completion.
    auto cancelled = assets->CloneAsset<ApplicationDataStorage>("data_application", SheetOperation("c"));
    EXPECT_TRUE(cancelled->Cancel());
    Step();
    EXPECT_EQ(events.back(), "c cancelled");
    // The one copy is from the child above; the cancelled load added none.
    EXPECT_EQ(copies.size(), 1u);
}

TEST_F(AssetLoaderTest, RequestsThatCannotStartFailAtOnceAndLeaveNoHandle) {
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* message;
    };
    // A group may be made without an operation. It is used as the parent in one of the failing
    // calls and is the only handle that should remain after them.
    auto group = assets->CreateAssetLoadGroup(nullptr);
    const std::vector<Case> cases = {
        {"empty name", [&] { assets->LoadAsset<ApplicationDataStorage>("", SheetOperation("x")); },
         "Cannot pass a null or empty file name to Load/Clone. Use CreateAssetLoadGroup if a handle is required"},
        {"empty clone name", [&] { assets->CloneAsset<ApplicationDataStorage>("", SheetOperation("x"), group); },
         "Cannot pass a null or empty file name to Load/Clone. Use CreateAssetLoadGroup if a handle is required"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.name;
        } catch (const sys::InvalidOperationException& e) {
            EXPECT_STREQ(e.what(), c.message) << c.name;
        }
    }
    // Only the group is pending. Had the refused clone been added to it as a child, the group
    // would still be waiting for it after the next frame.
    EXPECT_EQ(assets->PendingCount(), 1);
    Step();
    EXPECT_TRUE(group->Finalised());
    // The refusals were thrown to the caller and not also sent to the failed action of the
    // operation, which would have left "x failed" here.
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace sheets_test
