// Small engine helpers: disposing and cancelling through references, rectangles, object paths.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/core/scene/scene.hpp"
#include "framework/core/helpers/DisposableHelper.hpp"
#include "framework/core/helpers/HandleHelper.hpp"
#include "framework/core/helpers/RectExtensions.hpp"
#include "framework/core/helpers/TransformHelper.hpp"

namespace Quorvale::testing {
namespace {

struct Disposable {
    // Points at a counter owned by the test, which outlives the object and is shared by its
    // copies.
    int* disposed;
    void Dispose() { ++*disposed; }
};

struct Handle final : IHandle {
    int cancels = 0;
    bool Cancel() override {
        ++cancels;
        // Answers that nothing was cancelled, so the test shows that the helper does not depend on
        // the result.
        return false;
    }
};

TEST(HelperTest, DisposeAndMakeDefaultDisposesOnceAndClears) {
    int disposed = 0;
    auto shared = std::make_shared<Disposable>(Disposable{&disposed});
    DisposableHelper::DisposeAndMakeDefault(shared);
    EXPECT_EQ(disposed, 1);
    EXPECT_EQ(shared, nullptr);
    // The reference is null by now, so the call has to do nothing and the count stays at 1.
    DisposableHelper::DisposeAndMakeDefault(shared);
    EXPECT_EQ(disposed, 1);

    // An empty unique_ptr goes through the same helper, which therefore has to take both kinds of
    // smart pointer.
    std::unique_ptr<Disposable> unique;
    DisposableHelper::DisposeAndMakeDefault(unique);
    EXPECT_EQ(disposed, 1);
}

TEST(HelperTest, CancelAndMakeDefaultIgnoresTheAnswerAndAnEmptyHandle) {
    auto handle = std::make_shared<Handle>();
    // A second owner keeps the object alive, so its count can be read after the helper has cleared
    // the first reference.
    auto keep = handle;
    // Cancel leaves the reference in place, which is why the next call can still raise the count
    // to 2.
    HandleHelper::Cancel(handle);
    EXPECT_EQ(keep->cancels, 1);
    HandleHelper::CancelAndMakeDefault(handle);
    EXPECT_EQ(keep->cancels, 2);
    EXPECT_EQ(handle, nullptr);
    EXPECT_NO_THROW(HandleHelper::CancelAndMakeDefault(handle));
    // The cast gives the null a type, so the call goes through the raw pointer form.
    EXPECT_NO_THROW(HandleHelper::Cancel(static_cast<IHandle*>(nullptr)));
}

struct RectCase {
    const char* name;
    sys::Rect result;
    sys::Rect expected;
};
// Makes GoogleTest print the case name instead of the raw bytes of the struct.
void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }

class RectTest : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectTest, Result) { EXPECT_EQ(GetParam().result, GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Cases, RectTest,
    ::testing::Values(
        RectCase{"UnionOfApartSquares", RectExtensions::Union({0, 0, 1, 1}, {2, 2, 1, 1}), {0, 0, 3, 3}},
        RectCase{"UnionWithContained", RectExtensions::Union({0, 0, 4, 4}, {1, 1, 1, 1}), {0, 0, 4, 4}},
        RectCase{"AddPointOutside", RectExtensions::AddPoint({0, 0, 1, 1}, {-1, 2}), {-1, 0, 2, 2}},
        RectCase{"AddPointInside", RectExtensions::AddPoint({0, 0, 2, 2}, {1, 1}), {0, 0, 2, 2}},
        RectCase{"NonInvertedKeepsNegativeWidth", RectExtensions::NonInverted({5, 5, -2, 3}), {5, 5, -2, 3}},
        RectCase{"NonInvertedOfPlain", RectExtensions::NonInverted({1, 2, 3, 4}), {1, 2, 3, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HelperTest, PathOfNamesStartsWithTheScene) {
    engine::Runtime::Reset();
    engine::Scene map = engine::Runtime::Current().CreateScene("Map");
    engine::SceneObject* root = engine::SceneObject::Create("Root", map);
    engine::SceneObject* buildings = engine::SceneObject::Create("Buildings", map);
    engine::SceneObject* farm = engine::SceneObject::Create("Farm", map);
    buildings->transform().SetParent(&root->transform(), false);
    farm->transform().SetParent(&buildings->transform(), false);
    // A colon ends the scene name and slashes separate the objects, from the topmost parent down;
    // a root object gets no slash at all.
    EXPECT_EQ(TransformHelper::GetPathOfNames(farm->transform()), "Map:Root/Buildings/Farm");
    EXPECT_EQ(TransformHelper::GetPathOfNames(root->transform()), "Map:Root");
    engine::Runtime::Reset();
}

}  // namespace
}  // namespace Quorvale::testing
