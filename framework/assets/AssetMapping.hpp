#pragma once
// The asset-name mapping: a decision tree from query parameters to asset names, authored as JSON.
// Each parameter node decides on one query parameter; its values lead to further parameters, to
// assets, or (aliases) to a sibling value of the same parameter. "default" is the fallback value
// at every level.
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/scene/ref.hpp"
#include "engine/lang/errors.hpp"
#include "engine/lang/json.hpp"
#include "engine/lang/types.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/collections/generic/EnumerableWrapper.hpp"
#include "framework/collections/generic/HashSet.hpp"
#include "framework/core/execution/KilnBehaviour.hpp"
#include "framework/io/json/CollectionConverters.hpp"

namespace Quorvale::Utilities::AssetManagement {

// A query that found no value at some level, neither the asked one nor "default".
class AssetMappingNotFoundException : public sys::Exception {
public:
    explicit AssetMappingNotFoundException(std::string message) : sys::Exception(std::move(message)) {}
    const char* KindName() const noexcept override {
        return "Quorvale.Utilities.AssetManagement.AssetMappingNotFoundException";
    }
};

class AssetMappingQuery {
public:
    using Parameters = Collections::Generic::Dictionary<std::string, std::string>;

    AssetMappingQuery() = default;
    explicit AssetMappingQuery(Parameters parameters) : parameters(std::move(parameters)) {}

    void Add(const std::string& key, const std::string& value) { parameters.Add(key, value); }
    bool TryGetValue(const std::string& key, std::string& value) const { return parameters.TryGetValue(key, value); }

    Parameters parameters;
};

class AssetMapping {
public:
    class Entry;
    class Parameter;
    class Asset;
    class Alias;

    using ValueSet = Collections::Generic::HashSet<std::string>;
    using ReverseResult = Collections::Generic::Dictionary<std::string, ValueSet>;
    using Filter = Collections::Generic::Dictionary<std::string, std::string>;

    static inline const std::string Default = "default";
    static inline const std::string NewValue = "newvalue";
    static inline const std::string Unspecified = "Unspecified";
    static inline const std::string UnspecifiedPrefab = "prefab_unknown";

    // An empty mapping: a root parameter named "Root".
    AssetMapping();
    // Reads the tree from the text; malformed JSON is the JSON reader's error.
    explicit AssetMapping(std::string_view json);

    void Deserialise(std::string_view json);
    // The tree as indented JSON; the entries under "Values" carry their type names.
    std::string Serialise() const;

    // The asset name the parameters lead to, or nothing when the walk ends elsewhere.
    std::optional<std::string> Query(const AssetMappingQuery& query) const;
    std::optional<std::string> Query(const AssetMappingQuery::Parameters& parameters) const;
    // The value keys of the parameter named desiredValue, reached by following the query.
    Collections::Generic::EnumerableWrapper<std::string> FindAllKeys(const AssetMappingQuery& query,
                                                                     const std::string& desiredValue) const;

    // Parameter name to the values that lead to the asset (by asset name) or to any asset right
    // under a parameter of that name (by group). filter: parameter name to the one value to follow.
    ReverseResult ReverseQuery(const std::string& asset, bool includeAlias, const Filter* filter = nullptr) const;
    std::optional<ValueSet> ReverseQuery(const std::string& parameter, const std::string& asset, bool includeAlias,
                                         const Filter* filter = nullptr) const;
    ReverseResult ReverseQueryGroup(const std::string& assetGroup, bool includeAlias, const Filter* filter = nullptr) const;
    std::optional<ValueSet> ReverseQueryGroup(const std::string& parameter, const std::string& assetGroup,
                                              bool includeAlias, const Filter* filter = nullptr) const;

    const std::shared_ptr<Parameter>& Root() const noexcept { return rootParameter; }

    static void RegisterTypes();

private:
    ReverseResult Reverse(const std::string& text, bool byGroup, bool includeAlias, const Filter* filter) const;

    std::shared_ptr<Parameter> rootParameter;
};

class AssetMapping::Entry : public std::enable_shared_from_this<Entry> {
public:
    virtual ~Entry() = default;

    // Itself; an alias answers with its sibling (when aliases are allowed).
    virtual std::shared_ptr<Entry> GetSelf(bool allowAlias);
    virtual std::optional<std::string> AssetName() const { return std::nullopt; }
    void Modify(const std::string& name) { Name = name; }

    std::string Name;
    // The parameter that holds the entry; not stored.
    Parameter* Parent = nullptr;

    static void Describe(sys::TypeBuilder<Entry>& t);
};

class AssetMapping::Parameter : public AssetMapping::Entry {
public:
    void AddChild(const std::string& value, std::shared_ptr<Entry> child);
    bool RemoveChild(const std::string& value);
    // Children[name].GetSelf(includeAlias), or nothing when the value is not there.
    std::shared_ptr<Entry> GetChild(const std::string& name, bool includeAlias) const;
    // Sets every child's Parent, down the whole tree.
    void AdoptChildren();

    Collections::Generic::Dictionary<std::string, std::shared_ptr<Entry>> Children;

    static void Describe(sys::TypeBuilder<Parameter>& t);
};

class AssetMapping::Asset : public AssetMapping::Entry {
public:
    std::optional<std::string> AssetName() const override { return Name; }
    static void Describe(sys::TypeBuilder<Asset>& t);
};

class AssetMapping::Alias : public AssetMapping::Entry {
public:
    // The sibling Parent->Children[Name] (the dictionary's key-not-found error when it is not
    // there); nothing when aliases are not allowed.
    std::shared_ptr<Entry> GetSelf(bool allowAlias) override;
    static void Describe(sys::TypeBuilder<Alias>& t);
};

// The scene component that carries the mapping's JSON text (the asset "data_assetmapping").
class AssetMappingStorage : public engine::ComponentT<AssetMappingStorage, KilnBehaviour> {
public:
    AssetMappingStorage() = default;
    AssetMappingStorage(const AssetMappingStorage& other) = default;

    // The mapping read from the text on first use and kept; "TextAsset for the mapping file is
    // null" without a text.
    std::shared_ptr<Utilities::AssetManagement::AssetMapping> AssetMapping();

    // The built-in asset: a template object carrying the text of <content>/Resources/Data/<name>.json.
    static engine::SceneObject* LoadAssetTemplate(std::string_view name);

    // The text asset; nothing when none is assigned.
    std::optional<std::string> asset;

private:
    std::shared_ptr<Utilities::AssetManagement::AssetMapping> cachedAssetMapping;
};

}  // namespace Quorvale::Utilities::AssetManagement
