/*
 * Keeps the fetch actions in an immutable list behind an atomic pointer: a change copies the list,
 * edits the copy and swaps it in, while a run works through the list it loaded at its start.
 */
#include "framework/platform/sheets/GoogleSheetsDataStorageAsset.hpp"

namespace Quorvale::Data {

template <class Change>
void GoogleSheetsDataStorageAsset::Update(Change change) {
    std::shared_ptr<const List> current = fetchSheetAction.load();
    for (;;) {
        auto next = std::make_shared<List>(*current);
        change(*next);
        // A failed swap reloads current and the change runs again on a fresh copy, so a change
        // must be repeatable; AddFetchSheetAction therefore copies its action instead of moving
        // it.
        if (fetchSheetAction.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return;
    }
}

std::size_t GoogleSheetsDataStorageAsset::AddFetchSheetAction(Action action) {
    const std::size_t token = nextToken.fetch_add(1);
    if (action) Update([&](List& list) { list.push_back({token, action}); });
    return token;
}

void GoogleSheetsDataStorageAsset::RemoveFetchSheetAction(std::size_t token) {
    Update([token](List& list) { std::erase_if(list, [token](const Entry& e) { return e.token == token; }); });
}

void GoogleSheetsDataStorageAsset::SetFetchSheetAction(Action action) {
    const std::size_t token = nextToken.fetch_add(1);
    // An empty action leaves the list empty.
    fetchSheetAction.store(std::make_shared<const List>(action ? List{{token, std::move(action)}} : List{}));
}

void GoogleSheetsDataStorageAsset::FetchSheet() const {
    std::shared_ptr<const List> actions = fetchSheetAction.load();
    for (const Entry& entry : *actions) entry.action();
}

}  // namespace Quorvale::Data
