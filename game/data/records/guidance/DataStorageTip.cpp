/*
 * Decides whether a tip's conditions hold. The tip walks its sorted triggers group by group; each
 * trigger looks up its two operands and passes them to Compare. The sorted list is cached in the
 * object on first use, so triggerList must be complete by then: later changes to it are not picked
 * up.
 */
#include "game/data/records/guidance/DataStorageTip.hpp"

#include "engine/lang/errors.hpp"
#include "engine/lang/json.hpp"

namespace Fennmoor {

bool DataStorageTip::Trigger::Evaluate(const GetValueFunction& getValue) const {
    // Both lookups run before the condition text is examined, so an error from a lookup takes
    // precedence over the one for an unknown condition.
    const int left = GetValue(leftVariable, getValue);
    const int right = GetValue(rightVariable, getValue);
    if (auto result = Compare(left, condition, right)) return *result;
    throw sys::NotImplementedException("Cannot evaluate: " + leftVariable + " " + condition + " " + rightVariable);
}

std::optional<bool> DataStorageTip::Trigger::Compare(int left, const std::string& condition, int right) {
    if (condition == "=") return left == right;
    if (condition == "!=") return left != right;
    if (condition == ">") return left > right;
    if (condition == ">=") return left >= right;
    if (condition == "<") return left < right;
    if (condition == "<=") return left <= right;
    return std::nullopt;
}

int DataStorageTip::Trigger::GetValue(const std::string& variable, const GetValueFunction& getValue) const {
    // Tested before the callback, so a trigger made only of constants works with an empty
    // function. Both sides share the one constant field.
    if (variable == ConstantName) return constant;
    if (!getValue) throw sys::NullReferenceException();
    return getValue(variable);
}

int DataStorageTip::Trigger::CompareTo(const Trigger& other) const {
    // Compares instead of subtracting, which could overflow for group numbers far apart.
    return andGroup < other.andGroup ? -1 : (andGroup > other.andGroup ? 1 : 0);
}

void DataStorageTip::Trigger::Describe(sys::TypeBuilder<Trigger>& t) {
    t.Named("Fennmoor.DataStorageTip+Trigger", "Fennmoor");
    t.Field("andGroup", &Trigger::andGroup);
    t.Field("leftVariable", &Trigger::leftVariable);
    t.Field("condition", &Trigger::condition);
    t.Field("rightVariable", &Trigger::rightVariable);
    t.Field("constant", &Trigger::constant);
}

const Quorvale::Collections::Generic::List<DataStorageTip::Trigger>& DataStorageTip::SortedList() const {
    if (!cachedSortedList) {
        Quorvale::Collections::Generic::List<Trigger>& list = cachedSortedList.emplace();
        for (const Trigger& trigger : triggerList) list.Add(trigger);
        // Evaluate relies on equal groups being adjacent; the order inside a group affects only
        // the order of lookups.
        list.Sort([](const Trigger& a, const Trigger& b) { return a.CompareTo(b); });
    }
    return *cachedSortedList;
}

bool DataStorageTip::Evaluate(const GetValueFunction& getValue) const {
    const auto& sorted = SortedList();
    // A tip without triggers passes. Without this line the loop would be skipped and the result
    // would be false.
    if (sorted.Count() == 0) return true;

    bool anyGroupPassed = false;
    int index = 0;
    // Each pass consumes one run of equal andGroup, and the inner loop advances at least once.
    // Groups 2, 1, 1 with results true, true, false sort to 1, 1, 2: group 1 fails, group 2
    // passes, and the tip passes.
    while (index < sorted.Count()) {
        const int group = sorted[index].andGroup;
        bool groupPassed = true;
        for (; index < sorted.Count() && sorted[index].andGroup == group; ++index) {
            // No short cut: every trigger is asked.
            if (!sorted[index].Evaluate(getValue)) groupPassed = false;
        }
        if (groupPassed) anyGroupPassed = true;
    }
    return anyGroupPassed;
}

std::string DataStorageTip::GetDisplayName(int, const DataStorageNodeList&) const { return id; }

void DataStorageTip::Describe(sys::TypeBuilder<DataStorageTip>& t) {
    t.Named("Fennmoor.DataStorageTip", "Fennmoor")
        .Base<Quorvale::DataManagement::ApplicationDataStorageNode>()
        .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageTip>);
    t.Field("id", &DataStorageTip::id);
    t.Field("showCount", &DataStorageTip::showCount);
    t.Field("delay", &DataStorageTip::delay);
    t.Field("arrow", &DataStorageTip::arrow);
    t.Field("uiScreen", &DataStorageTip::uiScreen);
    t.Field("transformId", &DataStorageTip::transformId);
    t.Field("transformCustomId", &DataStorageTip::transformCustomId);
    t.Field("triggerList", &DataStorageTip::triggerList);
}

}  // namespace Fennmoor
