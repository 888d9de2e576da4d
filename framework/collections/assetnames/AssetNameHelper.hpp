#pragma once
// Tests and rewrites asset names made of components joined by underscores (building_farm_level2
// has the components building, farm and level2). Comparisons ignore letter case.
#include <string>
#include <vector>

#include "engine/lang/enum.hpp"
#include "framework/collections/generic/List.hpp"

namespace Quorvale {

struct AssetNameHelper {
    AssetNameHelper() = delete;

    enum class CompareRule {
        AnyOrder = 0,
        MustMatchOrder = 1,
        MustMatchOrderFromStart = 2,
        MustNotMatchOrderFromStart = 3,
        EndsWith = 4,
        MustNotEndWith = 5,
    };

    struct CompareInfo {
        CompareRule compareRule = CompareRule::AnyOrder;
        std::vector<std::string> nameComponents;
    };

    // Every component occurs among the name's parts, in any order; naming one twice never matches.
    static bool CompareAssetName(const std::string& assetName, const std::vector<std::string>& nameComponents);
    // ArgumentException "There must be at least one name component" for an empty list; an unknown
    // rule gives false.
    static bool CompareAssetName(const std::string& assetName, CompareRule compareRule,
                                 const std::vector<std::string>& nameComponents);
    // Every entry holds, checked in order up to the first that fails; an empty list gives true.
    static bool CompareAssetName(const std::string& assetName,
                                 const Collections::Generic::List<CompareInfo>& compareInfos);

    // Every run of parts equal (ignoring case) to the parts of fromComponent becomes toComponent,
    // left to right, without overlaps; other parts keep their case.
    static std::string SubstituteAssetName(const std::string& assetName, const std::string& fromComponent,
                                           const std::string& toComponent);
};

}  // namespace Quorvale

SYS_ENUM(Quorvale::AssetNameHelper::CompareRule, "Quorvale.AssetNameHelper+CompareRule", AnyOrder, MustMatchOrder,
         MustMatchOrderFromStart, MustNotMatchOrderFromStart, EndsWith, MustNotEndWith)
