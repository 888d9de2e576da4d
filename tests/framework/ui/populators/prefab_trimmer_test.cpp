// The template trimmer cuts listed objects out of a widget at its creation, after the listed
// cells and enable populators have let go of what is about to go.
#include <gtest/gtest.h>

#include "framework/ui/populators/PrefabTrimmer.hpp"
#include "framework/ui/populators/UiSelectorPopulators.hpp"
#include "tests/framework/ui/populators/list_fixture.hpp"

using namespace Quorvale::Ui;

namespace populator_test {
namespace {

// The list fixture's template row ("Name", "Score") gains a "Badge" with a "Star" below it
// (a text part of the cell too) and an enable populator that lists Score, Badge and Star.
class PrefabTrimmerTest : public ListTest {
protected:
    void SetUp() override {
        ListTest::SetUp();
        row = &cellTemplate->sceneObject();
        auto children = [&](const char* name) {
            for (const auto& child : row->children())
                if (child->name() == name) return child.get();
            return static_cast<engine::SceneObject*>(nullptr);
        };
        score = children("Score");
        badge = engine::ui::test::UiTest::MakeRect("Badge", cellTemplate, {20, 20});
        star = engine::ui::test::UiTest::MakeWidget<engine::ui::Text>("Star", badge, {10, 10});
        auto* starPart = star->sceneObject().AddComponent<TextPart>();
        starPart->text = engine::Ref<engine::ui::Text>(star);
        cellTemplate->cellElementList.emplace_back(starPart);
        enable = row->AddComponent<UiSelectorPopulatorEnable>();
        enable->stateList.push_back({"on", {engine::Ref<engine::SceneObject>(score), engine::Ref<engine::SceneObject>(&badge->sceneObject()),
                                            engine::Ref<engine::SceneObject>(&star->sceneObject())}});
        enable->stateList.push_back({"name", {engine::Ref<engine::SceneObject>(children("Name"))}});
    }

    // A trimmer authored on an inactive object, created when the object is switched on.
    PrefabTrimmer* Trim(std::vector<engine::Object*> destroy, bool withSelector = true, UiSelectorPopulator* selector = nullptr) {
        auto* object = engine::SceneObject::Create("Trimmer");
        object->SetActive(false);
        auto* trimmer = object->AddComponent<PrefabTrimmer>();
        for (auto* entry : destroy) trimmer->destroyObjectList.emplace_back(entry);
        trimmer->cellDereferenceList.emplace_back(cellTemplate);
        if (withSelector) trimmer->selectorDereferenceList.emplace_back(selector ? selector : enable);
        object->SetActive(true);
        return trimmer;
    }
    std::vector<std::string> PartNames() const {
        std::vector<std::string> names;
        for (const auto& part : cellTemplate->cellElementList) names.push_back(part ? part->sceneObject().name() : "(none)");
        return names;
    }
    std::vector<std::string> Listed(int record) const {
        std::vector<std::string> names;
        for (const auto& object : enable->stateList[record].enableList) names.push_back(object ? object->name() : "(none)");
        return names;
    }

    engine::SceneObject* row = nullptr;
    engine::SceneObject* score = nullptr;
    engine::ui::RectTransform* badge = nullptr;
    engine::ui::Text* star = nullptr;
    UiSelectorPopulatorEnable* enable = nullptr;
};

TEST_F(PrefabTrimmerTest, CutObjectsLeaveTheCellAndTheEnableListsBeforeTheyGo) {
    // Badge goes with Star below it, although Star is inactive; Score goes on its own; Star listed
    // again under its cut parent changes nothing.
    star->sceneObject().SetActive(false);
    Trim({&badge->sceneObject(), score, &star->sceneObject()});
    EXPECT_EQ(PartNames(), (std::vector<std::string>{"Name"}));
    EXPECT_EQ(Listed(0), (std::vector<std::string>{}));
    EXPECT_EQ(Listed(1), (std::vector<std::string>{"Name"}));
    engine::Ref<engine::SceneObject> badgeRef(&badge->sceneObject()), scoreRef(score), starRef(&star->sceneObject());
    EXPECT_FALSE(badgeRef.IsDestroyed());  // destroyed at the end of the frame
    Step();
    EXPECT_TRUE(badgeRef.IsDestroyed());
    EXPECT_TRUE(scoreRef.IsDestroyed());
    EXPECT_TRUE(starRef.IsDestroyed());
    EXPECT_TRUE(reports.empty());
}

TEST_F(PrefabTrimmerTest, ACutComponentIsDestroyedAndItsObjectStays) {
    auto* scorePart = score->GetComponent<TextPart>();
    engine::Ref<TextPart> part(scorePart);
    Trim({scorePart}, false);
    // A component entry is no hierarchy: the cell keeps it until it is gone.
    EXPECT_EQ(PartNames(), (std::vector<std::string>{"Name", "Score", "Star"}));
    Step();
    EXPECT_TRUE(part.IsDestroyed());
    EXPECT_FALSE(engine::Ref<engine::SceneObject>(score).IsDestroyed());
}

// Only the enable populator lets go of objects; listing another selector populator fails the
// trimmer's creation with the not-implemented error before anything is destroyed.
TEST_F(PrefabTrimmerTest, AnotherSelectorPopulatorFailsTheTrimmerAndNothingIsCut) {
    auto* image = row->AddComponent<UiSelectorPopulatorImage>();
    Trim({score}, true, image);
    Step();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(sys::NotImplementedException().what()), std::string::npos) << reports[0];
    EXPECT_FALSE(engine::Ref<engine::SceneObject>(score).IsDestroyed());
}

// Trimmed rows of a list: a trimmer on the template runs in each copy when the copy starts, so
// every row loses its score part before its parts start.
TEST_F(PrefabTrimmerTest, EveryRowCopiedFromATrimmedTemplateIsTrimmed) {
    ASSERT_FALSE(row->activeSelf());
    auto* trimmer = row->AddComponent<PrefabTrimmer>();
    trimmer->destroyObjectList.emplace_back(score);
    trimmer->cellDereferenceList.emplace_back(cellTemplate);
    trimmer->selectorDereferenceList.emplace_back(enable);
    Add("a", "Ann");
    Add("b", "Bob");
    Step(2);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Header", "[template]", "Ann", "Bob", "Footer"}));
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace populator_test
