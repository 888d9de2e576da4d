// The node copy behind AddNode and list clones goes member by member through the type tables; it
// must leave every kind of node as the stored form written and read back did.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/lang/json.hpp"
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "tests/framework/ui/nodes/ui_host.hpp"

using namespace Quorvale::Ui;

namespace {

using Json = nlohmann::ordered_json;

const sys::json::Options& StoredForm() {
    static const sys::json::Options options{.typeHandling = true, .assetForm = true};
    return options;
}

// Every leaf of a node's stored form changed: flags flipped, numbers moved, texts lengthened.
void Perturb(Json& value) {
    if (value.is_boolean())
        value = !value.get<bool>();
    else if (value.is_number_unsigned())
        value = value.get<std::uint64_t>() + 2;
    else if (value.is_number_integer())
        value = value.get<std::int64_t>() + 2;
    else if (value.is_number_float())
        value = value.get<double>() + 0.5;
    else if (value.is_string())
        value = value.get<std::string>() + "~";
    else if (value.is_object())
        for (auto& [key, item] : value.items()) Perturb(item);
}

// One node of every registered node class, every member changed from its default, each naming
// the animate node in its animator list.
Json EveryKindDocument() {
    RegisterUiNodeTypes();
    const sys::json::Context context{StoredForm(), false};
    Json entries = Json::array();
    std::set<std::string> shortNames;
    for (const sys::Type* type : sys::TypeRegistry::Instance().ConcreteSubclassesOf(sys::TypeOf<UiDataStorageNode>())) {
        // An asset files its nodes by short name: one instance of each generic class.
        if (!shortNames.insert(type->Name()).second) continue;
        std::shared_ptr<void> blank = type->CreateInstance();
        Json row;
        sys::json::detail::WriteObject(*type, blank.get(), row, context, false);
        for (auto& [key, item] : row.items()) {
            const sys::Member* member = type->FindMember(key);
            // Enumeration names stay names.
            if (!member || !member->HasEnumAsString()) Perturb(item);
        }
        row["identifier"] = type->Name();
        row["animatorList"] = Json::array({Json{{"$ref", "#pulse"}}});
        if (type == &sys::TypeOf<UiDataStorageNodeAnimate>()) row["$id"] = "pulse";
        entries.push_back(Json{{"key", type->FullName()}, {"value", Json::array({row})}});
    }
    return Json{{"mapEntryList", entries}};
}

// The stored form of two copies in one scope: a reference is written by the identity of its
// target, so equal texts mean the same targets.
void ExpectSameCopies(const std::shared_ptr<UiDataStorageAsset>& asset) {
    const sys::json::Context context{StoredForm(), false};
    for (const auto& node : asset->UiDataStorage()) {
        const sys::Type& type = sys::TypeOf(*node);
        const void* exact = dynamic_cast<const void*>(node.get());
        NodeReferenceScope scope;
        Json stored;
        sys::json::detail::WriteObject(type, exact, stored, context, false);
        auto throughJson = type.CreateInstance();
        sys::json::detail::ReadObject(type, throughJson.get(), stored, context);
        auto copied = type.CreateInstance();
        sys::json::detail::CopyObject(type, exact, copied.get(), context);

        Json fromJson, fromCopy;
        sys::json::detail::WriteObject(type, throughJson.get(), fromJson, context, false);
        sys::json::detail::WriteObject(type, copied.get(), fromCopy, context, false);
        EXPECT_EQ(fromCopy, fromJson) << type.FullName();
        EXPECT_EQ(fromCopy, stored) << type.FullName();
    }
}

TEST(UiNodeCopy, EveryNodeKindCopiesAsItsStoredFormDoes) {
    const Json document = EveryKindDocument();
    auto asset = ui_test::ReadAsset(document);
    ASSERT_FALSE(document["mapEntryList"].empty());
    // The perturbed values took: a node's form differs from a blank node's.
    auto button = asset->FindDataStorageNode<UiDataStorageNodeButton>("UiDataStorageNodeButton");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->singleTouch);
    EXPECT_EQ(button->animatorList.size(), 1u);
    ExpectSameCopies(asset);
    asset->Unload();
}

TEST(UiNodeCopy, ReferencesOfAPanelNameTheSameNodesInBothCopies) {
    auto asset = ui_test::ReadFixture("panel_nodes.json");
    ExpectSameCopies(asset);
    asset->Unload();
}

// The run-time state of a node is not part of a copy; the authored state is.
TEST(UiNodeCopy, AddedNodesTakeTheAuthoredValuesNotTheRunTimeOnes) {
    auto asset = ui_test::ReadFixture("panel_nodes.json");
    ui_test::TestHost host;
    asset->Initialise(nullptr, &host);
    auto count = asset->FindDataStorageNode<UiDataStorageNodeRawText>("count");
    count->text.SetValue("run time");
    int raised = 0;
    count->shutdownEvent.Subscribe([&raised] { ++raised; });
    auto copy = std::dynamic_pointer_cast<UiDataStorageNodeRawText>(
        asset->AddNode(sys::TypeOf<UiDataStorageNodeRawText>(), count, "copy"));
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->text.currentValueSet);
    EXPECT_EQ(copy->text.Value(), "7");
    EXPECT_EQ(copy->customIdentifier, "copy");
    EXPECT_EQ(copy->prefix.Value(), "x");
    copy->shutdownEvent.Raise();
    EXPECT_EQ(raised, 0);
    asset->Shutdown();
    asset->Unload();
}

// Added nodes of several classes in turn: each copy is of its template's class and gets its own
// class's after-load step (a button named as the back button takes the back mode), whatever class
// was copied before it.
TEST(UiNodeCopy, AddedNodesOfSeveralClassesKeepTheirOwnClassAndAfterLoadStep) {
    auto asset = ui_test::ReadAsset(Json::parse(R"({"mapEntryList":[
        {"key":"Quorvale.Ui.UiDataStorageNodeRawText","value":[{"identifier":"label"}]},
        {"key":"Quorvale.Ui.UiDataStorageNodeButton","value":[{"identifier":"close","backButton":true}]}]})"));
    ui_test::TestHost host;
    asset->Initialise(nullptr, &host);
    auto label = asset->FindDataStorageNode<UiDataStorageNodeRawText>("label");
    auto close = asset->FindDataStorageNode<UiDataStorageNodeButton>("close");
    close->backButtonMode = UiDataStorageNodeButton::BackButtonMode::None;
    for (int round = 0; round < 2; ++round) {
        auto text = asset->AddNode<UiDataStorageNodeRawText>(label, "t" + std::to_string(round));
        auto button = asset->AddNode<UiDataStorageNodeButton>(close, "b" + std::to_string(round));
        ASSERT_NE(text, nullptr);
        ASSERT_NE(button, nullptr);
        const UiDataStorageNode& textNode = *text;
        EXPECT_EQ(typeid(textNode), typeid(UiDataStorageNodeRawText));
        EXPECT_EQ(button->backButtonMode, UiDataStorageNodeButton::BackButtonMode::Back) << round;
    }
    asset->Shutdown();
    asset->Unload();
}

}  // namespace
