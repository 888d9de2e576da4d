// Every populator class is a scene component: those the folder's headers declare, and those the
// registry finds under the populator bases.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/scene/scene_format.hpp"
#include "engine/lang/types.hpp"
#include "framework/ui/populators/UiButtonPopulator.hpp"
#include "framework/ui/populators/UiFeedbackPopulator.hpp"
#include "framework/ui/populators/UiPopulator.hpp"
#include "tests/support/source_dir.hpp"

namespace Quorvale::Ui {
namespace {

// "class UiImagePopulator final : public engine::ComponentT<..." in the populators' headers.
std::vector<std::string> DeclaredPopulatorComponents() {
    const std::regex declared(R"(class\s+(\w+)\s+final\s*:\s*public\s+engine::ComponentT<)");
    std::vector<std::string> names;
    const auto folder = std::filesystem::path(fm_support::SourceDir()) / "framework/ui/populators";
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.path().extension() != ".hpp") continue;
        std::ifstream in(file.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (std::sregex_iterator it(source.begin(), source.end(), declared), end; it != end; ++it)
            names.push_back((*it)[1]);
    }
    return names;
}

TEST(PopulatorRegistrationTest, EveryPopulatorClassIsASceneComponent) {
    const auto& registry = sys::TypeRegistry::Instance();
    const std::vector<std::string> declared = DeclaredPopulatorComponents();
    ASSERT_GT(declared.size(), 20u);
    for (const std::string& name : declared) {
        SCOPED_TRACE(name);
        const sys::Type* type = registry.FindByName("Quorvale.Ui." + name);
        ASSERT_NE(type, nullptr) << "not registered";
        EXPECT_NE(engine::SceneComponents::Find(*type), nullptr) << "not a scene component";
    }
    const auto found = registry.ConcreteSubclassesOf(sys::TypeOf<UiPopulator>());
    EXPECT_GT(found.size(), 30u);
    for (const sys::Type* type : found) EXPECT_NE(engine::SceneComponents::Find(*type), nullptr) << type->FullName();

    // The feedback populators' base is known by name, between the populator base and the buttons.
    const sys::Type* feedback = registry.FindByName("Quorvale.Ui.UiFeedbackPopulator");
    ASSERT_NE(feedback, nullptr);
    EXPECT_TRUE(feedback->IsSubclassOf(sys::TypeOf<UiPopulator>()));
    EXPECT_TRUE(sys::TypeOf<UiButtonDraggablePopulator>().IsSubclassOf(*feedback));
}

}  // namespace
}  // namespace Quorvale::Ui
