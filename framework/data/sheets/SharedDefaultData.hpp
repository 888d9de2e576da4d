#pragma once
// What a new player starts with, as the data manager of the running game knows it.
#include "framework/collections/generic/List.hpp"
#include "framework/core/models/Currency.hpp"

namespace Quorvale::Data {

class ISharedDefaultData {
public:
    virtual ~ISharedDefaultData() = default;
    // The default balances of a new player.
    virtual Collections::Generic::List<Game::Currency> GetDefaultBalance() = 0;
};

// The base of a default-data provider over a data manager it does not own (the manager lives
// until the next restart, longer than the sessions that ask it).
template <class TDataManager>
class SharedDefaultData : public ISharedDefaultData {
public:
    explicit SharedDefaultData(TDataManager* dataManager) : dataManager(dataManager) {}

protected:
    TDataManager* dataManager;
};

}  // namespace Quorvale::Data
