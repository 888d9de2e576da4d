/*
 * Keeps the table of nodes that references may name, and turns node pointers into "$ref" texts and
 * back. Constructing a scope makes it current for the thread; the reader then adds ids and
 * identifiers, and ReadNodeRef resolves against them. For a copy, KeyOf hands out temporary keys
 * that Resolve accepts in the same scope. Names have to be added before a reference to them is
 * resolved.
 */
#include "framework/ui/nodes/UiNodeReference.hpp"

#include "framework/ui/nodes/UiDataStorageNode.hpp"

namespace Quorvale::Ui {

namespace {
// One per thread, so assets read on different threads do not see each other's nodes.
thread_local NodeReferenceScope* currentScope = nullptr;
// Keys of copies cannot be written in a file: "$id"s and identifiers never start with "@".
constexpr char CopyKeyMark = '@';
}  // namespace

NodeReferenceScope::NodeReferenceScope() : previous_(currentScope) { currentScope = this; }

// Scopes have to end in the reverse order of their construction, or the pointer restored here
// could name a scope that is already gone.
NodeReferenceScope::~NodeReferenceScope() { currentScope = previous_; }

NodeReferenceScope* NodeReferenceScope::Current() noexcept { return currentScope; }

void NodeReferenceScope::AddId(const std::string& id, const std::shared_ptr<UiDataStorageNode>& node) {
    // The mark is reserved so that an id from a file cannot look like a copy key.
    if (id.empty() || id.front() == CopyKeyMark) throw sys::FormatException("'$id' must be a text that does not start with '@'");
    if (!ids_.emplace(id, node).second) throw sys::FormatException("the '$id' \"" + id + "\" is used twice");
}

void NodeReferenceScope::AddIdentifier(const std::string& identifier, const std::shared_ptr<UiDataStorageNode>& node) {
    // Nodes without an identifier are left out. Duplicates are accepted here and become an error
    // only when a reference uses the name.
    if (!identifier.empty()) identifiers_[identifier].push_back(node);
}

// The first character selects the table: "@1" is the second copied node, "#title" an id, and plain
// "title" an identifier that exactly one node must hold.
std::shared_ptr<UiDataStorageNode> NodeReferenceScope::Resolve(const std::string& ref) const {
    if (!ref.empty() && ref.front() == CopyKeyMark) {
        std::size_t index = 0;
        try {
            index = std::stoul(ref.substr(1));
        } catch (const std::exception&) {
            // An unreadable number becomes an index past the end, so it ends in the final
            // exception like an index that is too large.
            index = copied_.size();
        }
        if (index < copied_.size()) return copied_[index];
    } else if (!ref.empty() && ref.front() == '#') {
        auto it = ids_.find(ref.substr(1));
        if (it != ids_.end()) return it->second;
        throw sys::FormatException("no node in this asset has the '$id' \"" + ref.substr(1) + "\"");
    } else {
        auto it = identifiers_.find(ref);
        if (it != identifiers_.end() && it->second.size() == 1) return it->second.front();
        if (it != identifiers_.end()) {
            throw sys::FormatException("the identifier \"" + ref + "\" names more than one node; give the target an '$id'");
        }
    }
    throw sys::FormatException("no node in this asset has the identifier \"" + ref + "\"");
}

// Nodes are compared by pointer. The first node gets "@0", a second "@1", and asking for the first
// again gives "@0" once more.
std::string NodeReferenceScope::KeyOf(const std::shared_ptr<UiDataStorageNode>& node) {
    for (std::size_t i = 0; i < copied_.size(); ++i) {
        if (copied_[i] == node) return CopyKeyMark + std::to_string(i);
    }
    copied_.push_back(node);
    return CopyKeyMark + std::to_string(copied_.size() - 1);
}

namespace detail {

void WriteNodeRef(const std::shared_ptr<UiDataStorageNode>& node, nlohmann::ordered_json& out) {
    if (!node) {
        out = nullptr;
        return;
    }
    NodeReferenceScope* scope = NodeReferenceScope::Current();
    out = nlohmann::ordered_json::object();
    // Without a scope the identifier is written, which can be read back only if a single node of
    // the asset holds it.
    out["$ref"] = scope ? scope->KeyOf(node) : node->identifier;
}

std::shared_ptr<UiDataStorageNode> ReadNodeRef(const nlohmann::ordered_json& in) {
    // Null is accepted before the scope is looked up, so an empty reference reads anywhere.
    if (in.is_null()) return nullptr;
    if (!in.is_object() || in.size() != 1 || !in.contains("$ref") || !in["$ref"].is_string()) {
        throw sys::FormatException("a node reference is {\"$ref\": \"#id\"}, {\"$ref\": \"identifier\"} or null");
    }
    NodeReferenceScope* scope = NodeReferenceScope::Current();
    if (!scope) ThrowNoReferenceScope();
    return scope->Resolve(in["$ref"].get<std::string>());
}

void ThrowNoReferenceScope() {
    throw sys::InvalidOperationException("Node references are only read with their UI asset");
}

void ThrowNodeRefType(const nlohmann::ordered_json& in, const std::type_info& expected) {
    const sys::Type* type = sys::TypeRegistry::Instance().Find(expected);
    // A type that is not registered still gets a readable name in the message.
    const std::string name = type ? type->FullName() : sys::detail::Demangle(expected.name());
    throw sys::FormatException("the node " + in["$ref"].dump() + " is not a " + name);
}

}  // namespace detail

}  // namespace Quorvale::Ui
