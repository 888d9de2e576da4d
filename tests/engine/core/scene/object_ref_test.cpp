/*
 * Checks the references that objects and components hold to each other: how they read once the
 * target is gone, and where they point after a tree is copied. A Ref turns null by itself when its
 * target is destroyed, and using it then throws instead of touching the dead object. Instantiate
 * copies a template's tree and redirects references that point into the tree to the matching parts
 * of the copy, while references to the outside stay as they are. Linker supplies references of
 * both kinds for this.
 */
#include "tests/engine/core/runtime_test_support.hpp"

#include "engine/lang/errors.hpp"

using engine::testing::RuntimeTest;
using engine::testing::Tracer;
using engine::testing::Trace;

namespace engine {
namespace {

using Strings = std::vector<std::string>;

class ObjectRefTest : public RuntimeTest {};

TEST_F(ObjectRefTest, DestroyedTargetReadsAsNullAndUseRaises) {
    SceneObject* o = SceneObject::Create("A");
    Ref<SceneObject> object(o);
    Ref<Tracer> component(o->AddComponent<Tracer>());
    Ref<Component> base = component;  // converts to a base type, same target
    Ref<SceneObject> copy = object;
    EXPECT_TRUE(object && component && base && copy);
    EXPECT_TRUE(base == component);
    DestroyImmediate(o);
    // All four references go null together, whether they were made from the pointer, copied from
    // another reference or converted to a base type.
    for (bool set : {static_cast<bool>(object), static_cast<bool>(component), static_cast<bool>(base),
                     static_cast<bool>(copy)})
        EXPECT_FALSE(set);
    EXPECT_TRUE(object == nullptr);
    EXPECT_TRUE(component.IsDestroyed());
    // get() reports a dead target as a plain null pointer; only -> and * throw.
    EXPECT_EQ(object.get(), nullptr);
    // The exception is caught by hand because its text matters: it has to name the target's type
    // and say that it was destroyed.
    try {
        (void)object->name();
        FAIL() << "no exception";
    } catch (const sys::NullReferenceException& e) {
        EXPECT_NE(std::string(e.what()).find("engine::SceneObject"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("destroyed"), std::string::npos) << e.what();
    }
    EXPECT_THROW((void)*component, sys::NullReferenceException);
    // A reference that was never set also throws on use, but it does not count as destroyed and
    // its message gives the other cause.
    Ref<Tracer> never;
    EXPECT_FALSE(never.IsDestroyed());
    try {
        never->Log("x");
        FAIL() << "no exception";
    } catch (const sys::NullReferenceException& e) {
        EXPECT_NE(std::string(e.what()).find("without being set"), std::string::npos) << e.what();
    }
}

TEST_F(ObjectRefTest, RefOutlivesTheWholeRuntime) {
    Ref<SceneObject> survivor(SceneObject::Create("A"));
    // The reference is still used after this, so its check must not depend on anything the old
    // runtime owned.
    Runtime::Reset();
    EXPECT_FALSE(survivor);
    EXPECT_THROW((void)survivor->name(), sys::NullReferenceException);
}

TEST_F(ObjectRefTest, AsDownCastsOrGivesEmpty) {
    SceneObject* o = SceneObject::Create("A");
    Ref<Component> c(o->AddComponent<Tracer>());
    EXPECT_TRUE(c.As<Tracer>());
    // A Tracer is no Transform, so the cast gives an empty reference instead of throwing.
    EXPECT_FALSE(c.As<Behaviour>().As<Transform>());
}

// A template with references inside its tree and one to the outside.
struct Linker : ComponentT<Linker> {
    Ref<SceneObject> child;
    Ref<Tracer> sibling;
    Ref<SceneObject> outside;
    // References inside a container have to be redirected just like single ones.
    std::vector<Ref<Linker>> peers;
    int value = 0;
};

TEST_F(ObjectRefTest, CopiedTemplateReferencesPointIntoTheCopy) {
    SceneObject* outside = SceneObject::Create("Outside");
    SceneObject* tpl = SceneObject::CreateTemplate("Tpl");
    SceneObject* child = SceneObject::CreateTemplate("Child");
    child->transform().SetParent(&tpl->transform());
    auto* tracer = tpl->AddComponent<Tracer>("T");
    auto* linker = tpl->AddComponent<Linker>();
    auto* childLinker = child->AddComponent<Linker>();
    linker->child = child;
    linker->sibling = tracer;
    linker->outside = outside;
    // One entry points back at the component itself and one at a component deeper in the tree, so
    // redirecting must work in both directions.
    linker->peers = {linker, childLinker};
    linker->value = 7;
    // Despite the field's name this target lies inside the tree. The target decides, not the
    // field: in the copy it must point to the copied root.
    childLinker->outside = tpl;
    EXPECT_TRUE(TakeTrace().empty()) << "templates get no steps";
    EXPECT_FALSE(tpl->scene().IsValid());

    SceneObject* copy = Instantiate(tpl);
    auto* copyLinker = copy->GetComponent<Linker>();
    ASSERT_NE(copyLinker, nullptr);
    EXPECT_EQ(copyLinker->value, 7);
    ASSERT_EQ(copy->transform().childCount(), 1);
    SceneObject* copyChild = &copy->transform().GetChild(0)->sceneObject();
    EXPECT_EQ(copyLinker->child.get(), copyChild);
    EXPECT_EQ(copyLinker->sibling.get(), copy->GetComponent<Tracer>());
    // This object is not part of the template, so original and copy share it.
    EXPECT_EQ(copyLinker->outside.get(), outside);
    ASSERT_EQ(copyLinker->peers.size(), 2u);
    EXPECT_EQ(copyLinker->peers[0].get(), copyLinker);
    EXPECT_EQ(copyLinker->peers[1].get(), copyChild->GetComponent<Linker>());
    EXPECT_EQ(copyChild->GetComponent<Linker>()->outside.get(), copy);
    // The original keeps its own references.
    EXPECT_EQ(linker->child.get(), child);
    EXPECT_EQ(copy->scene(), Scenes::GetActiveScene());
    // The copy is live as soon as Instantiate returns: its tracer was created and enabled without
    // a frame, under the label T taken over from the template.
    EXPECT_EQ(TakeTrace(), (Strings{"T.OnCreate", "T.OnEnable"}));
    Step();
    EXPECT_EQ(TakeTrace(), (Strings{"T.OnStart", "T.Update", "T.LateUpdate"}));
}

TEST_F(ObjectRefTest, InstantiateUnderAParentKeepsLocalOrWorldValues) {
    SceneObject* parent = SceneObject::Create("P");
    parent->transform().SetPosition({10, 0, 0});
    SceneObject* tpl = SceneObject::CreateTemplate("Tpl");
    tpl->transform().SetPosition({1, 2, 3});
    // With false the template's (1, 2, 3) counts as local, which under a parent at x = 10 gives a
    // world x of 11. With true it stays the world position.
    SceneObject* local = Instantiate(tpl, parent, false);
    SceneObject* world = Instantiate(tpl, parent, true);
    EXPECT_EQ(local->transform().parent(), &parent->transform());
    EXPECT_EQ(local->transform().position(), sys::Vector3(11, 2, 3));
    EXPECT_EQ(world->transform().position(), sys::Vector3(1, 2, 3));
    SceneObject* placed = Instantiate(tpl, sys::Vector3(5, 5, 5), sys::Quaternion::identity);
    EXPECT_EQ(placed->transform().position(), sys::Vector3(5, 5, 5));
    EXPECT_EQ(placed->transform().parent(), nullptr);
}

TEST_F(ObjectRefTest, InstantiateOfAComponentGivesTheCopysComponent) {
    SceneObject* tpl = SceneObject::CreateTemplate("Tpl");
    auto* linker = tpl->AddComponent<Linker>();
    linker->value = 3;
    // Given a component, Instantiate copies the object it sits on and returns the component in the
    // copy that corresponds to it.
    Linker* copy = Instantiate(linker);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, linker);
    EXPECT_EQ(copy->value, 3);
    EXPECT_TRUE(copy->sceneObject().isLive());
}

TEST_F(ObjectRefTest, ComponentWithoutItsOwnCopyIsRefused) {
    struct Sliced : Linker {};  // inherits Linker's copy, which would lose the type
    SceneObject* tpl = SceneObject::CreateTemplate("Tpl");
    tpl->AddComponent<Sliced>();
    EXPECT_THROW(Instantiate(tpl), sys::InvalidOperationException);
    // The cast gives the null pointer a type, so that the version for objects is called.
    EXPECT_THROW(Instantiate(static_cast<SceneObject*>(nullptr)), sys::ArgumentNullException);
}

TEST_F(ObjectRefTest, InactiveTemplateCopiesStayInactiveUntilActivated) {
    SceneObject* tpl = SceneObject::CreateTemplate("Tpl");
    // The copy takes over the inactive flag, so its component is not created until the copy itself
    // is activated.
    tpl->SetActive(false);
    tpl->AddComponent<Tracer>("T");
    SceneObject* copy = Instantiate(tpl);
    EXPECT_TRUE(TakeTrace().empty());
    copy->SetActive(true);
    EXPECT_EQ(TakeTrace(), (Strings{"T.OnCreate", "T.OnEnable"}));
}

}  // namespace
}  // namespace engine
