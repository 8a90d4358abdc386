#pragma once

namespace PelkBiz {

// The store's review request; nothing on this platform.
class AppStoreReviewRequest {
public:
    static void RequestReview() {}
};

} // namespace PelkBiz
