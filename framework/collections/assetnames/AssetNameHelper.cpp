/*
 * Names are split at underscores into parts, and the comparisons work on lowercased whole parts,
 * never on substrings: "farm" does not match "farmhouse". The rule-based CompareAssetName does the
 * matching, and its other overloads call it with a default rule or once per entry. The ordered
 * rules differ in where they let RunAt look for the components. SubstituteAssetName uses the same
 * run test but builds its result from the parts in their original case.
 */
#include "framework/collections/assetnames/AssetNameHelper.hpp"

#include <algorithm>
#include <cstddef>

#include "engine/lang/errors.hpp"

namespace Quorvale {

namespace {

// Asset names are ASCII; letters outside it are compared as they are.
std::string ToLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Every separator splits, so empty parts are kept: "a__b" has three parts, "" has one.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find('_', start);
        // The rest after the last separator is always pushed, even when empty: "a_" gives "a" and
        // "".
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// parts[from..] begins with the whole run.
bool RunAt(const std::vector<std::string>& parts, std::size_t from, const std::vector<std::string>& run) {
    // Testing from first keeps the unsigned subtraction from wrapping. With three parts, from 2
    // and a run of two, 3 - 2 = 1 is less than 2, so the run does not fit.
    if (from > parts.size() || parts.size() - from < run.size()) return false;
    return std::equal(run.begin(), run.end(), parts.begin() + static_cast<std::ptrdiff_t>(from));
}

}  // namespace

bool AssetNameHelper::CompareAssetName(const std::string& assetName, const std::vector<std::string>& nameComponents) {
    return CompareAssetName(assetName, CompareRule::AnyOrder, nameComponents);
}

bool AssetNameHelper::CompareAssetName(const std::string& assetName, CompareRule compareRule,
                                       const std::vector<std::string>& nameComponents) {
    // An empty list must stop here: AnyOrder would match every name with it, and front() below
    // needs an element.
    if (nameComponents.empty()) throw sys::ArgumentException("There must be at least one name component");
    const std::vector<std::string> parts = Split(ToLower(assetName));
    std::vector<std::string> components;
    components.reserve(nameComponents.size());
    for (const std::string& component : nameComponents) components.push_back(ToLower(component));

    switch (compareRule) {
        case CompareRule::AnyOrder: {
            // Each part counts once, however often the name repeats it: farm_farm_big against
            // {farm, big} collects two entries and matches.
            std::vector<std::string> matched;
            for (const std::string& part : parts) {
                if (std::find(components.begin(), components.end(), part) != components.end() &&
                    std::find(matched.begin(), matched.end(), part) == matched.end()) {
                    matched.push_back(part);
                }
            }
            return matched.size() == components.size();
        }
        case CompareRule::MustMatchOrder: {
            // The run is looked for after the last occurrence of its first component only.
            const auto last = std::find(parts.rbegin(), parts.rend(), components.front());
            if (last == parts.rend()) return false;
            // Turns the reverse iterator into a forward index: for farm in building_farm_level2
            // the distance to rend() is 2, so at is 1. Since only the last occurrence counts,
            // a_b_a does not match {a, b}.
            const std::size_t at = static_cast<std::size_t>(parts.rend() - last) - 1;
            return RunAt(parts, at, components);
        }
        case CompareRule::MustMatchOrderFromStart:
            return RunAt(parts, 0, components);
        case CompareRule::MustNotMatchOrderFromStart:
            return !RunAt(parts, 0, components);
        case CompareRule::EndsWith:
            // The size test comes first because the subtraction is unsigned. Three parts and two
            // components start the run at part 1.
            return parts.size() >= components.size() && RunAt(parts, parts.size() - components.size(), components);
        case CompareRule::MustNotEndWith:
            // A name with fewer parts than components cannot end with them, so the result is true.
            return !(parts.size() >= components.size() &&
                     RunAt(parts, parts.size() - components.size(), components));
    }
    return false;
}

bool AssetNameHelper::CompareAssetName(const std::string& assetName,
                                       const Collections::Generic::List<CompareInfo>& compareInfos) {
    for (const CompareInfo& info : compareInfos) {
        if (!CompareAssetName(assetName, info.compareRule, info.nameComponents)) return false;
    }
    return true;
}

std::string AssetNameHelper::SubstituteAssetName(const std::string& assetName, const std::string& fromComponent,
                                                 const std::string& toComponent) {
    // Split returns at least one part, so from.size() is never zero and the loop below always
    // advances.
    const std::vector<std::string> from = Split(ToLower(fromComponent));
    const std::vector<std::string> parts = Split(assetName);
    // Kept index for index with parts: matching reads the lowercased copy, output the original.
    std::vector<std::string> lowerParts;
    lowerParts.reserve(parts.size());
    for (const std::string& part : parts) lowerParts.push_back(ToLower(part));

    std::string result;
    bool first = true;
    auto emit = [&](const std::string& piece) {
        // A flag is used instead of testing result for emptiness, because the first piece may
        // itself be empty: "_a" would otherwise lose its leading underscore.
        if (!first) result += '_';
        result += piece;
        first = false;
    };
    for (std::size_t i = 0; i < parts.size();) {
        if (RunAt(lowerParts, i, from)) {
            // The replacement goes in as given: Building_Farm_Level2 with farm to mill becomes
            // Building_mill_Level2. An empty replacement still counts as a piece, so a_b_c without
            // b becomes a__c.
            emit(toComponent);
            i += from.size();
        } else {
            emit(parts[i]);
            ++i;
        }
    }
    return result;
}

}  // namespace Quorvale
