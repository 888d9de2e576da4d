#pragma once
// An object owned by one manager. IManaged<> is the untyped base every managed object shares;
// IManaged<TManager> adds the typed owner and the registration hooks.
namespace Quorvale {

class Initialiser;

template <class TManager = void>
class IManaged;

template <>
class IManaged<void> {
public:
    virtual ~IManaged() = default;
    // The owning manager's initialiser; null while unregistered.
    virtual Quorvale::Initialiser* Initialiser() const = 0;
    // Ends the object (its OnShutdown).
    virtual void Dispose() = 0;
};

template <class TManager>
class IManaged : public virtual IManaged<> {
public:
    using ManagerType = TManager;
    virtual TManager* Manager() const = 0;
    // Called by the owner's registration only.
    virtual void OnInitialise(TManager* ownerManager) = 0;
    virtual void OnShutdown() = 0;
};

}  // namespace Quorvale
