#pragma once
// The common shape of the game's panel records and of the game's other nodes that only point at
// nodes: the references are listed once, in the class's Fields(). The list gives the member table
// (in the authored order) and the references the node lets go of on unload.
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/lang/json.hpp"
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "framework/ui/nodes/UiNodeReference.hpp"

namespace Fennmoor {

// One authored field: its JSON name and the member that holds the reference.
template <class TNode, class TField>
struct PanelField {
    const char* name;
    TField TNode::*member;
};
// Spelled out for compilers without deduction for aggregates (clang 14).
template <class TNode, class TField>
PanelField(const char*, TField TNode::*) -> PanelField<TNode, TField>;

// TNode declares `static constexpr const char* FullName` and `static constexpr auto Fields()`,
// a tuple of PanelField over its members in the order the panel scenes author them.
template <class TNode, class TBase>
class UiNodeReferenceRecord : public TBase {
public:
    template <class T>
    using NodeRef = ::Quorvale::Ui::NodeRef<T>;

    void DropReferences() override {
        auto& self = static_cast<TNode&>(*this);
        std::apply([&self](const auto&... field) { (Drop(self.*field.member), ...); }, TNode::Fields());
        TBase::DropReferences();
    }

    static void Describe(sys::TypeBuilder<TNode>& t) {
        t.Named(TNode::FullName, "Fennmoor").template Base<TBase>();
        std::apply([&t](const auto&... field) { (t.SharedField(field.name, field.member), ...); }, TNode::Fields());
        t.Factory(&::Quorvale::DataManagement::DataStorageNode::RowFactory<TNode>);
    }

private:
    template <class T>
    static void Drop(NodeRef<T>& reference) {
        reference.reset();
    }
    template <class T>
    static void Drop(std::vector<NodeRef<T>>& references) {
        references.clear();
    }
};

// Base of every panel record: no behaviour of its own beyond its references.
template <class TRecord>
using UiDataPanelRecord = UiNodeReferenceRecord<TRecord, ::Quorvale::Ui::UiDataStorageNodePanel>;

}  // namespace Fennmoor
