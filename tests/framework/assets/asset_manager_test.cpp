// The asset manager's counted handles: trees of groups and loads, cancels, releases, the errors
// raised at once, copies, scene loads and what a scene change does to handles still loading.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/framework/assets/test_support.hpp"

namespace assets_test {
namespace {

using Handle = std::shared_ptr<AssetManager::IHandle>;

// Builds trees of handles by short labels, so that a case reads as a few calls and its outcome as
// a list of event texts. Parents are named by label and must therefore be created before their
// children.
class HandleTreeTest : public AssetsTest {
public:
    // The handles of one case by label.
    std::map<std::string, Handle> handles;

    // Reusing a label replaces the handle in the map; the earlier one then lives only as long as
    // something else holds it.
    void Group(const std::string& label, const std::string& parent = "") {
        handles[label] = assets->CreateAssetLoadGroup(GroupOperation(label), Parent(parent), Note(label));
    }
    void Load(const std::string& label, const std::string& asset, const std::string& parent = "") {
        handles[label] = assets->LoadAsset<engine::SceneObject>(asset, Operation(label), Parent(parent), Note(label));
    }
    // The expected value is what Cancel returns: true when it took effect, false when the handle
    // was already cancelled or finished.
    void Cancel(const std::string& label, bool expected = true) {
        EXPECT_EQ(handles.at(label)->Cancel(), expected) << "Cancel " << label;
    }
    // An empty label means no parent. An unknown one makes at() throw, so a misspelt parent cannot
    // pass as a root handle.
    Handle Parent(const std::string& label) const { return label.empty() ? nullptr : handles.at(label); }
};

// Each case builds a tree, then steps frames; the events of each phase are checked in order.
TEST_F(HandleTreeTest, FinaliseOrderOfHandleTrees) {
    // The phases separate what happens inside the calls from what needs a frame. The build
    // function receives the fixture because the table's lambdas capture nothing.
    struct Case {
        const char* name;
        std::function<void(HandleTreeTest&)> build;
        std::vector<std::string> atOnce;     // before any frame
        std::vector<std::string> afterFrame;  // after one frame
        std::function<void(HandleTreeTest&)> later = nullptr;
        std::vector<std::string> afterLater = {};
    };
    // A parent counts what it still waits for and finalises once that is done, so the expected
    // texts read from the leaves to the root. Phases with an empty list assert that nothing was
    // reported.
    const std::vector<Case> cases = {
        {"an empty group finalises after its first frame", [](HandleTreeTest& t) { t.Group("g"); }, {},
         {"g finalised"}},
        {"children finalise before their group, in the order they finish",
         [](HandleTreeTest& t) {
             // Both loads finish in the same frame. Each one completes and finalises before the
             // next is handled, in the order of creation, and the group comes last.
             t.Group("g");
             t.Load("a", "Tree", "g");
             t.Load("b", "Rock", "g");
         },
         {},
         {"a completed Tree", "a finalised", "b completed Rock", "b finalised", "g finalised"}},
        {"a missing asset fails with its name, then finalises, then its group",
         [](HandleTreeTest& t) {
             // A failure takes the place of the completion but still releases the parent;
             // otherwise one missing asset would hold the group open for good.
             t.Group("g");
             t.Load("m", "Nowhere", "g");
         },
         {},
         {"m failed Failed to load asset: 'Nowhere'.", "m finalised", "g finalised"}},
        {"a group cancelled in its first frame reports once and still waits for its children",
         [](HandleTreeTest& t) {
             // Cancelling the group does not cancel its child: Tree still completes. The second
             // Cancel returns false and adds no event, and the group finalises after the child.
             t.Group("g");
             t.Load("a", "Tree", "g");
             t.Cancel("g");
             t.Cancel("g", false);
         },
         {"g cancelled"},
         {"a completed Tree", "a finalised", "g finalised"}},
        {"a load cancelled before its frame finalises at once and never completes",
         [](HandleTreeTest& t) {
             // The cancelled load needs no frame to finalise, so both of its events belong to the
             // first phase. The group still waits for the frame before it finalises.
             t.Group("g");
             t.Load("a", "Tree", "g");
             t.Cancel("a");
         },
         {"a cancelled", "a finalised"},
         {"g finalised"}},
        {"nested groups finalise bottom-up",
         [](HandleTreeTest& t) {
             // The load releases the inner group, and that in turn releases the outer one, within
             // a single frame.
             t.Group("outer");
             t.Group("inner", "outer");
             t.Load("a", "Tree", "inner");
         },
         {},
         {"a completed Tree", "a finalised", "inner finalised", "outer finalised"}},
        {"a load that is a parent waits for its own child",
         [](HandleTreeTest& t) {
             // Tree completes first, but its handle stays open until its child c has finalised.
             // Completion and finalising are thus separate steps, and a completed parent can still
             // be waiting.
             t.Group("g");
             t.Load("a", "Tree", "g");
             t.Load("c", "Rock", "a");
         },
         {},
         {"a completed Tree", "c completed Rock", "c finalised", "a finalised", "g finalised"}},
        {"a group's second child loaded in a later frame still holds the group open",
         [](HandleTreeTest& t) {
             // The load under the held group is cancelled during the build and finalises there and
             // then. Its group still stays open until the frame, and through it the outer group
             // does too.
             t.Group("g");
             t.Group("held", "g");
             t.Load("a", "Tree", "held");
             t.Cancel("a");
         },
         {"a cancelled", "a finalised"},
         {"held finalised", "g finalised"}},
        {"cancelling a finished handle does nothing",
         [](HandleTreeTest& t) { t.Load("a", "Tree"); },
         {},
         {"a completed Tree", "a finalised"},
         [](HandleTreeTest& t) { t.Cancel("a", false); },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Labels such as g and a recur in several cases, so handles and events of the previous
        // case are dropped first.
        handles.clear();
        events.clear();
        c.build(*this);
        // No frame has run yet, so this sees only what the calls themselves reported. TakeEvents
        // also empties the list, which keeps the phases apart.
        EXPECT_EQ(TakeEvents(), c.atOnce);
        Step();
        EXPECT_EQ(TakeEvents(), c.afterFrame);
        // Cases without a later step leave this function empty, and an empty std::function tests
        // as false.
        if (c.later) {
            c.later(*this);
            Step();
            EXPECT_EQ(TakeEvents(), c.afterLater);
        }
        // Whatever path a case took, whether completion, failure or cancel, its handles must all
        // have finalised by now.
        for (const auto& [label, handle] : handles) EXPECT_TRUE(handle->Finalised()) << label;
        // Released: the manager holds none of them any more.
        for (const auto& [label, handle] : handles) {
            // The map shares ownership, so the handle is still alive and can be asked about. The
            // cast moves from the handle interface to the one IsManaged takes.
            EXPECT_FALSE(assets->IsManaged(dynamic_cast<Quorvale::IManaged<>*>(handle.get()))) << label;
        }
        EXPECT_EQ(assets->PendingCount(), 0);
    }
    ASSERT_TRUE(reports.empty()) << reports.front();
}

// Walks through the parents a load may not have: one that has finalised, one of a foreign type,
// and a second one. Refusals are checked by their exact text where two of them share an exception
// type.
TEST_F(HandleTreeTest, ChildrenMayOnlyJoinAParentThatIsStillCounting) {
    Group("g");
    Step();
    ASSERT_TRUE(handles["g"]->Finalised());
    try {
        // The right side of the assignment in Load runs before the map is touched, so the
        // exception leaves no entry named late behind.
        Load("late", "Tree", "g");
        ADD_FAILURE() << "a finalised parent was accepted";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Parent has already finalised");
    }

    // Implements the interface without being one of the manager's own loaders. The manager could
    // not count a child on it, and so rejects it with an argument error.
    struct ForeignHandle : AssetManager::IHandle {
        bool Cancel() override { return false; }
        bool Finalised() const override { return false; }
    };
    EXPECT_THROW(assets->LoadAsset<engine::SceneObject>("Tree", Operation("x"), std::make_shared<ForeignHandle>()),
                 sys::ArgumentException);

    // A loader's parent is set once only.
    Group("p");
    // This group gets no children of its own; it serves as the second parent that must be refused.
    Group("q");
    Load("a", "Tree", "p");
    auto loader = std::dynamic_pointer_cast<AssetManager::AssetLoader>(handles["a"]);
    try {
        // The parent p was set when the load was made. Moving the loader to q would leave p
        // waiting for a child that no longer reports to it.
        loader->SetParent(handles["q"]);
        ADD_FAILURE() << "a second parent was accepted";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Parent has already been set");
    }
    Step();
    EXPECT_TRUE(handles["p"]->Finalised());
    // Shows that the refused SetParent left no count on q; with one, the group would still be
    // waiting.
    EXPECT_TRUE(handles["q"]->Finalised());
    EXPECT_TRUE(events.size() >= 1);
    try {
        // The loader gave up its last count when it finalised in the step above, so one more
        // Finalise has nothing to release and must raise instead of going below zero.
        loader->Finalise();
        ADD_FAILURE() << "a finalised loader finalised again";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Reference count error");
    }
    // Nothing refused above was left registered or waiting.
    EXPECT_EQ(assets->PendingCount(), 0);
}

// Requests that are refused must raise in the call itself and leave no trace. A group and a load
// are kept pending throughout, so the final counts and events would show any side effect on them.
TEST_F(HandleTreeTest, RequestsThatCannotStartFailAtOnceWithTheirTexts) {
    // Load, copy and scene requests share this text for an empty name.
    const std::string noName =
        "Cannot pass a null or empty file name to Load/Clone. Use CreateAssetLoadGroup if a handle is required";
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string message;
    };
    Group("g");
    // The cast reaches the loader behind the handle, whose Load and LoadScene are not part of the
    // handle interface.
    auto groupLoader = std::dynamic_pointer_cast<AssetManager::AssetLoader>(handles["g"]);
    Load("a", "Tree");
    auto loader = std::dynamic_pointer_cast<AssetManager::AssetLoader>(handles["a"]);
    // The copy without a name is given g as its parent, so it also checks that a refused child is
    // not counted there. The loader calls pass a null operation, which is fine because they raise
    // before one is needed.
    const std::vector<Case> cases = {
        {"load of no name", [&] { assets->LoadAsset<engine::SceneObject>("", Operation("x")); }, noName},
        {"copy of no name", [&] { assets->CloneAsset<engine::SceneObject>("", Operation("x"), handles["g"]); }, noName},
        {"scene of no name", [&] { assets->LoadAssetScene("", nullptr); }, noName},
        {"a second load on one loader", [&] { loader->Load<engine::SceneObject>("Rock", nullptr); },
         "Cannot load two assets with the same AssetLoader"},
        {"a load on a group", [&] { groupLoader->Load<engine::SceneObject>("Rock", nullptr); },
         "Group asset loaders cannot load assets themselves"},
        {"a scene on a group", [&] { groupLoader->LoadScene("Rock", nullptr); },
         "Group asset loaders cannot load assets themselves"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.name;
        } catch (const sys::InvalidOperationException& e) {
            // One side is a std::string, so this compares the text and not the pointers.
            EXPECT_EQ(e.what(), c.message) << c.name;
        }
    }
    // A loader made directly, outside the manager, has its own guard against an empty name. It
    // raises an argument error with a different text.
    auto bare = std::make_shared<AssetManager::ResourceAssetLoader>("x");
    try {
        bare->Load<engine::SceneObject>("", nullptr);
        ADD_FAILURE() << "an empty resource name was accepted";
    } catch (const sys::ArgumentException& e) {
        EXPECT_EQ(e.BareMessage(), "Loading an empty asset is not supported");
    }
    // The two are g and a from the start of the test; the refused requests and the loader made by
    // hand add none.
    EXPECT_EQ(assets->PendingCount(), 2);
    Step();
    // The group has no children and was created first, so it finalises ahead of the load. Rock
    // does not appear, as the second load was refused.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"g finalised", "a completed Tree", "a finalised"}));
}

// Three requests for one asset in the same frame must not be merged into one result: two want
// copies and one wants the shared template.
TEST_F(HandleTreeTest, EveryCopyRequestYieldsItsOwnCopyAndTheLoadTheTemplateItself) {
    auto first = assets->CloneAsset<engine::SceneObject>("Tree", Operation("first"));
    auto second = assets->CloneAsset<engine::Transform>("Tree", Operation<engine::Transform>("second"));
    auto original = assets->LoadAsset<engine::SceneObject>("Tree", Operation("original"));
    Step();
    ASSERT_EQ(loaded.size(), 3u);
    auto* a = dynamic_cast<engine::SceneObject*>(loaded[0]);
    // A request typed as a Transform delivers that component of its copy, so the comparison below
    // goes back to the object that owns it.
    auto* b = dynamic_cast<engine::Transform*>(loaded[1]);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, &b->sceneObject());
    // A plain load returns the very pointer the content system gives out, so a change made to it
    // would reach other users of that template.
    EXPECT_EQ(loaded[2], engine::Content::LoadTemplate("Tree"));
    EXPECT_NE(loaded[2], a);
    // The copies live in the scene; the template stays in the template area.
    EXPECT_TRUE(a->scene().IsValid());
    ASSERT_TRUE(reports.empty()) << reports.front();
}

TEST_F(HandleTreeTest, ASceneChangeCancelsOrdinaryHandlesStillLoadingAndKeepsPersistentOnes) {
    Group("g");
    Load("a", "Tree", "g");
    // The last argument marks the handle as persistent. It has no parent, so cancelling the group
    // cannot affect it.
    handles["kept"] = assets->LoadAsset<engine::SceneObject>("Rock", Operation("kept"), nullptr, Note("kept"), true);
    // Everything below is reported within this call, without a frame. The group reports its cancel
    // first but finalises last, since it still has to wait for the child.
    assets->OnDeactivate();
    // The child's cancel finalises its group in the same pass; each is disposed once.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"g cancelled", "a cancelled", "a finalised", "g finalised"}));
    // The persistent load went on undisturbed and completes in the next frame as usual.
    Step();
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"kept completed Rock", "kept finalised"}));

    handles["late"] = assets->LoadAsset<engine::SceneObject>("Rock", Operation("late"), nullptr, Note("late"), true);
    // Shutdown, unlike deactivation, also cancels persistent handles.
    assets->OnShutdown();
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"late cancelled", "late finalised"}));
    // One more frame shows that the cancelled load does not complete after all.
    Step();
    EXPECT_TRUE(TakeEvents().empty());
}

