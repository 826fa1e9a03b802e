// The store-review requests: answered a frame after they are asked, with the built-in store's
// "unavailable" or a backend's result, in the order a review routine walks them.
#include <gtest/gtest.h>

#include "runtime/core/engine.hpp"
#include "runtime/review/store_review.hpp"

namespace rt {
namespace {

struct FakeStore : ReviewBackend {
    std::vector<std::string>* calls;
    bool failInfo = false;
    explicit FakeStore(std::vector<std::string>* c) : calls(c) {}
    ReviewAnswer requestReviewInfo() override {
        calls->push_back("info");
        if (failInfo) return {"network down", std::nullopt};
        return {"", ReviewInfo{"ticket-7"}};
    }
    ReviewAnswer launchReviewFlow(const ReviewInfo& info) override {
        calls->push_back("launch " + info.token);
        return {};
    }
};

// Asks in its step of frame 2, as a window's routine would.
struct Asker : Component {
    ReviewRequest* out = nullptr;
    void update() override {
        if (out && engine().time().frameCount() == 2) *out = StoreReview::of(engine()).requestReviewInfo();
    }
};

struct StoreReviewTest : ::testing::Test {
    Engine engine{EngineConfig{.echoLog = false}};
    StoreReview& review = StoreReview::of(engine);
};

TEST_F(StoreReviewTest, WithoutAStoreEveryRequestIsUnavailableOneFrameLater) {
    ReviewRequest never;
    EXPECT_FALSE(never.isDone());
    ReviewRequest r = review.requestReviewInfo();
    EXPECT_FALSE(r.isDone());
    engine.frame();  // the frame it was asked in (asked between frames: answered in the next)
    EXPECT_TRUE(r.isDone());
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error().find("unavailable"), std::string::npos);
    EXPECT_FALSE(r.info().has_value());
    EXPECT_EQ(review.pending(), 0);
    EXPECT_TRUE(engine.log().contains("store review: review information requested"));
    EXPECT_TRUE(engine.log().contains("store review: review information unavailable"));
}

TEST_F(StoreReviewTest, AStoreThatAnswersGivesTheInformationForTheFlow) {
    std::vector<std::string> calls;
    review.setBackend(std::make_unique<FakeStore>(&calls));
    ReviewRequest info = review.requestReviewInfo();
    engine.frame();
    ASSERT_TRUE(info.ok());
    EXPECT_EQ(info.info()->token, "ticket-7");
    ReviewRequest flow = review.launchReviewFlow(*info.info());
    engine.frame();
    EXPECT_TRUE(flow.ok());
    EXPECT_EQ(calls, (std::vector<std::string>{"info", "launch ticket-7"}));
    EXPECT_EQ(flow.error(), "");
}

TEST_F(StoreReviewTest, ARequestMadeDuringAFrameWaitsForTheNextAndErrorsAreKept) {
    std::vector<std::string> calls;
    auto store = std::make_unique<FakeStore>(&calls);
    store->failInfo = true;
    review.setBackend(std::move(store));
    engine.frame();
    // As a component's step would ask: the answer may not come in the same frame.
    ReviewRequest r;
    auto* asker = engine.createObject("Asker")->addComponent<Asker>();
    asker->out = &r;
    engine.frame();  // frame 2 asks
    EXPECT_FALSE(r.isDone());
    engine.frame();
    ASSERT_TRUE(r.isDone());
    EXPECT_EQ(r.error(), "network down");
    EXPECT_FALSE(r.ok());
    // Putting the built-in store back.
    review.setBackend(nullptr);
    ReviewRequest again = review.requestReviewInfo();
    engine.frame();
    EXPECT_NE(again.error().find("unavailable"), std::string::npos);
}

}  // namespace
}  // namespace rt
