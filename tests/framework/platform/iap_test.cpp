// In-app purchasing against the recording stand-in store: every store answer and failure reason,
// purchases pending until confirmed, replayed receipts holding purchasing back, a receipt seen
// twice refused, and receipts kept out of the log.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/services/application.hpp"
#include "engine/core/services/log.hpp"
#include "framework/core/application/ApplicationHelper.hpp"
#include "framework/core/execution/DefaultAsynchronousOperation.hpp"
#include "framework/platform/iap/IapManager.hpp"
#include "tests/framework/core/managers/test_support.hpp"
#include "tests/support/temp_folder.hpp"

namespace iap_test {
namespace {

using engine::purchasing::PurchaseFailureReason;
using engine::purchasing::RecordingStore;
using Quorvale::Iap::IapManager;

// Drives an in-app purchase manager against a recording store that answers only when told to
// deliver. A scene's initialiser acquires the manager, Populate hands it three consumable
// products, and the store's delivered answer makes it ready. Tests then script answers or replays,
// start purchases and deliver again, reading the outcome from the purchase's own record, the
// manager's state and the store's list of calls. The store is installed as a process-wide service,
// so it has to be in place before the scene starts and is swapped back afterwards.
class TownIapManager : public engine::ComponentT<TownIapManager, IapManager> {
public:
    bool Populated() const override { return Activated(); }
    void Populate() override {
        for (const char* id : {"coins_small", "coins_large", "starter_offer"})
            AddProduct(id, engine::purchasing::ProductType::Consumable);
        // Comes after the products are added, because activation passes the catalogue to the
        // store; the recorded Initialize call lists the three ids in this order.
        Activate();
    }
};

// What one purchase operation received.
struct Purchase {
    std::vector<std::string> calls;
    IapManager::ReceiptPtr receipt;

    // The callbacks keep the address of this Purchase, so it must stay in place and outlive the
    // delivery that answers the operation.
    std::shared_ptr<Quorvale::DefaultAsynchronousOperation<IapManager::ReceiptPtr>> Operation() {
        auto operation = std::make_shared<Quorvale::DefaultAsynchronousOperation<IapManager::ReceiptPtr>>(
            [this](IapManager::ReceiptPtr r) {
                receipt = r;
                calls.push_back("complete: " + r->payload);
            });
        operation->failedAction += [this](std::shared_ptr<Quorvale::IError> error) {
            // An error of another type is recorded as a question mark, so a test expecting a named
            // reason fails on it instead of dereferencing null.
            auto iapError = std::dynamic_pointer_cast<IapManager::Error>(error);
            calls.push_back("failed: " + (iapError ? iapError->message : std::string("?")));
        };
        return operation;
    }
};

class IapTest : public Quorvale::testing::ManagersTest {
protected:
    void SetUp() override {
        ManagersTest::SetUp();
        // Points content and data into the temporary folder, so a test can supply its own
        // configuration file and leaves nothing behind elsewhere.
        settings->Set("content", (folder.path() / "content").string());
        settings->Set("data", (folder.path() / "data").string());
        // Drops what an earlier test had cached, so the build platform is worked out again from
        // this test's folder.
        Quorvale::ApplicationHelper::ResetCache();
        store->Know("coins_small", {"€0.99", true});
        store->Know("coins_large", {"€4.99", true});
        // Known to the store but not available for purchase, which sets it apart from an id the
        // store has not heard of.
        store->Know("starter_offer", {"€1.99", false});
        previous = engine::purchasing::SetService(store);
        // The manager is acquired when the scene starts, so the pointer stays null until a test
        // calls FirstScene.
        RegisterScene("Store", [this](Quorvale::testing::ScriptedInitialiser& initialiser) {
            manager = initialiser.AcquireManager<TownIapManager>();
        });
    }
    void TearDown() override {
        engine::purchasing::SetService(previous);
        // Keeps a platform read from this test's folder from reaching the next test.
        Quorvale::ApplicationHelper::ResetCache();
        ManagersTest::TearDown();
    }
    // The scene, the catalogue handed over and the store's answer delivered.
    void StartReady() {
        FirstScene("Store");
        ASSERT_NE(manager, nullptr);
        manager->Populate();
        EXPECT_TRUE(manager->Activated());
        // Activation alone is not enough: the manager becomes ready when the store's
        // initialisation answer is delivered.
        EXPECT_FALSE(manager->Ready());
        store->Deliver();
        ASSERT_TRUE(manager->Ready());
    }