// A completion callback that raises: logged, and the request ends with that exception, so that
// its handle still finalises and its parent is not held open.
TEST_F(HandleTreeTest, ACompletionThatRaisesEndsTheRequestWithItsException) {
    // The group is there to show that a raising callback cannot block its parent.
    Group("g");
    auto operation = Operation("bad");
    // Added after the recording callback, so "completed" is noted before the exception is thrown.
    operation->completionAction += [](engine::SceneObject*) { throw sys::InvalidOperationException("broken caller"); };
    handles["bad"] = assets->LoadAsset<engine::SceneObject>("Tree", operation, handles["g"], Note("bad"));
    Step();
    // The exception comes back to the same operation as its own event, between the completion and
    // the finalising.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"bad completed Tree", "bad raised", "bad finalised", "g finalised"}));
}

// A completion that cancels its own handle: the cancel stands, and the handle finalises once.
TEST_F(HandleTreeTest, ACompletionMayCancelItsOwnHandle) {
    auto operation = Operation("self");
    // The lambda looks the handle up when it runs, not when it is made. That works because the
    // completion comes in a later frame, after the map entry below has been assigned.
    operation->completionAction += [this](engine::SceneObject*) {
        // The handle must still be open during its own completion; otherwise the cancel would find
        // nothing to act on.
        EXPECT_FALSE(handles["self"]->Finalised());
        handles["self"]->Cancel();
    };
    handles["self"] = assets->LoadAsset<engine::SceneObject>("Tree", operation, nullptr, Note("self"));
    Step();
    // The cancel is reported after the completion and does not finalise the handle a second time.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"self completed Tree", "self cancelled", "self finalised"}));
    ASSERT_TRUE(reports.empty()) << reports.front();
}

