// Placeholders that copy an object template under themselves when they are created.
#include <gtest/gtest.h>

#include "engine/core/services/application.hpp"
#include "engine/core/scene/transform.hpp"
#include "framework/assets/VirtualPrefabChild.hpp"
#include "framework/core/scenes/SceneNestedObject.hpp"
#include "tests/framework/assets/test_support.hpp"
#include "tests/support/near.hpp"

namespace assets_test {
namespace {

using Quorvale::VirtualPrefabManagement::VirtualPrefabChild;

// Checks that a placeholder copies its template under itself while its component is being added,
// names itself after the template, and adopts a copy it already holds. Each test sets name, parent
// and scale first, mostly through Place, and adds the component last, because the copying happens
// in that step; no frame is run afterwards. The copy's name depends on the global playing flag,
// which the fixture turns on for the test and puts back at the end.
class VirtualPrefabChildTest : public Quorvale::testing::ExecutionTest {
protected:
    void SetUp() override {
        ExecutionTest::SetUp();
        wasPlaying = engine::Application::IsPlaying();
        engine::Application::SetPlaying(true);
        content.Template("Tree");
        // The second argument shows up as the copy's own scale: the scale cases below expect local
        // scale 2 for a Boulder and 1 for a Tree.
        content.Template("Boulder", 2);
    }
    void TearDown() override {
        // The flag is global, so it is put back here, which also runs when a fatal assertion ends
        // a test early; otherwise later tests would see other copy names.
        engine::Application::SetPlaying(wasPlaying);
        ExecutionTest::TearDown();
    }
    static VirtualPrefabChild* Place(const std::string& name, const std::string& templateName,
                                     engine::SceneObject* parent = nullptr, float scale = 1) {
        auto* placeholder = engine::SceneObject::Create(name);
        if (parent) placeholder->transform().SetParent(&parent->transform(), false);
        placeholder->transform().SetLocalScale({scale, scale, scale});
        // An empty name passes a null template, which gives a placeholder without a child.
        engine::SceneObject* prefab = templateName.empty() ? nullptr : engine::Content::LoadTemplate(templateName);
        return placeholder->AddComponent<VirtualPrefabChild>(prefab);
    }

    ContentFolder content;
    bool wasPlaying = false;
};

TEST_F(VirtualPrefabChildTest, APlaceholderCopiesItsTemplateUnderItselfAndNamesBoth) {
    auto* empty = Place("P", "");
    EXPECT_EQ(empty->sceneObject().name(), "Virtual_NoChildAssigned");
    EXPECT_EQ(empty->transform().childCount(), 0);
    EXPECT_FALSE(empty->HasInstantiatedObject());

    auto* tree = Place("P", "Tree");
    ASSERT_EQ(tree->transform().childCount(), 1);
    engine::SceneObject& copy = tree->transform().GetChild(0)->sceneObject();
    EXPECT_EQ(tree->sceneObject().name(), "Virtual_Tree");
    EXPECT_EQ(copy.name(), "Tree");
    EXPECT_EQ(tree->InstantiatedObject.get(), &copy);
    EXPECT_NE(&copy, engine::Content::LoadTemplate("Tree"));
    EXPECT_NE(copy.GetComponent<Quorvale::SceneNestedObject>(), nullptr);

    // While the editor edits, the copy's name says that it is not saved.
    engine::Application::SetPlaying(false);
    // A new placeholder is needed because the copy gets its name when it is made.
    auto* edited = Place("P", "Tree");
    EXPECT_EQ(edited->transform().GetChild(0)->sceneObject().name(), "(WON'T BE SAVED) Tree");
    EXPECT_EQ(edited->sceneObject().name(), "Virtual_Tree");

    // The child is gone at once, without a frame in between.
    tree->DestroyInstantiatedObject();
    EXPECT_FALSE(tree->HasInstantiatedObject());
    EXPECT_EQ(tree->transform().childCount(), 0);
}

TEST_F(VirtualPrefabChildTest, APlaceholderThatAlreadyHoldsItsCopyAdoptsIt) {
    auto* placeholder = engine::SceneObject::Create("P");
    // The child bears the template's name and is in place before the component arrives, so no
    // second copy is made and the placeholder keeps its own name.
    auto* saved = engine::SceneObject::Create("Tree");
    saved->transform().SetParent(&placeholder->transform(), false);
    auto* component = placeholder->AddComponent<VirtualPrefabChild>(engine::Content::LoadTemplate("Tree"));
    EXPECT_EQ(placeholder->transform().childCount(), 1);
    EXPECT_EQ(component->InstantiatedObject.get(), saved);
    EXPECT_EQ(placeholder->name(), "P");
}

// The copy keeps its own local scale: the placeholder and its parents scale it once, as they scale
// any child (multiplying their scales into its local scale as well would apply them twice).
TEST_F(VirtualPrefabChildTest, TheCopyShowsAtTheScaleItsPlaceholderGivesItsChildren) {
    struct Case {
        const char* templateName;
        float parentScale, placeholderScale, local, world;
    };
    // World scale is parent times placeholder times local: for the Boulder 2 * 3 * 2 = 12. Had the
    // outer scales gone into the local scale as well, it would be 12 locally and 72 in the world.
    const Case cases[] = {
        {"Tree", 2, 3, 1, 6},
        {"Boulder", 2, 3, 2, 12},
        {"Tree", 1, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.templateName) + " under " + std::to_string(c.parentScale) + " and " +
                     std::to_string(c.placeholderScale));
        auto* parent = engine::SceneObject::Create("Parent");
        parent->transform().SetLocalScale({c.parentScale, c.parentScale, c.parentScale});
        auto* placeholder = Place("P", c.templateName, parent, c.placeholderScale);
        engine::Transform& copy = placeholder->InstantiatedObject->transform();
        EXPECT_TRUE(test_support::Near(copy.localScale(), sys::Vector3{c.local, c.local, c.local}));
        EXPECT_TRUE(test_support::Near(copy.lossyScale(), sys::Vector3{c.world, c.world, c.world}));
        EXPECT_TRUE(test_support::Near(copy.localPosition(), sys::Vector3{}));
    }
}

}  // namespace
}  // namespace assets_test
