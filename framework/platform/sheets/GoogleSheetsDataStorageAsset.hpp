#pragma once
// A data asset naming a remote spreadsheet for the data tools. Nothing in the program fetches;
// tooling installs the fetch action. The action list is swapped whole with compare and swap, so
// adding, removing and running may happen on any thread.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/execution/KilnScriptableObject.hpp"

namespace Quorvale::Data {

class GoogleSheetsDataStorageAsset : public KilnScriptableObject {
public:
    using Action = std::function<void()>;

    std::string sheetId;
    std::string masterSheetGid;
    bool busy = false;
    bool allowFetch = false;

    // Returns a token for RemoveFetchSheetAction.
    std::size_t AddFetchSheetAction(Action action);
    void RemoveFetchSheetAction(std::size_t token);
    // Replaces every action with this one.
    void SetFetchSheetAction(Action action);
    void FetchSheet() const;

private:
    struct Entry {
        std::size_t token;
        Action action;
    };
    using List = std::vector<Entry>;
    template <class Change>
    void Update(Change change);

    std::atomic<std::shared_ptr<const List>> fetchSheetAction{std::make_shared<const List>()};
    std::atomic<std::size_t> nextToken{1};
};

}  // namespace Quorvale::Data
