// Store receipts as the store hands them over: the JSON receipt ({"store", "transactionId",
// "payload"}) read with type names on, as the listener reads it for its payload. A receipt read
// writes a text that reads back to the same receipt; the listener takes the payload of exactly the
// receipts that read, and refuses an empty one.
#include <string>

#include "engine/lang/json.hpp"
#include "engine/platform/purchasing.hpp"
#include "framework/platform/iap/IapManager.hpp"
#include "fuzz/fuzz_support.hpp"

namespace {

using Receipt = Quorvale::Iap::IapManager::AppleListener::Receipt;
constexpr sys::json::Options kTyped{.typeHandling = true};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::Surroundings surroundings;
    const std::string text(fuzz::Text(data, size));

    bool read = false;
    Receipt receipt;
    fuzz::Expect([&] {
        receipt = sys::json::FromText<Receipt>(text, kTyped);
        read = true;
    });
    if (read) {
        const std::string written = fuzz::MustWrite("a receipt", [&] { return sys::json::ToText(receipt, kTyped); });
        Receipt again;
        fuzz::Expect([&] { again = sys::json::FromText<Receipt>(written, kTyped); });
        if (again.store != receipt.store || again.transactionId != receipt.transactionId ||
            again.payload != receipt.payload ||
            fuzz::MustWrite("a receipt", [&] { return sys::json::ToText(again, kTyped); }) != written) {
            fuzz::Fail("a receipt read does not read back from its own text: " + written);
        }
    }

    auto product = std::make_shared<engine::purchasing::Product>();
    product->definition.id = "gems_small";
    product->receipt = text;
    Quorvale::Iap::IapManager::AppleListener listener(nullptr);
    std::string payload;
    bool taken = false;
    fuzz::Expect([&] { taken = listener.GetPayload(product, payload); });
    if (taken != (read && !receipt.payload.empty())) fuzz::Fail("the listener's answer differs from the read");
    if (taken && payload != receipt.payload) fuzz::Fail("the listener took another payload");
    return 0;
}