    test_support::TempFolder folder{"fm-iap"};
    // The lookup finds no value for any name, so the paths come from the Set calls in SetUp.
    std::shared_ptr<engine::Settings> settings =
        std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; });
    // Declared after settings because members are built in order and the scope takes the finished
    // object.
    engine::ScopedSettings scope{settings};
    std::shared_ptr<RecordingStore> store = std::make_shared<RecordingStore>();
    std::shared_ptr<engine::purchasing::IPurchasingService> previous;
    TownIapManager* manager = nullptr;
};

TEST_F(IapTest, EveryStoreAnswerReachesTheWaitingPurchaseOnce) {
    StartReady();
    struct Case {
        const char* name;
        RecordingStore::Answer answer;
        std::string outcome;
    };
    // An answer holds either a receipt or a failure reason. This one carries a receipt and so
    // completes; the ones added in the loop have no receipt and fail with the reason's name.
    std::vector<Case> cases{{"paid", {std::string("receipt-paid"), {}}, "complete: receipt-paid"}};
    for (auto reason : {PurchaseFailureReason::PurchasingUnavailable, PurchaseFailureReason::ExistingPurchasePending,
                        PurchaseFailureReason::ProductUnavailable, PurchaseFailureReason::SignatureInvalid,
                        PurchaseFailureReason::UserCancelled, PurchaseFailureReason::PaymentDeclined,
                        PurchaseFailureReason::DuplicateTransaction, PurchaseFailureReason::Unknown})
        cases.push_back({engine::purchasing::NameOf(reason),
                         {std::nullopt, reason},
                         std::string("failed: ") + engine::purchasing::NameOf(reason)});
    for (const Case& c : cases) {
        store->AnswerPurchase("coins_small", c.answer);
        // A fresh record for each case, so the comparison with a single outcome also shows that
        // the operation was called exactly once.
        Purchase purchase;
        manager->PurchaseProduct("coins_small", purchase.Operation());
        EXPECT_TRUE(purchase.calls.empty()) << c.name << ": the store answers later";
        store->Deliver();
        EXPECT_EQ(purchase.calls, std::vector<std::string>{c.outcome}) << c.name;
        // A failed purchase frees the product; purchasing stays available.
        EXPECT_FALSE(manager->Unavailable()) << c.name;
    }
    // One paid case and eight reasons make nine purchases, so the store has ten calls. No purchase
    // is confirmed here, and a confirmation would add a call of its own.
    EXPECT_EQ(store->Calls().size(), 1 + cases.size());  // the initialisation and one start each
}

TEST_F(IapTest, APurchaseStaysPendingAtTheStoreUntilConfirmed) {
    StartReady();
    Purchase purchase;
    manager->PurchaseProduct("coins_large", purchase.Operation());
    store->Deliver();
    ASSERT_NE(purchase.receipt, nullptr);
    // The purchase is complete for the caller, yet the store has had no confirmation: that call is
    // made by ConfirmPurchase, not by delivery of the receipt.
    EXPECT_EQ(store->Calls(), (std::vector<std::string>{"Initialize(coins_small,coins_large,starter_offer)",
                                                        "InitiatePurchase(coins_large)"}));
    manager->ConfirmPurchase(purchase.receipt);
    EXPECT_EQ(store->Calls().back(), "ConfirmPendingPurchase(coins_large)");
    EXPECT_TRUE(manager->Ready());
}