// Adds scene loads to the handle trees. They go through the scene manager and take more frames
// than an asset load, which lets a test catch a group half finished.
class SceneLoadTest : public HandleTreeTest {
protected:
    void SetUp() override {
        HandleTreeTest::SetUp();
        // Registers a scene under this name with a builder that creates one object. It comes after
        // the base set-up, and the tear-down undoes the two in reverse order.
        engine::SceneCatalog::Register("uiscene_panel",
                                       [](engine::Scene scene) { scene.CreateObject("Panel Root"); });
    }
    void TearDown() override {
        engine::SceneCatalog::Clear();
        HandleTreeTest::TearDown();
    }
    std::shared_ptr<DefaultAsynchronousOperation<std::shared_ptr<Quorvale::IScene>>> SceneOperation(
        const std::string& label) {
        auto operation = std::make_shared<DefaultAsynchronousOperation<std::shared_ptr<Quorvale::IScene>>>(
            [this, label](std::shared_ptr<Quorvale::IScene> scene) {
                // A null scene is written out as "null", so a completion without a scene fails the
                // comparison instead of crashing the test.
                events.push_back(label + " completed " + (scene ? scene->Name() : std::string("null")));
            });
        AddFailures(*operation, label);
        return operation;
    }
    void StepFor(int frames) { Step(frames); }
};

