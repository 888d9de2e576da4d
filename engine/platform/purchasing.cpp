/*
 * Holds the purchasing service's binding and a scripted store that plays the shop. Requests are
 * noted in calls and their answers queued in pending as closures; the listener hears nothing until
 * Deliver runs them. Initialize has to supply the listener before purchase answers are delivered.
 */
#include "engine/platform/purchasing.hpp"

#include "engine/platform/service_binding.hpp"

#include "engine/lang/errors.hpp"

namespace engine::purchasing {

using Binding = platform_detail::ServiceBinding<IPurchasingService, RecordingStore>;

const char* NameOf(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    // Reached only by a value outside the listed enumerators; leaving out a default case lets
    // compilers warn when a new reason is not handled.
    return "Unknown";
}

IPurchasingService& Service() { return Binding::Get(); }

std::shared_ptr<IPurchasingService> SetService(std::shared_ptr<IPurchasingService> service) {
    return Binding::Set(std::move(service));
}

void RecordingStore::Initialize(std::shared_ptr<IStoreListener> storeListener, const ConfigurationBuilder& builder) {
    if (!storeListener) throw sys::ArgumentNullException("listener");
    listener = std::move(storeListener);
    store = builder.store;
    std::string ids;
    for (const ProductDefinition& definition : builder.products) ids += (ids.empty() ? "" : ",") + definition.id;
    calls.push_back("Initialize(" + ids + ")");
    if (initialisationFailure) {
        auto reason = *initialisationFailure;
        // The closure reads listener when it runs, so a later Initialize redirects answers still
        // waiting. On this path the product list stays as it was.
        pending.push_back([this, reason] { listener->OnInitializeFailed(reason); });
        return;
    }
    productList.clear();
    for (const ProductDefinition& definition : builder.products) {
        auto found = known.find(definition.id);
        if (found == known.end()) continue;  // a store lists only what it sells
        auto product = std::make_shared<Product>();
        product->definition = definition;
        product->localizedPriceString = found->second.price;
        product->availableToPurchase = found->second.available;
        productList.push_back(product);
    }
    // shared_from_this requires the store to be owned by a shared_ptr. Calling it inside the
    // closure keeps the queue from holding a reference to its own store.
    pending.push_back([this] { listener->OnInitialized(shared_from_this(), std::make_shared<IExtensionProvider>()); });
}

ProductPtr RecordingStore::WithID(const std::string& id) const {
    for (const ProductPtr& product : productList) {
        if (product->definition.id == id) return product;
    }
    return nullptr;
}

// Uses up the answers scripted for this product in order, first in first out, and succeeds with a
// generated receipt when none is left. An answer without a receipt is a failure with its reason.
void RecordingStore::InitiatePurchase(const ProductPtr& product) {
    if (!product) throw sys::ArgumentNullException("product");
    calls.push_back("InitiatePurchase(" + product->definition.id + ")");
    Answer answer;
    auto& queued = answers[product->definition.id];
    if (!queued.empty()) {
        answer = queued.front();
        queued.erase(queued.begin());
    } else {
        // The first successful purchase, of gems for example, gets "receipt-gems-1" and
        // "transaction-1"; failures use up no number.
        answer.receipt = "receipt-" + product->definition.id + "-" + std::to_string(transactions + 1);
    }
    if (answer.receipt) {
        ++transactions;
        std::string receipt = *answer.receipt;
        // The number is captured by value, so purchases made before delivery cannot change it. The
        // product receives its receipt only on delivery.
        pending.push_back([this, product, receipt, id = transactions] {
            product->receipt = receipt;
            product->transactionID = "transaction-" + std::to_string(id);
            listener->ProcessPurchase(product);
        });
    } else {
        pending.push_back([this, product, reason = answer.reason] { listener->OnPurchaseFailed(product, reason); });
    }
}

void RecordingStore::ReplayPurchase(const std::string& id, const std::string& receipt) {
    pending.push_back([this, id, receipt] {
        // Looked up on delivery, so the product list of that moment counts; an id not listed then
        // is dropped silently.
        ProductPtr product = WithID(id);
        if (!product || !listener) return;
        product->receipt = receipt;
        listener->ProcessPurchase(product);
    });
}

void RecordingStore::ConfirmPendingPurchase(const ProductPtr& product) {
    if (!product) throw sys::ArgumentNullException("product");
    calls.push_back("ConfirmPendingPurchase(" + product->definition.id + ")");
}

bool RecordingStore::Deliver() {
    if (pending.empty()) return false;
    // The batch is moved out first because a callback may queue more, such as a purchase started
    // from OnInitialized. That answer lands in the emptied pending and waits for the next Deliver.
    auto answersNow = std::move(pending);
    pending.clear();
    for (auto& answer : answersNow) answer();
    return true;
}

}  // namespace engine::purchasing
