#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/lang/types.hpp"
#include "framework/collections/generic/List.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

// A contextual tip, shown when its trigger conditions hold. Triggers are grouped by andGroup: the
// triggers of one group must all hold, and the tip passes when any group passes.
class DataStorageTip : public Quorvale::DataManagement::ApplicationDataStorageNode {
public:
    // The caller's variable lookup: a variable name to its current value.
    using GetValueFunction = std::function<int(const std::string&)>;

    static constexpr const char* ConstantName = "constant";

    class Trigger {
    public:
        int andGroup = 0;
        std::string leftVariable;  // a variable name, or "constant"
        std::string condition;     // "=", "!=", ">", ">=", "<", "<="
        std::string rightVariable;
        int constant = 0;  // what "constant" stands for

        // left then right are looked up, then compared; an unknown condition raises
        // NotImplementedException "Cannot evaluate: <left> <condition> <right>".
        bool Evaluate(const GetValueFunction& getValue) const;
        // The six comparison texts, matched exactly; none for any other text.
        static std::optional<bool> Compare(int left, const std::string& condition, int right);
        int GetValue(const std::string& variable, const GetValueFunction& getValue) const;
        // The order of andGroup.
        int CompareTo(const Trigger& other) const;
        bool operator<(const Trigger& other) const { return CompareTo(other) < 0; }

        friend bool operator==(const Trigger&, const Trigger&) = default;

        static void Describe(sys::TypeBuilder<Trigger>& t);
    };

    std::string id;
    int showCount = 0;  // 0 = without limit; the onboarding manager keeps the count
    float delay = 0.0f;
    bool arrow = false;
    std::string uiScreen;
    std::string transformId;
    std::string transformCustomId;
    std::vector<Trigger> triggerList;

    const std::string& Identifier() const { return id; }
    std::string PreferencesIdentifier() const { return "tip_" + id; }
    std::string LocalisationIdentifier() const { return Records::FormatLocalisationKey("tips_" + id); }
    float DisplayDelay() const { return delay; }
    bool ShowArrow() const { return arrow; }
    const std::string& TransformScreen() const { return uiScreen; }
    const std::string& TransformIdentifier() const { return transformId; }
    const std::string& TransformCustomIdentifier() const { return transformCustomId; }
    int MaximumShowCount() const { return showCount; }

    // The triggers sorted by andGroup, built on first read and kept.
    const Quorvale::Collections::Generic::List<Trigger>& SortedList() const;

    // Every trigger is evaluated, also after the result is known: a failing lookup anywhere ends
    // the evaluation with its error.
    bool Evaluate(const GetValueFunction& getValue) const;

    std::string GetDisplayName(int index, const DataStorageNodeList& nodeList) const override;

    static void Describe(sys::TypeBuilder<DataStorageTip>& t);

private:
    mutable std::optional<Quorvale::Collections::Generic::List<Trigger>> cachedSortedList;
};

}  // namespace Fennmoor
