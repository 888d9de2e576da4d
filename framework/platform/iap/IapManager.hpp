#pragma once
// In-app purchasing over the platform's purchasing service. A purchase is started with an
// operation that later receives a Receipt, and stays pending at the store until the caller
// confirms it once it has delivered what was bought. A receipt that arrives with nobody waiting
// (a purchase finished in an earlier run) is kept as replayed, and purchasing is not Ready until
// each one is confirmed or skipped. A receipt seen before is refused, so one payment is never
// delivered twice. Receipts are never written to the log.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/component.hpp"
#include "engine/platform/purchasing.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/collections/generic/HashSet.hpp"
#include "framework/core/execution/IAsynchronousOperation.hpp"
#include "framework/core/logging/IError.hpp"
#include "framework/core/managers/Manager.hpp"

namespace Quorvale::Iap {

class IapManager : public Manager {
public:
    static constexpr const char* LogCategory = "IapManager";
    static constexpr const char* InternalLogCategory = "purchase({0})";
    static constexpr const char* InternalLogErrorCategory = "onPurchaseFailedEvent({0})";

    class Receipt;
    class Error;
    class Listener;
    class AndroidListener;
    class AppleListener;
    class StandAloneListener;

    using ReceiptPtr = std::shared_ptr<Receipt>;
    using PurchaseOperation = std::shared_ptr<IAsynchronousOperation<ReceiptPtr>>;

    void AddProduct(const std::string& id, engine::purchasing::ProductType type);
    // Hands the catalogue and the listener to the service and forgets the catalogue.
    void Activate();
    bool Activated() const { return Ready() || !configurationBuilder; }
    bool Ready() const;
    bool Unavailable() const { return unavailable; }
    // The store the catalogue is for (Amazon's on an Amazon build, else Google Play).
    engine::purchasing::AppStore Store() const { return store; }

    engine::purchasing::ProductPtr GetProduct(const std::string& iapId) const;
    std::vector<engine::purchasing::ProductPtr> ProductCollection() const;
    // Empty for a product the store does not know.
    std::string GetProductCost(const std::string& id) const;
    bool IsProductAvailable(const std::string& id) const;

    // "An operation must be supplied when purchaing products" without an operation; "Product: "
    // + id + ": is already being purchased" while one waits for the product. A product the store
    // does not sell, or no store yet, fails the operation (ProductUnavailable,
    // PurchasingUnavailable) instead of reaching the store.
    void PurchaseProduct(const std::string& id, PurchaseOperation operation);
    void ConfirmPurchase(const ReceiptPtr& receipt);
    void SkipPurchase(const ReceiptPtr& receipt);

    virtual bool Populated() const = 0;
    virtual void Populate() = 0;
    virtual void ReplayProcessReceipt(const ReceiptPtr& receipt);
    virtual void OnInitialisationFailure();

    int ReplayedCount() const { return replayedPurchaseSet ? replayedPurchaseSet->Count() : 0; }

    void OnCreate() override;

protected:
    IapManager() = default;
    IapManager(const IapManager& other);
    void OnInitialise() override;

private:
    friend class Listener;
    // The store's answers, from the listener.
    engine::purchasing::ProcessingResult OnPurchaseProcessed(const engine::purchasing::ProductPtr& product,
                                                             Listener& listener);
    void OnPurchaseFailed(const engine::purchasing::ProductPtr& product,
                          engine::purchasing::PurchaseFailureReason reason);

    std::shared_ptr<Listener> listener;
    std::unique_ptr<engine::purchasing::ConfigurationBuilder> configurationBuilder;
    std::shared_ptr<engine::purchasing::IStoreController> storeController;
    std::unique_ptr<Collections::Generic::Dictionary<std::string, PurchaseOperation>> purchaseOperationMap;
    std::unique_ptr<Collections::Generic::HashSet<ReceiptPtr>> replayedPurchaseSet;
    // Payloads delivered or replayed before; a second arrival is refused.
    std::unique_ptr<Collections::Generic::HashSet<std::string>> seenPayloadSet;
    engine::purchasing::AppStore store = engine::purchasing::AppStore::GooglePlay;
    bool unavailable = false;
};

class IapManager::Receipt {
public:
    Receipt(engine::purchasing::ProductPtr purchasedProduct, std::string receiptPayload)
        : product(std::move(purchasedProduct)), payload(std::move(receiptPayload)) {}
    engine::purchasing::ProductPtr product;
    std::string payload;
};

// The reason's name ("UserCancelled"); logs nothing.
class IapManager::Error : public IError {
public:
    explicit Error(std::string message) : message(std::move(message)) {}
    void Log() const override {}
    std::string message;
};

class IapManager::Listener : public engine::purchasing::IStoreListener {
public:
    explicit Listener(IapManager* manager) : Manager(manager) {}
    IapManager* Manager;
    bool Busy = true;

    void OnInitializeFailed(engine::purchasing::InitializationFailureReason reason) override;
    engine::purchasing::ProcessingResult ProcessPurchase(
        const engine::purchasing::ProductPtr& purchasedProduct) override;
    void OnPurchaseFailed(const engine::purchasing::ProductPtr& product,
                          engine::purchasing::PurchaseFailureReason reason) override;
    // The base only keeps the controller.
    void OnInitialized(std::shared_ptr<engine::purchasing::IStoreController> controller,
                       std::shared_ptr<engine::purchasing::IExtensionProvider> extensions) override;
    virtual bool GetPayload(const engine::purchasing::ProductPtr& product, std::string& payload) = 0;
};

// Used on every build: the payload is the product's receipt text.
class IapManager::AndroidListener final : public Listener {
public:
    using Listener::Listener;
    void OnInitialized(std::shared_ptr<engine::purchasing::IStoreController> controller,
                       std::shared_ptr<engine::purchasing::IExtensionProvider> extensions) override;
    bool GetPayload(const engine::purchasing::ProductPtr& product, std::string& payload) override;
};

// The receipt text is JSON ({"store", "transactionId", "payload"}); its payload member is the
// payload, which must not be empty. Ready one frame after initialisation.
class IapManager::AppleListener final : public Listener {
public:
    class Receipt {
    public:
        std::string store;
        std::string transactionId;
        std::string payload;
        static void Describe(sys::TypeBuilder<Receipt>& t);
    };
    using Listener::Listener;
    void OnInitialized(std::shared_ptr<engine::purchasing::IStoreController> controller,
                       std::shared_ptr<engine::purchasing::IExtensionProvider> extensions) override;
    bool GetPayload(const engine::purchasing::ProductPtr& product, std::string& payload) override;
};

class IapManager::StandAloneListener final : public Listener {
public:
    using Listener::Listener;
    void OnInitialized(std::shared_ptr<engine::purchasing::IStoreController> controller,
                       std::shared_ptr<engine::purchasing::IExtensionProvider> extensions) override;
    bool GetPayload(const engine::purchasing::ProductPtr& product, std::string& payload) override;
};

}  // namespace Quorvale::Iap
