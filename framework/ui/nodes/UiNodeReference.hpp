#pragma once
// A reference from one UI node to another node of the same asset. Its JSON form is
// {"$ref": "#<id>"} (the row's "$id") or {"$ref": "<identifier>"} (a node identifier the asset
// holds once), or null. References are only read while an asset is read or a node is copied:
// the reader installs a NodeReferenceScope that knows the asset's nodes, so no reference can name
// anything outside its own asset.
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/lang/errors.hpp"
#include "engine/lang/json.hpp"

namespace Quorvale::Ui {

class UiDataStorageNode;

// A node pointer that reads and writes as a reference rather than as a nested node.
template <class T>
class NodeRef : public std::shared_ptr<T> {
public:
    NodeRef() = default;
    NodeRef(std::nullptr_t) {}  // NOLINT: a null reference
    NodeRef(std::shared_ptr<T> node) : std::shared_ptr<T>(std::move(node)) {}  // NOLINT: implicit by design
    template <class U>
        requires std::is_convertible_v<U*, T*>
    NodeRef(std::shared_ptr<U> node) : std::shared_ptr<T>(std::move(node)) {}  // NOLINT
};

// The nodes references may name while an asset is read or a node is copied; one per thread at a
// time, nested scopes restore the outer one.
class NodeReferenceScope {
public:
    NodeReferenceScope();
    ~NodeReferenceScope();
    NodeReferenceScope(const NodeReferenceScope&) = delete;
    NodeReferenceScope& operator=(const NodeReferenceScope&) = delete;

    // A row's "$id"; a repeated id is a FormatException.
    void AddId(const std::string& id, const std::shared_ptr<UiDataStorageNode>& node);
    // A node identifier; one held by several nodes cannot be named by it.
    void AddIdentifier(const std::string& identifier, const std::shared_ptr<UiDataStorageNode>& node);

    // The node a "$ref" text names; an unknown name is a FormatException.
    std::shared_ptr<UiDataStorageNode> Resolve(const std::string& ref) const;
    // The "$ref" text a copy writes for a node: a key of this scope only.
    std::string KeyOf(const std::shared_ptr<UiDataStorageNode>& node);

    static NodeReferenceScope* Current() noexcept;

private:
    NodeReferenceScope* previous_;
    std::map<std::string, std::shared_ptr<UiDataStorageNode>> ids_;
    std::map<std::string, std::vector<std::shared_ptr<UiDataStorageNode>>> identifiers_;
    std::vector<std::shared_ptr<UiDataStorageNode>> copied_;
};

namespace detail {
void WriteNodeRef(const std::shared_ptr<UiDataStorageNode>& node, nlohmann::ordered_json& out);
std::shared_ptr<UiDataStorageNode> ReadNodeRef(const nlohmann::ordered_json& in);
// Takes the C++ type, not sys::TypeOf<T>(): that would describe every node type in every file
// that reads a reference to it.
[[noreturn]] void ThrowNodeRefType(const nlohmann::ordered_json& in, const std::type_info& expected);
[[noreturn]] void ThrowNoReferenceScope();
}  // namespace detail

}  // namespace Quorvale::Ui

template <class T>
struct sys::json::Converter<Quorvale::Ui::NodeRef<T>> {
    static void Write(const Quorvale::Ui::NodeRef<T>& value, Json& out, const Context&) {
        Quorvale::Ui::detail::WriteNodeRef(std::static_pointer_cast<Quorvale::Ui::UiDataStorageNode>(value), out);
    }
    static void Read(const Json& in, Quorvale::Ui::NodeRef<T>& value, const Context&) {
        std::shared_ptr<Quorvale::Ui::UiDataStorageNode> node = Quorvale::Ui::detail::ReadNodeRef(in);
        if (!node) {
            value.reset();
            return;
        }
        auto typed = std::dynamic_pointer_cast<T>(node);
        if (!typed) Quorvale::Ui::detail::ThrowNodeRefType(in, typeid(T));
        value = std::move(typed);
    }
    // A copy names the same node, as a reference written and read in one scope does.
    static void Copy(const Quorvale::Ui::NodeRef<T>& from, Quorvale::Ui::NodeRef<T>& to, const Context&) {
        if (from && !Quorvale::Ui::NodeReferenceScope::Current()) Quorvale::Ui::detail::ThrowNoReferenceScope();
        to = from;
    }
};