TEST_F(IapTest, ReplayedReceiptsHoldPurchasingBackUntilConfirmedOrSkipped) {
    StartReady();
    // Replays arrive with no purchase waiting for them, as for purchases left unconfirmed by an
    // earlier run.
    store->ReplayPurchase("coins_small", "receipt-from-last-run");
    store->ReplayPurchase("coins_large", "another-from-last-run");
    store->Deliver();
    EXPECT_FALSE(manager->Ready());
    EXPECT_EQ(manager->ReplayedCount(), 2);

    // The same receipt again adds nothing.
    store->ReplayPurchase("coins_small", "receipt-from-last-run");
    store->Deliver();
    EXPECT_EQ(manager->ReplayedCount(), 2);

    Purchase replayed;
    // Only the manager knows the receipts; a waiting purchase of a replayed product is a new one.
    manager->PurchaseProduct("coins_small", replayed.Operation());
    store->Deliver();
    ASSERT_NE(replayed.receipt, nullptr);
    manager->ConfirmPurchase(replayed.receipt);
    // The confirmed receipt belongs to the new purchase, so the two replayed ones remain although
    // one has the same product id.
    EXPECT_EQ(manager->ReplayedCount(), 2);
    EXPECT_FALSE(manager->Ready());
}

TEST_F(IapTest, AReceiptSeenTwiceIsRefused) {
    StartReady();
    // Two scripted answers with one receipt text: the first purchase uses it up and the second is
    // refused, although the store reported both as paid.
    store->AnswerPurchase("coins_small", {std::string("same-receipt"), {}});
    store->AnswerPurchase("coins_small", {std::string("same-receipt"), {}});
    Purchase first, second;
    manager->PurchaseProduct("coins_small", first.Operation());
    store->Deliver();
    manager->PurchaseProduct("coins_small", second.Operation());
    store->Deliver();
    EXPECT_EQ(first.calls, std::vector<std::string>{"complete: same-receipt"});
    EXPECT_EQ(second.calls, std::vector<std::string>{"failed: DuplicateTransaction"});

    // The check covers replays too: a receipt already completed in this run is not counted, so
    // purchasing is not held back.
    store->ReplayPurchase("coins_small", "same-receipt");
    store->Deliver();
    EXPECT_EQ(manager->ReplayedCount(), 0);
    EXPECT_TRUE(manager->Ready());
}

TEST_F(IapTest, MisuseAndUnknownProducts) {
    FirstScene("Store");
    manager->Populate();
    Purchase early;
    // The store has not answered the initialisation yet, so the purchase fails at once through its
    // operation, with no delivery needed.
    manager->PurchaseProduct("coins_small", early.Operation());
    EXPECT_EQ(early.calls, std::vector<std::string>{"failed: PurchasingUnavailable"});
    store->Deliver();

    EXPECT_EQ(manager->GetProductCost("coins_large"), "€4.99");
    EXPECT_TRUE(manager->IsProductAvailable("coins_small"));
    EXPECT_FALSE(manager->IsProductAvailable("starter_offer"));
    EXPECT_FALSE(manager->IsProductAvailable("not_sold"));
    EXPECT_EQ(manager->GetProductCost("not_sold"), "");
    // Asking for an unknown product gives an empty cost and does not add an entry; the three
    // products from Populate remain.
    EXPECT_EQ(manager->ProductCollection().size(), 3u);

    try {
        // Without an operation there is nowhere to report a failure, so the manager raises.
        // ADD_FAILURE runs only if it does not.
        manager->PurchaseProduct("coins_small", nullptr);
        ADD_FAILURE();
    } catch (const sys::ArgumentException& e) {
        EXPECT_EQ(e.BareMessage(), "An operation must be supplied when purchaing products");
    }
    Purchase waiting, again, unknown;
    manager->PurchaseProduct("coins_small", waiting.Operation());
    try {
        // The first purchase of this product is still unanswered, so a second one raises instead
        // of replacing the waiting operation.
        manager->PurchaseProduct("coins_small", again.Operation());
        ADD_FAILURE();
    } catch (const sys::ArgumentException& e) {
        EXPECT_EQ(e.BareMessage(), "Product: coins_small: is already being purchased");
    }
    // An unknown id is reported through the operation, unlike the two misuses above, and without
    // waiting for the store.
    manager->PurchaseProduct("not_sold", unknown.Operation());
    EXPECT_EQ(unknown.calls, std::vector<std::string>{"failed: ProductUnavailable"});
    store->Deliver();
    // The refused attempt did not disturb the waiting purchase, which gets its one answer, while
    // the refused operation is not called.
    EXPECT_EQ(waiting.calls.size(), 1u);
    EXPECT_TRUE(again.calls.empty());
}

