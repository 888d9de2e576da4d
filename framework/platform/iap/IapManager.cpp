/*
 * Runs purchases between the game and the platform store. Products are gathered in a builder,
 * Activate hands them over, and the store answers through a listener that supplies the store
 * controller. PurchaseProduct parks an operation under its product id; the store's later callback
 * takes it out again and completes or fails it. A purchase nobody waits for is kept as a replayed
 * receipt until it is confirmed or skipped. The store is told "pending" for every purchase, so
 * only ConfirmPurchase finishes one.
 */
#include "framework/platform/iap/IapManager.hpp"

#include "engine/core/time/routine.hpp"
#include "engine/lang/errors.hpp"
#include "engine/lang/json.hpp"
#include "framework/core/application/ApplicationHelper.hpp"
#include "framework/core/logging/DebugLogging.hpp"

namespace Quorvale::Iap {

namespace purchasing = engine::purchasing;

// Copies the base part only. Operations, receipts and the product builder are not taken from
// `other`; OnCreate and OnInitialise give the copy its own.
IapManager::IapManager(const IapManager& other) : Manager(other) {}

void IapManager::OnCreate() {
    Manager::OnCreate();
    purchaseOperationMap = std::make_unique<Collections::Generic::Dictionary<std::string, PurchaseOperation>>();
    replayedPurchaseSet = std::make_unique<Collections::Generic::HashSet<ReceiptPtr>>();
    seenPayloadSet = std::make_unique<Collections::Generic::HashSet<std::string>>();
}

void IapManager::OnInitialise() {
    Manager::OnInitialise();
    // Set before the lookup, so Google Play stands when the platform is something else or the
    // lookup throws.
    store = purchasing::AppStore::GooglePlay;
    try {
        if (ApplicationHelper::CurrentPlatform() == ApplicationConfiguration::Platform::Amazon)
            store = purchasing::AppStore::AmazonAppStore;
    } catch (const std::exception& e) {
        DebugLogging::LogWarning(LogCategory, std::string("No build platform, using Google Play: ") + e.what());
    }
    listener = std::make_shared<AndroidListener>(this);
    configurationBuilder = std::make_unique<purchasing::ConfigurationBuilder>(store);
}

// Works between OnInitialise, which makes the builder, and Activate, which takes it away.
void IapManager::AddProduct(const std::string& id, purchasing::ProductType type) {
    if (!configurationBuilder)
        throw sys::InvalidOperationException("Products can only be added before the catalogue is handed over");
    configurationBuilder->AddProduct(id, type);
}

void IapManager::Activate() {
    if (!configurationBuilder) throw sys::InvalidOperationException("The catalogue has been handed over already");
    // Moving the builder out closes the catalogue before the store is called: a listener callback
    // made during Initialize already finds AddProduct and a second Activate refused. The local
    // keeps the builder alive for the length of the call.
    auto builder = std::move(configurationBuilder);
    purchasing::Service().Initialize(listener, *builder);
}

// True once the store has supplied its controller, the listener has finished its start-up and each
// replayed receipt has been confirmed or skipped. One unsettled receipt is enough to keep it
// false.
bool IapManager::Ready() const {
    return storeController && listener && !listener->Busy && replayedPurchaseSet && replayedPurchaseSet->Count() == 0;
}

purchasing::ProductPtr IapManager::GetProduct(const std::string& iapId) const {
    return storeController ? storeController->WithID(iapId) : nullptr;
}

std::vector<purchasing::ProductPtr> IapManager::ProductCollection() const {
    return storeController ? storeController->products() : std::vector<purchasing::ProductPtr>{};
}

std::string IapManager::GetProductCost(const std::string& id) const {
    auto product = GetProduct(id);
    return product ? product->localizedPriceString : std::string();
}

bool IapManager::IsProductAvailable(const std::string& id) const {
    auto product = GetProduct(id);
    return product && product->availableToPurchase;
}

// Misuse throws: a null operation, or an id that still has an operation waiting. Conditions of the
// store are reported through OnFailed instead, and only to operations that implement the failure
// interface.
void IapManager::PurchaseProduct(const std::string& id, PurchaseOperation operation) {
    if (!operation) throw sys::ArgumentException("An operation must be supplied when purchaing products");
    if (purchaseOperationMap->ContainsKey(id))
        throw sys::ArgumentException("Product: " + id + ": is already being purchased");
    auto failure = std::dynamic_pointer_cast<IAsynchronousOperationFailure>(operation);
    auto fail = [&](purchasing::PurchaseFailureReason reason) {
        auto error = std::make_shared<Error>(purchasing::NameOf(reason));
        if (failure) failure->OnFailed(error);
    };
    // Both refusals come before the operation is parked, so the id stays free for another try.
    if (!storeController) return fail(purchasing::PurchaseFailureReason::PurchasingUnavailable);
    auto product = GetProduct(id);
    if (!product) return fail(purchasing::PurchaseFailureReason::ProductUnavailable);
    // Parked before the store is called, because the outcome may arrive while InitiatePurchase is
    // still running and is matched by this id.
    purchaseOperationMap->Add(id, operation);
    storeController->InitiatePurchase(product);
}

// Tells the store that the goods were granted, then lets go of the receipt. A receipt that went
// straight to a waiting operation was never in the set, so removing it changes nothing.
void IapManager::ConfirmPurchase(const ReceiptPtr& receipt) {
    if (!receipt) throw sys::ArgumentNullException("receipt");
    if (storeController) storeController->ConfirmPendingPurchase(receipt->product);
    replayedPurchaseSet->Remove(receipt);
}

// Unblocks Ready without confirming, so the purchase stays pending at the store.
void IapManager::SkipPurchase(const ReceiptPtr& receipt) {
    if (receipt) replayedPurchaseSet->Remove(receipt);
}

void IapManager::ReplayProcessReceipt(const ReceiptPtr& receipt) { replayedPurchaseSet->Add(receipt); }

void IapManager::OnInitialisationFailure() { unavailable = true; }

// Reads the payload, takes out the operation waiting for this product, checks that the payload is
// new, then delivers the receipt to that operation or to the replay set.
purchasing::ProcessingResult IapManager::OnPurchaseProcessed(const purchasing::ProductPtr& product, Listener& from) {
    if (!product) return purchasing::ProcessingResult::Pending;
    const std::string& id = product->definition.id;
    std::string payload;
    if (!from.GetPayload(product, payload)) {
        DebugLogging::LogWarning(LogCategory,
                                 "A purchase of " + id + " came without a readable receipt; it stays pending");
        return purchasing::ProcessingResult::Pending;
    }
    PurchaseOperation waiting;
    const bool someoneWaits = purchaseOperationMap->TryGetValue(id, waiting);
    // Removed before any callback runs, so an operation that buys the same product again from its
    // callback is not refused as already being purchased.
    if (someoneWaits) purchaseOperationMap->Remove(id);
    // Add is false when the payload is already in the set. If one payload arrives twice, the first
    // arrival yields a receipt and the second fails its waiting operation, if there is one, with
    // DuplicateTransaction.
    if (!seenPayloadSet->Add(payload)) {
        // The same receipt again: delivering it would credit one payment twice.
        DebugLogging::LogWarning(LogCategory, "Refused a receipt of " + id + " that arrived before");
        if (someoneWaits) {
            if (auto failure = std::dynamic_pointer_cast<IAsynchronousOperationFailure>(waiting))
                failure->OnFailed(std::make_shared<Error>(
                    purchasing::NameOf(purchasing::PurchaseFailureReason::DuplicateTransaction)));
        }
        return purchasing::ProcessingResult::Pending;
    }
    auto receipt = std::make_shared<Receipt>(product, payload);
    if (someoneWaits)
        waiting->OnComplete(receipt);
    else
        ReplayProcessReceipt(receipt);
    // Pending even after delivery: the store keeps the purchase open until ConfirmPurchase, so one
    // that was delivered but not yet granted is not closed early.
    return purchasing::ProcessingResult::Pending;
}

void IapManager::OnPurchaseFailed(const purchasing::ProductPtr& product, purchasing::PurchaseFailureReason reason) {
    PurchaseOperation waiting;
    const std::string id = product ? product->definition.id : std::string();
    if (product && purchaseOperationMap->TryGetValue(id, waiting)) {
        // Frees the id before the failure is reported, so the callback may start the purchase
        // again.
        purchaseOperationMap->Remove(id);
        if (auto failure = std::dynamic_pointer_cast<IAsynchronousOperationFailure>(waiting))
            failure->OnFailed(std::make_shared<Error>(purchasing::NameOf(reason)));
        return;
    }
    OnInitialisationFailure();
}

// ---- listeners ----

void IapManager::Listener::OnInitializeFailed(purchasing::InitializationFailureReason) {
    if (Manager) Manager->OnInitialisationFailure();
}

purchasing::ProcessingResult IapManager::Listener::ProcessPurchase(const purchasing::ProductPtr& purchasedProduct) {
    // Without a manager nobody can grant the goods, so the purchase is left open at the store.
    return Manager ? Manager->OnPurchaseProcessed(purchasedProduct, *this) : purchasing::ProcessingResult::Pending;
}

void IapManager::Listener::OnPurchaseFailed(const purchasing::ProductPtr& product,
                                            purchasing::PurchaseFailureReason reason) {
    if (Manager) Manager->OnPurchaseFailed(product, reason);
}

void IapManager::Listener::OnInitialized(std::shared_ptr<purchasing::IStoreController> controller,
                                         std::shared_ptr<purchasing::IExtensionProvider>) {
    if (Manager) Manager->storeController = std::move(controller);
}

void IapManager::AndroidListener::OnInitialized(std::shared_ptr<purchasing::IStoreController> controller,
                                                std::shared_ptr<purchasing::IExtensionProvider> extensions) {
    // The controller is stored before Busy is cleared; Ready needs both.
    Listener::OnInitialized(std::move(controller), std::move(extensions));
    Busy = false;
}

bool IapManager::AndroidListener::GetPayload(const purchasing::ProductPtr& product, std::string& payload) {
    payload = product->receipt;
    return true;
}

// Maps the JSON field names of the store's receipt to the members; GetPayload parses through this
// description, so the names must match the receipt text.
void IapManager::AppleListener::Receipt::Describe(sys::TypeBuilder<Receipt>& t) {
    t.Named("Quorvale.Iap.IapManager+AppleListener+Receipt", "Quorvale");
    t.Field("store", &Receipt::store);
    t.Field("transactionId", &Receipt::transactionId);
    t.Field("payload", &Receipt::payload);
}

void IapManager::AppleListener::OnInitialized(std::shared_ptr<purchasing::IStoreController> controller,
                                              std::shared_ptr<purchasing::IExtensionProvider> extensions) {
    Listener::OnInitialized(std::move(controller), std::move(extensions));
    if (!Manager) return;
    // Busy is cleared only when the routine resumes after its yield, which holds Ready back until
    // then. The listener is passed as a parameter, not captured: parameters are copied into the
    // coroutine frame, while captures would die with the temporary lambda.
    Manager->StartRoutine([](AppleListener* self) -> engine::Routine {
        co_yield nullptr;
        self->Busy = false;
    }(this));
}

bool IapManager::AppleListener::GetPayload(const purchasing::ProductPtr& product, std::string& payload) {
    try {
        payload = sys::json::FromText<Receipt>(product->receipt, {.typeHandling = true}).payload;
    } catch (const std::exception&) {
        // The text is a receipt: it is not quoted in the log.
        DebugLogging::LogWarning(LogCategory, "The store's receipt of " + product->definition.id + " is not readable");
        return false;
    }
    // An empty payload counts as unreadable, so OnPurchaseProcessed leaves that purchase pending
    // and records nothing as seen.
    return !payload.empty();
}

void IapManager::StandAloneListener::OnInitialized(std::shared_ptr<purchasing::IStoreController> controller,
                                                   std::shared_ptr<purchasing::IExtensionProvider> extensions) {
    Listener::OnInitialized(std::move(controller), std::move(extensions));
    Busy = false;
}

// The whole receipt text serves as the payload, with no parsing, as in the Android listener.
bool IapManager::StandAloneListener::GetPayload(const purchasing::ProductPtr& product, std::string& payload) {
    payload = product->receipt;
    return true;
}

}  // namespace Quorvale::Iap
