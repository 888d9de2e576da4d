// The purchasing stand-in: what it lists and answers, and that an answer only ever arrives at
// Deliver, as a real store answers on a later frame.
#include "engine/platform/purchasing.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/lang/errors.hpp"

namespace engine::purchasing {
namespace {

// Turns each callback into one line of text, so a test can compare the content and the order of
// all answers at once.
class StoreLog final : public IStoreListener {
public:
    void OnInitializeFailed(InitializationFailureReason reason) override {
        // Logged as the enum's number, so the text a test expects depends on the order of the
        // enum's values.
        log.push_back("init failed " + std::to_string(static_cast<int>(reason)));
    }
    ProcessingResult ProcessPurchase(const ProductPtr& product) override {
        log.push_back("bought " + product->definition.id + " " + product->receipt + " " + product->transactionID);
        if (buyAgainFromHandler) {
            // Cleared before buying, so the answer to this second purchase does not start a third
            // one.
            buyAgainFromHandler = false;
            controller->InitiatePurchase(product);
        }
        return ProcessingResult::Complete;
    }
    void OnPurchaseFailed(const ProductPtr& product, PurchaseFailureReason reason) override {
        log.push_back("failed " + product->definition.id + " " + NameOf(reason));
    }
    void OnInitialized(std::shared_ptr<IStoreController> store, std::shared_ptr<IExtensionProvider>) override {
        controller = store.get();  // not kept: the store keeps its listener
        std::string listed;
        for (const auto& p : controller->products())
            listed += " " + p->definition.id + "=" + p->localizedPriceString + (p->availableToPurchase ? "" : "(off)");
        log.push_back("initialised" + listed);
    }

    std::vector<std::string> log;
    // Null until OnInitialized has run, and valid only while the test holds its store.
    IStoreController* controller = nullptr;
    bool buyAgainFromHandler = false;
};

// Covers one store's whole run: initialising, two purchases and a replayed one, a purchase started
// from inside a handler, and the record of calls.
TEST(RecordingStoreTest, AnswersArriveOnlyAtDeliverInTheOrderAsked) {
    auto store = std::make_shared<RecordingStore>();
    auto listener = std::make_shared<StoreLog>();
    store->Know("coins", {"0,99 €", true});
    store->Know("chest", {"4,99 €", false});
    // The answer is set in advance and given when the purchase is later delivered. "coins" has no
    // set answer and succeeds.
    store->AnswerPurchase("chest", {std::nullopt, PurchaseFailureReason::UserCancelled});
    store->Initialize(listener, ConfigurationBuilder(AppStore::GooglePlay)
                                    .AddProduct("coins", ProductType::Consumable)
                                    .AddProduct("chest", ProductType::Consumable)
                                    .AddProduct("unsold", ProductType::NonConsumable));
    // Initialize only queues its answer; the listener hears nothing before Deliver.
    EXPECT_TRUE(listener->log.empty());
    ASSERT_TRUE(store->Deliver());
    // A store lists only what it sells.
    EXPECT_EQ(listener->log, (std::vector<std::string>{"initialised coins=0,99 € chest=4,99 €(off)"}));
    // "unsold" was asked for in the configuration but never made known to the store, so it has no
    // product.
    EXPECT_EQ(store->WithID("unsold"), nullptr);

    store->InitiatePurchase(store->WithID("coins"));
    store->InitiatePurchase(store->WithID("chest"));
    store->ReplayPurchase("coins", "receipt-from-last-run");
    // Three answers are waiting, yet the log still holds only the initialisation line.
    EXPECT_EQ(listener->log.size(), 1u);
    // A purchase started from a handler waits for the next delivery.
    listener->buyAgainFromHandler = true;
    // Delivers the three in the order asked. The first one's handler buys "coins" again, and that
    // answer is held back for the next Deliver. The replayed purchase carries the receipt it was
    // given and does not use up a number, so the next purchase is number 2.
    ASSERT_TRUE(store->Deliver());
    EXPECT_EQ(listener->log, (std::vector<std::string>{"initialised coins=0,99 € chest=4,99 €(off)",
                                                      "bought coins receipt-coins-1 transaction-1",
                                                      "failed chest UserCancelled",
                                                      "bought coins receipt-from-last-run transaction-1"}));
    ASSERT_TRUE(store->Deliver());
    EXPECT_EQ(listener->log.back(), "bought coins receipt-coins-2 transaction-2");
    // False says that nothing was waiting.
    EXPECT_FALSE(store->Deliver());
    store->ConfirmPendingPurchase(store->WithID("coins"));
    // Lists the requests made of the store, including the one from the handler and the product it
    // does not sell. The replay is absent, since it is set up by the test and not asked for by the
    // listener's side.
    EXPECT_EQ(store->Calls(), (std::vector<std::string>{"Initialize(coins,chest,unsold)", "InitiatePurchase(coins)",
                                                       "InitiatePurchase(chest)", "InitiatePurchase(coins)",
                                                       "ConfirmPendingPurchase(coins)"}));
    EXPECT_EQ(store->Store(), AppStore::GooglePlay);
}

TEST(RecordingStoreTest, AFailedInitialisationIsAnAnswerTooAndTheBindingCanBeSwapped) {
    auto store = std::make_shared<RecordingStore>();
    auto listener = std::make_shared<StoreLog>();
    store->FailInitialisation(InitializationFailureReason::AppNotKnown);
    // SetService hands back the binding it replaces. It is kept so that the last line can restore
    // it for other tests.
    auto previous = SetService(store);
    EXPECT_EQ(&Service(), store.get());
    Service().Initialize(listener, ConfigurationBuilder(AppStore::AmazonAppStore).AddProduct("coins", ProductType::Consumable));
    EXPECT_TRUE(listener->log.empty());
    store->Deliver();
    EXPECT_EQ(listener->log, (std::vector<std::string>{"init failed 2"}));
    // A missing listener is refused at once with an exception, as there would be nobody to deliver
    // an answer to.
    EXPECT_THROW(store->Initialize(nullptr, ConfigurationBuilder(AppStore::GooglePlay)), sys::ArgumentNullException);
    // Null puts the stand-in back.
    SetService(nullptr);
    EXPECT_NE(&Service(), store.get());
    // The binding after a null is another RecordingStore, not the one this test installed.
    EXPECT_NE(dynamic_cast<RecordingStore*>(&Service()), nullptr);
    SetService(previous);
}

}  // namespace
}  // namespace engine::purchasing