TEST_F(IapTest, FailuresWithoutAWaitingPurchaseMakePurchasingUnavailable) {
    // Set before the scene starts, so that the initialisation begun by Populate meets the failure
    // when it is delivered.
    store->FailInitialisation(engine::purchasing::InitializationFailureReason::AppNotKnown);
    FirstScene("Store");
    manager->Populate();
    EXPECT_FALSE(manager->Unavailable());
    store->Deliver();
    EXPECT_TRUE(manager->Unavailable());
    EXPECT_FALSE(manager->Ready());
    // Activated records that the catalogue was handed over, so it stays true after the store has
    // failed.
    EXPECT_TRUE(manager->Activated());
}

TEST_F(IapTest, AnAmazonBuildUsesTheAmazonStore) {
    // The path lies under the content setting made in SetUp. The file has to exist before the
    // scene starts, since the store is chosen from it on the way to readiness.
    const auto file = folder.path() / "content" / "Resources" / "Configuration" / "AppConfig.json";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << R"({"CurrentPlatform": "Amazon"})";
    StartReady();
    EXPECT_EQ(manager->Store(), engine::purchasing::AppStore::AmazonAppStore);
    EXPECT_EQ(store->Store(), engine::purchasing::AppStore::AmazonAppStore);
}

TEST_F(IapTest, WithoutABuildPlatformGooglePlayIsUsed) {
    StartReady();
    EXPECT_EQ(store->Store(), engine::purchasing::AppStore::GooglePlay);
}

TEST_F(IapTest, ReceiptsNeverReachTheLog) {
    // Opened before the scene, so messages from start-up are searched as well.
    engine::ScopedLogCapture capture;
    StartReady();
    store->AnswerPurchase("coins_small", {std::string("SECRET-RECEIPT-1"), {}});
    store->AnswerPurchase("coins_small", {std::string("SECRET-RECEIPT-1"), {}});
    // The first pass completes and the second is refused as a duplicate, which is the path that
    // logs a warning.
    for (int i = 0; i < 2; ++i) {
        Purchase purchase;
        manager->PurchaseProduct("coins_small", purchase.Operation());
        store->Deliver();
    }
    IapManager::AppleListener apple(manager);
    auto product = manager->GetProduct("coins_large");
    // The closing brace is missing, so parsing fails while the secret text is in hand; a message
    // quoting the input would reveal it.
    product->receipt = R"({"store": "x", "transactionId": "t", "payload": "SECRET-RECEIPT-2")";  // cut short
    std::string payload;
    EXPECT_FALSE(apple.GetPayload(product, payload));
    EXPECT_GE(capture.Count(engine::LogType::Warning), 2u);  // the refusal and the unreadable receipt
    // Searching for the shared beginning finds either receipt, whichever path logged it.
    for (const auto& entry : capture.Entries())
        EXPECT_EQ(entry.text.find("SECRET-RECEIPT"), std::string::npos) << entry.text;
}

TEST_F(IapTest, AppleReceiptsCarryTheirPayloadInJson) {
    StartReady();
    IapManager::AppleListener apple(manager);
    auto product = manager->GetProduct("coins_large");
    struct Case {
        const char* receipt;
        bool read;
        std::string payload;
    };
    // A well-formed receipt with an empty payload counts as unread, the same as text that is not
    // JSON.
    const Case cases[] = {
        {R"({"store": "AppleAppStore", "transactionId": "1000", "payload": "MIIT"})", true, "MIIT"},
        {R"({"store": "AppleAppStore", "transactionId": "1000", "payload": ""})", false, ""},
        {"not json", false, ""},
    };
    for (const Case& c : cases) {
        product->receipt = c.receipt;
        std::string payload;
        EXPECT_EQ(apple.GetPayload(product, payload), c.read) << c.receipt;
        // The payload is compared only after a successful read; what a failed read leaves in it is
        // not fixed by this test.
        if (c.read) {
            EXPECT_EQ(payload, c.payload);
        }
    }
}

}  // namespace
}  // namespace iap_test
