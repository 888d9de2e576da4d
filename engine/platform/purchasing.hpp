#pragma once
// The platform's in-app purchasing service as the game sees it: a catalogue builder, a store
// controller with the store's products, and a listener that the store calls on the main thread
// with its answers. No store exists on this machine: the bound service is RecordingStore, a
// scriptable stand-in that records what it is asked and answers as a test tells it to.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::purchasing {

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };
enum class AppStore { GooglePlay = 0, AmazonAppStore = 1 };
enum class InitializationFailureReason { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };
enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};
enum class ProcessingResult { Complete = 0, Pending = 1 };

const char* NameOf(PurchaseFailureReason reason);

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

// One product as the store knows it. The receipt is the store's text for the last purchase.
class Product {
public:
    ProductDefinition definition;
    bool availableToPurchase = true;
    std::string localizedPriceString;
    std::string receipt;
    std::string transactionID;

    bool hasReceipt() const { return !receipt.empty(); }
};
using ProductPtr = std::shared_ptr<Product>;

class IStoreController {
public:
    virtual ~IStoreController() = default;
    virtual std::vector<ProductPtr> products() const = 0;
    // Null for an id the store does not know.
    virtual ProductPtr WithID(const std::string& id) const = 0;
    virtual void InitiatePurchase(const ProductPtr& product) = 0;
    virtual void ConfirmPendingPurchase(const ProductPtr& product) = 0;
};

class IExtensionProvider {
public:
    virtual ~IExtensionProvider() = default;
};

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual ProcessingResult ProcessPurchase(const ProductPtr& purchasedProduct) = 0;
    virtual void OnPurchaseFailed(const ProductPtr& product, PurchaseFailureReason reason) = 0;
    virtual void OnInitialized(std::shared_ptr<IStoreController> controller,
                               std::shared_ptr<IExtensionProvider> extensions) = 0;
};

// The catalogue under construction for one store.
class ConfigurationBuilder {
public:
    explicit ConfigurationBuilder(AppStore store) : store(store) {}
    ConfigurationBuilder& AddProduct(const std::string& id, ProductType type) {
        products.push_back({id, type});
        return *this;
    }
    AppStore store;
    std::vector<ProductDefinition> products;
};

class IPurchasingService {
public:
    virtual ~IPurchasingService() = default;
    // The store answers later, through the listener, never within this call.
    virtual void Initialize(std::shared_ptr<IStoreListener> listener, const ConfigurationBuilder& builder) = 0;
};

// The process's service: the stand-in unless one was bound.
IPurchasingService& Service();
// Binds a service for a scope (tests, tools); null puts the stand-in back. Returns the previous.
std::shared_ptr<IPurchasingService> SetService(std::shared_ptr<IPurchasingService> service);

// A stand-in store: no payments. A test scripts the products it knows and its answers; each
// answer reaches the listener only when the test calls Deliver, as a real store answers on a
// later frame. Everything it was asked is kept in Calls().
class RecordingStore final : public IPurchasingService,
                             public IStoreController,
                             public std::enable_shared_from_this<RecordingStore> {
public:
    struct Known {
        std::string price;
        bool available = true;
    };
    // The answer to one purchase: a receipt text, or a failure reason.
    struct Answer {
        std::optional<std::string> receipt;
        PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    };

    // Script.
    void Know(const std::string& id, Known product) { known[id] = std::move(product); }
    void FailInitialisation(InitializationFailureReason reason) { initialisationFailure = reason; }
    // The next purchase of the product gets this answer (default: a fresh receipt).
    void AnswerPurchase(const std::string& id, Answer answer) { answers[id].push_back(std::move(answer)); }
    // A purchase the store finished without being asked (one from an earlier run).
    void ReplayPurchase(const std::string& id, const std::string& receipt);
    // Runs the answers waiting so far, in order; true when there were any.
    bool Deliver();

    const std::vector<std::string>& Calls() const { return calls; }
    const std::optional<AppStore>& Store() const { return store; }

    // IPurchasingService
    void Initialize(std::shared_ptr<IStoreListener> listener, const ConfigurationBuilder& builder) override;
    // IStoreController
    std::vector<ProductPtr> products() const override { return productList; }
    ProductPtr WithID(const std::string& id) const override;
    void InitiatePurchase(const ProductPtr& product) override;
    void ConfirmPendingPurchase(const ProductPtr& product) override;

private:
    std::map<std::string, Known> known;
    std::map<std::string, std::vector<Answer>> answers;
    std::optional<InitializationFailureReason> initialisationFailure;
    std::optional<AppStore> store;
    std::shared_ptr<IStoreListener> listener;
    std::vector<ProductPtr> productList;
    std::vector<std::function<void()>> pending;
    std::vector<std::string> calls;
    int transactions = 0;
};

}  // namespace engine::purchasing
