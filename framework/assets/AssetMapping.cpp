/*
 * Turns JSON into a tree of entries and walks it two ways: down from the root, from a query to one
 * asset name, and back from an asset to the parameter values that reach it. Deserialise replaces
 * the whole tree and rebuilds the Parent links, which aliases need to resolve. Query and
 * FindAllKeys descend level by level through Step, which extends the path quoted in their error
 * messages, while Reverse searches depth first on behalf of the reverse queries.
 * AssetMappingStorage holds the JSON text and builds the mapping from it on demand.
 */
#include "framework/assets/AssetMapping.hpp"

#include <functional>

#include "engine/core/content/content.hpp"
#include "engine/core/content/files.hpp"
#include "engine/core/scene/object.hpp"
#include "framework/io/json/JsonDrossikHelper.hpp"

namespace Quorvale::Utilities::AssetManagement {

namespace {

const std::string ModuleName = "fw_assets";

// Closes the parenthesis that Query and FindAllKeys open before the path in their messages.
std::string NotFoundEnding() {
    return "). There must always be an entry in every parameter (if non are applicable, then one called \"" +
           AssetMapping::Default + "\" should be added";
}

// The query's value for the parameter, then the child it leads to (or "default").
std::shared_ptr<AssetMapping::Entry> Step(const AssetMapping::Parameter& parameter, const AssetMappingQuery& query,
                                          std::string& path, bool& hadValue) {
    std::string value;
    hadValue = query.TryGetValue(parameter.Name, value);
    std::shared_ptr<AssetMapping::Entry> child;
    if (hadValue) child = parameter.GetChild(value, true);
    // The fallback covers an absent value, an unknown one and a null child alike. With children
    // "dark" and "default", theme=dark takes "dark", while theme=red or no theme at all takes
    // "default".
    if (!child) child = parameter.GetChild(AssetMapping::Default, true);
    // Records the value asked for, not the one taken: theme=red that fell back to "default" still
    // adds "/theme=red".
    path += "/" + parameter.Name + "=" + value;
    return child;
}

}  // namespace

void AssetMapping::RegisterTypes() { sys::RegisterTypes<Entry, Parameter, Asset, Alias>(); }

void AssetMapping::Entry::Describe(sys::TypeBuilder<Entry>& t) {
    t.Named("Quorvale.Utilities.AssetManagement.AssetMapping+Entry", ModuleName).OptIn();
    t.Field("Name", &Entry::Name).Include();
}

void AssetMapping::Parameter::Describe(sys::TypeBuilder<Parameter>& t) {
    t.Named("Quorvale.Utilities.AssetManagement.AssetMapping+Parameter", ModuleName).Base<Entry>().OptIn();
    // Children are stored under the key "Values", so changing this string changes the JSON format.
    t.Field("Values", &Parameter::Children).Include();
}

void AssetMapping::Asset::Describe(sys::TypeBuilder<Asset>& t) {
    // Adds no field of its own; the inherited Name holds the asset name.
    t.Named("Quorvale.Utilities.AssetManagement.AssetMapping+Asset", ModuleName).Base<Entry>().OptIn();
}

void AssetMapping::Alias::Describe(sys::TypeBuilder<Alias>& t) {
    // The inherited Name is here the key of the sibling to use, not a label for the alias.
    t.Named("Quorvale.Utilities.AssetManagement.AssetMapping+Alias", ModuleName).Base<Entry>().OptIn();
}

// ---- entries ----

std::shared_ptr<AssetMapping::Entry> AssetMapping::Entry::GetSelf(bool) { return shared_from_this(); }

std::shared_ptr<AssetMapping::Entry> AssetMapping::Alias::GetSelf(bool allowAlias) {
    if (!allowAlias) return nullptr;
    // An alias resolves only inside a parameter, so AddChild or AdoptChildren must have set Parent
    // first.
    if (!Parent) throw sys::NullReferenceException();
    // Follows a single hop: the sibling is returned without calling its GetSelf, so an alias that
    // names another alias yields that second alias.
    return Parent->Children.Item(Name);
}

void AssetMapping::Parameter::AddChild(const std::string& value, std::shared_ptr<Entry> child) {
    if (!child) throw sys::ArgumentNullException("child");
    child->Parent = this;
    Children.Add(value, std::move(child));
}

bool AssetMapping::Parameter::RemoveChild(const std::string& value) {
    std::shared_ptr<Entry> child;
    // Parent is cleared only while it still points here, because the same entry may since have
    // been added to another parameter, whose link must survive.
    if (Children.TryGetValue(value, child) && child->Parent == this) child->Parent = nullptr;
    return Children.Remove(value);
}

std::shared_ptr<AssetMapping::Entry> AssetMapping::Parameter::GetChild(const std::string& name, bool includeAlias) const {
    std::shared_ptr<Entry> child;
    if (!Children.TryGetValue(name, child) || !child) return nullptr;
    // The virtual call lets an alias swap in its sibling; with includeAlias false an alias gives
    // null, just like a missing value.
    return child->GetSelf(includeAlias);
}

void AssetMapping::Parameter::AdoptChildren() {
    // Iterative: a deep tree from outside must not exhaust the stack.
    std::vector<Parameter*> open{this};
    while (!open.empty()) {
        Parameter* parameter = open.back();
        open.pop_back();
        for (const auto& entry : parameter->Children) {
            if (!entry.Value) throw sys::FormatException("Asset mapping value '" + entry.Key + "' is null");
            entry.Value->Parent = parameter;
            // Only parameters have children, so assets and aliases are linked but not queued.
            if (auto* child = dynamic_cast<Parameter*>(entry.Value.get())) open.push_back(child);
        }
    }
}

// ---- the mapping ----

AssetMapping::AssetMapping() : rootParameter(std::make_shared<Parameter>()) {
    RegisterTypes();
    rootParameter->Name = "Root";
}

AssetMapping::AssetMapping(std::string_view json) : AssetMapping() { Deserialise(json); }

void AssetMapping::Deserialise(std::string_view json) {
    RegisterTypes();
    auto root = Json::JsonDrossikHelper::DeserialiseObject<std::shared_ptr<Parameter>>(json, false, true);
    // Linking comes before the assignment below, so an exception here leaves the previous mapping
    // in place. JSON that yields no root sets rootParameter to null, which Query answers with
    // nothing and Reverse with an empty result.
    if (root) root->AdoptChildren();
    rootParameter = std::move(root);
}

std::string AssetMapping::Serialise() const {
    return Json::JsonDrossikHelper::SerialiseObject(rootParameter, false, true, true);
}

std::optional<std::string> AssetMapping::Query(const AssetMappingQuery::Parameters& parameters) const {
    return Query(AssetMappingQuery(parameters));
}

std::optional<std::string> AssetMapping::Query(const AssetMappingQuery& query) const {
    if (!rootParameter) return std::nullopt;
    // A raw pointer is enough for the walk, since the tree keeps owning each node after the local
    // child pointer is released; the tree must not change meanwhile.
    const Parameter* current = rootParameter.get();
    std::string path;
    while (true) {
        bool hadValue = false;
        std::shared_ptr<Entry> child = Step(*current, query, path, hadValue);
        if (!child) {
            throw AssetMappingNotFoundException("Cannot find value for parameter \"" + current->Name + "\" (" + path +
                                                NotFoundEnding());
        }
        // Tests whether a name is present, not its text, so an asset with an empty Name still ends
        // the walk and is returned.
        if (auto name = child->AssetName()) return name;
        auto* next = dynamic_cast<const Parameter*>(child.get());
        // The entry is neither an asset nor a parameter, for example the second alias of a pair,
        // so the walk ends without an error.
        if (!next) return std::nullopt;
        current = next;
    }
}

Collections::Generic::EnumerableWrapper<std::string> AssetMapping::FindAllKeys(const AssetMappingQuery& query,
                                                                               const std::string& desiredValue) const {
    std::string path;
    const Parameter* current = rootParameter.get();
    while (current) {
        std::string value;
        // The first parameter the query has no value for decides the outcome, with no fallback to
        // "default" as in Query. Given theme=dark and desiredValue "size", the walk passes theme,
        // stops at size and returns its keys, "default" included if present. The query must
        // therefore leave out desiredValue itself, or the walk goes past it.
        if (!query.TryGetValue(current->Name, value)) {
            if (current->Name == desiredValue) return current->Children.Keys();
            path += "/" + current->Name + "=";
            break;
        }
        bool hadValue = false;
        std::shared_ptr<Entry> child = Step(*current, query, path, hadValue);
        current = dynamic_cast<const Parameter*>(child.get());
    }
    throw AssetMappingNotFoundException("Cannot find parameters for value \"" + desiredValue + "\" (" + path +
                                        NotFoundEnding());
}

AssetMapping::ReverseResult AssetMapping::Reverse(const std::string& text, bool byGroup, bool includeAlias,
                                                  const Filter* filter) const {
    ReverseResult result;
    if (!rootParameter) return result;
    auto record = [&result](const std::string& parameter, const std::string& value) {
        ValueSet values;
        result.TryGetValue(parameter, values);
        values.Add(value);
        // The set is stored back so that the first value found for a parameter creates its entry.
        result.SetItem(parameter, values);
    };
    // A std::function is used because the lambda calls itself. It returns whether an asset matched
    // below the parameter, and values are recorded on the way back up, so deeper parameters are
    // recorded before those above them.
    std::function<bool(const Parameter&)> search = [&](const Parameter& parameter) {
        bool any = false;
        std::string only;
        const bool filtered = filter && filter->TryGetValue(parameter.Name, only);
        for (const auto& entry : parameter.Children) {
            // Compares the entry's own key, so a filter of size=large also skips an alias "big"
            // that points to "large". Parameters the filter doesn't name are searched in full.
            if (filtered && entry.Key != only) continue;
            if (auto* asset = dynamic_cast<const Asset*>(entry.Value.get())) {
                // By group, the name compared is that of the parameter directly holding the asset,
                // and the asset's own name plays no part.
                const bool match = text.empty() || (byGroup ? parameter.Name == text : asset->Name == text);
                if (match) {
                    record(parameter.Name, entry.Key);
                    return true;
                }
                continue;
            }
            std::shared_ptr<Entry> child = parameter.GetChild(entry.Key, includeAlias);
            auto* next = dynamic_cast<const Parameter*>(child.get());
            if (next && search(*next)) {
                record(parameter.Name, entry.Key);
                any = true;
            }
        }
        return any;
    };
    search(*rootParameter);
    return result;
}

AssetMapping::ReverseResult AssetMapping::ReverseQuery(const std::string& asset, bool includeAlias,
                                                       const Filter* filter) const {
    return Reverse(asset, false, includeAlias, filter);
}

std::optional<AssetMapping::ValueSet> AssetMapping::ReverseQuery(const std::string& parameter, const std::string& asset,
                                                                 bool includeAlias, const Filter* filter) const {
    ValueSet values;
    // Runs the full search and then picks one parameter; when nothing was recorded for it the
    // answer is nullopt, not an empty set.
    if (!Reverse(asset, false, includeAlias, filter).TryGetValue(parameter, values)) return std::nullopt;
    return values;
}

AssetMapping::ReverseResult AssetMapping::ReverseQueryGroup(const std::string& assetGroup, bool includeAlias,
                                                            const Filter* filter) const {
    return Reverse(assetGroup, true, includeAlias, filter);
}

std::optional<AssetMapping::ValueSet> AssetMapping::ReverseQueryGroup(const std::string& parameter,
                                                                      const std::string& assetGroup, bool includeAlias,
                                                                      const Filter* filter) const {
    ValueSet values;
    if (!Reverse(assetGroup, true, includeAlias, filter).TryGetValue(parameter, values)) return std::nullopt;
    return values;
}

// ---- storage ----

std::shared_ptr<AssetMapping> AssetMappingStorage::AssetMapping() {
    if (!cachedAssetMapping) {
        // If this or the parsing below throws, the cache stays empty and the next call tries
        // again. Once it is filled, later changes to asset have no effect on the mapping.
        if (!asset) throw sys::InvalidOperationException("TextAsset for the mapping file is null");
        // The qualified name is needed because inside this class AssetMapping means the method.
        cachedAssetMapping = std::make_shared<Utilities::AssetManagement::AssetMapping>(*asset);
    }
    return cachedAssetMapping;
}

engine::SceneObject* AssetMappingStorage::LoadAssetTemplate(std::string_view name) {
    const std::string resource = "Data/" + std::string(name);
    std::string text = engine::files::ReadAllText(engine::Content::ResourceFile(resource));
    auto* object = engine::SceneObject::CreateTemplate(std::string(name));
    // Only the text is attached here; malformed JSON shows up at the first AssetMapping() call.
    object->AddComponent<AssetMappingStorage>()->asset = std::move(text);
    return object;
}

}  // namespace Quorvale::Utilities::AssetManagement
