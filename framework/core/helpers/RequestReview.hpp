#pragma once

namespace Quorvale {

// The store's review prompt is not shown from here.
class RequestReview {
public:
    RequestReview() = delete;
    static void ShowReview() {}
};

}  // namespace Quorvale
