#pragma once
// The scene format page's tables of component kinds against what the modules register: each
// listed kind is made by name, and each registered kind is listed.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/lang/types.hpp"
#include "tests/support/source_dir.hpp"

namespace fm_support {

// The backticked names of the third column of the table under the heading ("### ...").
inline std::vector<std::string> ComponentKindsOnPage(const std::string& heading) {
    std::ifstream page(std::string(SourceDir()) + "/docs/scene-format.md");
    std::vector<std::string> kinds;
    bool inSection = false;
    for (std::string line; std::getline(page, line);) {
        if (line.rfind("#", 0) == 0) inSection = line == heading;
        if (!inSection || line.rfind("| ", 0) != 0 || line.rfind("| module", 0) == 0) continue;
        const auto third = line.find('|', line.find('|', 1) + 1);
        for (auto open = line.find('`', third); open != std::string::npos; open = line.find('`', open)) {
            const auto close = line.find('`', open + 1);
            if (close == std::string::npos) break;
            kinds.push_back(line.substr(open + 1, close - open - 1));
            open = close + 1;
        }
    }
    return kinds;
}

// Each listed kind is made by name; each registered component kind (of the module, or of every
// module when it is empty) is listed.
inline void ExpectKindsMadeByNameAndListed(const std::vector<std::string>& listed, const std::string& module = "") {
    engine::Runtime::Reset();
    for (const std::string& kind : listed) {
        SCOPED_TRACE(kind);
        const sys::Type* type = sys::TypeRegistry::Instance().FindByName(kind);
        ASSERT_NE(type, nullptr) << "not a registered type";
        const engine::SceneComponents::Entry* entry = engine::SceneComponents::Find(*type);
        ASSERT_NE(entry, nullptr) << "not a registered component type";
        // On an inactive object, so the component only has to exist, not to find its surroundings.
        engine::SceneObject* probe = engine::SceneObject::Create("Probe");
        probe->SetActive(false);
        engine::Component* made = entry->add(*probe);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(sys::TypeRegistry::Instance().Find(typeid(*made)), type);
        engine::DestroyImmediate(probe);
    }
    const std::set<std::string> onThePage(listed.begin(), listed.end());
    for (const sys::Type* type : engine::SceneComponents::Types()) {
        if (!module.empty() && type->ModuleName() != module) continue;
        EXPECT_TRUE(onThePage.count(type->FullName())) << type->FullName() << " is registered but not listed";
    }
    engine::Runtime::Reset();
}

}  // namespace fm_support