TEST_F(SceneLoadTest, ScenesLoadBesideTheCurrentOneAndMissingOnesFailWithTheirName) {
    // Stops the test here if the fixture has no scene manager, since scene loads depend on it.
    ASSERT_NE(scenes, nullptr);
    Group("g");
    handles["panel"] = assets->LoadAssetScene("uiscene_panel", SceneOperation("panel"), handles["g"], Note("panel"));
    // This name was never registered, so the load has to fail. Its sibling must complete
    // regardless.
    handles["gone"] = assets->LoadAssetScene("uiscene_gone", SceneOperation("gone"), handles["g"], Note("gone"));
    // Ten frames leave ample room for both loads; the events are checked for their order, not for
    // the frame they fall in.
    StepFor(10);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"panel completed uiscene_panel", "panel finalised",
                                                      "gone failed Failed to load scene: 'uiscene_gone'.",
                                                      "gone finalised", "g finalised"}));
}

TEST_F(SceneLoadTest, AGroupFinalisesAfterItsSlowestChild) {
    Group("g");
    Load("quick", "Tree", "g");
    handles["panel"] = assets->LoadAssetScene("uiscene_panel", SceneOperation("panel"), handles["g"], Note("panel"));
    // One frame is enough for the asset but not for the scene, so the group has one child done and
    // one outstanding.
    Step();
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"quick completed Tree", "quick finalised"}));
    // The finished child alone must not release the group.
    EXPECT_FALSE(handles["g"]->Finalised());
    StepFor(10);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"panel completed uiscene_panel", "panel finalised", "g finalised"}));
}

TEST_F(SceneLoadTest, CancellingASceneLoadCancelsTheSceneManagersLoadAndReportsOnce) {
    ASSERT_NE(scenes, nullptr);
    handles["panel"] = assets->LoadAssetScene("uiscene_panel", SceneOperation("panel"), nullptr, Note("panel"));
    // The load is registered with the scene manager in the call, before any frame. Without this
    // check the cancel could pass without having had a scene load to stop.
    ASSERT_TRUE(scenes->IsManagedSceneLoad("uiscene_panel"));
    Cancel("panel");
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"panel cancelled", "panel finalised"}));
    // Gives a load that was not really stopped the time to finish and report, which would show up
    // as an extra event or as a valid scene.
    StepFor(10);
    EXPECT_TRUE(TakeEvents().empty());
    // The scene manager dropped the load: the scene it had begun is gone again.
    EXPECT_FALSE(engine::Scenes::GetSceneByName("uiscene_panel").IsValid());
}

}  // namespace
}  // namespace assets_test
