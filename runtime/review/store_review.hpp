// The store's in-app review: first ask for review information, then launch the review flow
// with it. Both are asynchronous requests that a routine waits on, each answered in a later
// frame with a result or an error. The store behind them is a backend; the built-in one stands
// for a program that runs on no store and answers every request "unavailable" one frame later.
// Every request and answer is written to the log.
//
//   rt::ReviewRequest info = rt::StoreReview::of(engine).requestReviewInfo();
//   co_await rt::waitUntil([info] { return info.isDone(); });
//   if (info.ok()) { rt::ReviewRequest flow = review.launchReviewFlow(*info.info()); ... }
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/engine.hpp"

namespace rt {

// What the store hands out for one review flow.
struct ReviewInfo {
    std::string token;
};

// The answer a backend gives to one request.
struct ReviewAnswer {
    // Empty: success.
    std::string error;
    // The information, for a request of it that succeeded.
    std::optional<ReviewInfo> info;
};

// A request that is answered later. Copies share it; a default one is never done.
class ReviewRequest {
public:
    bool isDone() const { return state_ && state_->done; }
    bool ok() const { return isDone() && state_->answer.error.empty(); }
    // The error of a failed request; empty while running or after a success.
    std::string error() const { return isDone() ? state_->answer.error : std::string(); }
    std::optional<ReviewInfo> info() const { return ok() ? state_->answer.info : std::nullopt; }

private:
    friend class StoreReview;
    struct State {
        bool launch = false;
        ReviewInfo launchWith;
        std::int64_t askedAt = 0;
        bool done = false;
        ReviewAnswer answer;
    };
    std::shared_ptr<State> state_;
};

// The store's side. Called at the end of a frame after the one that asked.
class ReviewBackend {
public:
    virtual ~ReviewBackend() = default;
    virtual ReviewAnswer requestReviewInfo() = 0;
    virtual ReviewAnswer launchReviewFlow(const ReviewInfo& info) = 0;
};

class StoreReview : public EngineSystem {
public:
    // The engine's one, added at first use with the built-in backend.
    static StoreReview& of(Engine& engine);

    explicit StoreReview(Engine& engine);
    ~StoreReview() override;

    // Replaces the store behind the requests (none: the built-in one). Requests already made
    // are answered by the new one.
    void setBackend(std::unique_ptr<ReviewBackend> backend);

    ReviewRequest requestReviewInfo();
    ReviewRequest launchReviewFlow(const ReviewInfo& info);
    // Requests not answered yet.
    int pending() const { return static_cast<int>(pending_.size()); }

    void endOfFrame(Engine& engine) override;

private:
    ReviewRequest ask(bool launch, ReviewInfo info);
    Engine& engine_;
    std::unique_ptr<ReviewBackend> backend_;
    std::vector<std::shared_ptr<ReviewRequest::State>> pending_;
};

}  // namespace rt
