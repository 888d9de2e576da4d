/*
 * Checks the rules of the object tree: searching it for components, ordering children and scene
 * roots, moving a branch while keeping its world or local pose, and what an object accepts as
 * layer or after its destruction. The tests build small trees with SceneObject::Create and join
 * them through SetParent on the transforms. Marker carries a number into a tree and Ids turns a
 * search result back into numbers, so one comparison covers both what was found and in which
 * order. Objects without a parent have sibling indexes too, counted among the roots of their
 * scene.
 */
#include "tests/engine/core/runtime_test_support.hpp"

#include "engine/lang/errors.hpp"

#include <string>
#include <vector>

using engine::testing::RuntimeTest;
using engine::testing::Tracer;

namespace engine {
namespace {

class ObjectHierarchyTest : public RuntimeTest {};

struct Marker : ComponentT<Marker> {
    int id = 0;
    // The default value lets AddComponent<Marker>() compile without an argument.
    explicit Marker(int i = 0) : id(i) {}
};

std::vector<int> Ids(const std::vector<Marker*>& markers) {
    std::vector<int> out;
    for (auto* m : markers) out.push_back(m->id);
    return out;
}

TEST_F(ObjectHierarchyTest, ComponentSearchesGoDepthFirstAndSkipInactiveUnlessAsked) {
    // root(1) -> a(2) -> a1(3, inactive) ; root -> b(4)
    SceneObject* root = SceneObject::Create("root");
    SceneObject* a = SceneObject::Create("a");
    SceneObject* a1 = SceneObject::Create("a1");
    SceneObject* b = SceneObject::Create("b");
    a->transform().SetParent(&root->transform());
    a1->transform().SetParent(&a->transform());
    b->transform().SetParent(&root->transform());
    root->AddComponent<Marker>(1);
    a->AddComponent<Marker>(2);
    a1->AddComponent<Marker>(3);
    b->AddComponent<Marker>(4);
    a1->SetActive(false);

    EXPECT_EQ(Ids(root->GetComponentsInChildren<Marker>()), (std::vector<int>{1, 2, 4}));
    // Depth first finishes the branch of a before it comes to b; going level by level would give
    // 1, 2, 4, 3.
    EXPECT_EQ(Ids(root->GetComponentsInChildren<Marker>(true)), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(a->GetComponentInChildren<Marker>()->id, 2);
    // The object the search starts from is judged like the others: a1 holds a marker but is
    // inactive, so the result is null.
    EXPECT_EQ(a1->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(a1->GetComponentInChildren<Marker>(true)->id, 3);
    // Upwards the inactive a1 is passed over and the walk goes on to a, whose marker is 2.
    EXPECT_EQ(a1->GetComponentInParent<Marker>()->id, 2);
    EXPECT_EQ(b->GetComponentInParent<Tracer>(), nullptr);
    EXPECT_NE(b->GetComponent<Transform>(), nullptr);
    EXPECT_EQ(b->GetComponents<Component>().size(), 2u);  // transform and marker
}

TEST_F(ObjectHierarchyTest, SiblingIndexOrdersChildrenAndRoots) {
    SceneObject* p = SceneObject::Create("p");
    std::vector<SceneObject*> kids;
    for (const char* n : {"x", "y", "z"}) {
        kids.push_back(SceneObject::Create(n));
        kids.back()->transform().SetParent(&p->transform());
    }
    kids[2]->transform().SetAsFirstSibling();
    EXPECT_EQ(p->transform().GetChild(0)->name(), "z");
    EXPECT_EQ(kids[0]->transform().GetSiblingIndex(), 1);
    // An index past the end is cut to the last place, so z goes from first to third. GetChild does
    // not cut: with three children, index 3 throws.
    kids[2]->transform().SetSiblingIndex(99);
    EXPECT_EQ(p->transform().GetChild(2)->name(), "z");
    EXPECT_THROW(p->transform().GetChild(3), sys::ArgumentOutOfRangeException);
    SceneObject* q = SceneObject::Create("q");
    // q was made after p and would come last among the roots, so index 0 has to move it past p.
    q->transform().SetSiblingIndex(0);
    EXPECT_EQ(Scenes::GetActiveScene().GetRootObjects().front(), q);
}

// Roots leave the list without a search; order and sibling indexes must survive the gaps that
// leaves and the closing of them (more than eight gaps, and at least half the list).
TEST_F(ObjectHierarchyTest, RootOrderSurvivesDetachingManyRoots) {
    std::vector<SceneObject*> roots;
    // With 24 roots the twelve odd ones that leave are more than eight gaps and exactly half the
    // list.
    for (int i = 0; i < 24; ++i) roots.push_back(SceneObject::Create("r" + std::to_string(i)));
    auto names = [] {
        std::string out;
        for (SceneObject* r : Scenes::GetActiveScene().GetRootObjects()) out += r->name() + " ";
        return out;
    };
    auto expectIndexesInOrder = [] {
        auto present = Scenes::GetActiveScene().GetRootObjects();
        // The count must leave out the gaps, or it would exceed the number of objects listed.
        EXPECT_EQ(Scenes::GetActiveScene().rootCount(), static_cast<int>(present.size()));
        for (std::size_t i = 0; i < present.size(); ++i)
            EXPECT_EQ(present[i]->transform().GetSiblingIndex(), static_cast<int>(i)) << present[i]->name();
    };
    // Odd ones go: first under another root, the rest destroyed at once.
    roots[1]->transform().SetParent(&roots[0]->transform());
    // Starts at 3 because r1 has already left the roots and is needed alive further down.
    for (int i = 3; i < 24; i += 2) DestroyImmediate(roots[static_cast<std::size_t>(i)]);
    EXPECT_EQ(names(), "r0 r2 r4 r6 r8 r10 r12 r14 r16 r18 r20 r22 ");
    expectIndexesInOrder();
    // Back to the root: last; moved among roots with gaps closed or not.
    roots[1]->transform().SetParent(nullptr);
    // The list now ends in r20 r22 r1. Moving r22 to the front and then r4 to index 2 makes it
    // begin r22 r0 r4 r2.
    roots[22]->transform().SetAsFirstSibling();
    roots[4]->transform().SetSiblingIndex(2);
    EXPECT_EQ(names(), "r22 r0 r4 r2 r6 r8 r10 r12 r14 r16 r18 r20 r1 ");
    expectIndexesInOrder();
    // r1 was taken out from under r0 before, so it is not destroyed along with it. Twelve roots
    // remain, which gives the new one index 12.
    DestroyImmediate(roots[0]);
    SceneObject* late = SceneObject::Create("late");
    EXPECT_EQ(names(), "r22 r4 r2 r6 r8 r10 r12 r14 r16 r18 r20 r1 late ");
    EXPECT_EQ(late->transform().GetSiblingIndex(), 12);
    expectIndexesInOrder();
}

TEST_F(ObjectHierarchyTest, ReparentingKeepsWorldOrLocalPose) {
    SceneObject* p = SceneObject::Create("p");
    p->transform().SetPosition({10, 0, 0});
    p->transform().SetLocalScale({2, 2, 2});
    p->transform().SetRotation(sys::Quaternion::Euler(0, 90, 0));
    SceneObject* c = SceneObject::Create("c");
    c->transform().SetPosition({1, 0, 0});
    c->transform().SetParent(&p->transform(), true);
    sys::Vector3 world = c->transform().position();
    EXPECT_EQ(world, sys::Vector3(1, 0, 0));
    // The parent's scale is 2, so keeping a world scale of 1 takes a local scale of 0.5.
    EXPECT_EQ(c->transform().lossyScale(), sys::Vector3(1, 1, 1));
    // The matrix agrees with the composed pose.
    EXPECT_EQ(c->transform().localToWorldMatrix().MultiplyPoint(sys::Vector3::zero), world);
    c->transform().SetParent(nullptr, false);
    EXPECT_EQ(c->transform().position(), c->transform().localPosition());
    SceneObject* d = SceneObject::Create("d");
    d->transform().SetLocalPosition({0, 0, 1});
    d->transform().SetParent(&p->transform(), false);
    EXPECT_EQ(d->transform().localPosition(), sys::Vector3(0, 0, 1));
    // The parent's scale turns the local (0, 0, 1) into (0, 0, 2), its quarter turn about y makes
    // that (2, 0, 0), and its position adds 10.
    EXPECT_EQ(d->transform().position(), sys::Vector3(12, 0, 0));
    // d is a child of p, so this would close the tree into a loop.
    EXPECT_THROW(p->transform().SetParent(&d->transform()), sys::InvalidOperationException);
}

TEST_F(ObjectHierarchyTest, LayerAndTag) {
    SceneObject* o = SceneObject::Create("o");
    EXPECT_EQ(o->tag(), "Untagged");
    o->SetTag("Player");
    EXPECT_TRUE(o->CompareTag("Player"));
    // Layers run from 0 to 31; the top value is accepted and the neighbours of the range throw.
    o->SetLayer(31);
    EXPECT_EQ(o->layer(), 31);
    EXPECT_THROW(o->SetLayer(32), sys::ArgumentOutOfRangeException);
    EXPECT_THROW(o->SetLayer(-1), sys::ArgumentOutOfRangeException);
}

TEST_F(ObjectHierarchyTest, AddingToADestroyedObjectFails) {
    SceneObject* o = SceneObject::Create("o");
    Ref<SceneObject> ref(o);
    DestroyImmediate(o);
    // The memory stays until the frame ends, so a stale pointer fails cleanly in this frame.
    EXPECT_FALSE(ref);
    EXPECT_THROW(o->AddComponent<Marker>(), sys::InvalidOperationException);
}

}  // namespace
}  // namespace engine
