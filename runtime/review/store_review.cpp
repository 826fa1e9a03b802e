/*
 * Queues review requests and lets a replaceable backend answer them at the end of a later frame.
 * Each request makes one state shared by the returned handle and the pending list, so the caller
 * sees the answer appear in its own copy. The end-of-frame pass fills in the due states in the
 * order they were asked.
 */
#include "runtime/review/store_review.hpp"

#include <utility>

#include "runtime/log/log.hpp"

namespace rt {

namespace {

// A program on no store: there is nothing to review through.
class NoStore final : public ReviewBackend {
public:
    ReviewAnswer requestReviewInfo() override { return {"unavailable: this build runs on no store", std::nullopt}; }
    ReviewAnswer launchReviewFlow(const ReviewInfo&) override { return {"unavailable: this build runs on no store", std::nullopt}; }
};

}  // namespace

StoreReview& StoreReview::of(Engine& engine) {
    if (auto* s = engine.system<StoreReview>()) return *s;
    // The reference is taken before ownership moves to the engine, because `owned` is empty
    // afterwards.
    auto owned = std::make_unique<StoreReview>(engine);
    StoreReview& ref = *owned;
    engine.addSystem(std::move(owned));
    return ref;
}

StoreReview::StoreReview(Engine& engine) : engine_(engine), backend_(std::make_unique<NoStore>()) {}

StoreReview::~StoreReview() = default;

void StoreReview::setBackend(std::unique_ptr<ReviewBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NoStore>();
}

ReviewRequest StoreReview::ask(bool launch, ReviewInfo info) {
    ReviewRequest r;
    r.state_ = std::make_shared<ReviewRequest::State>();
    r.state_->launch = launch;
    r.state_->launchWith = std::move(info);
    // This number decides when the answer may come: a request made in frame 10 is put back at the
    // end of frame 10 and answered at the end of frame 11.
    r.state_->askedAt = engine_.time().frameCount();
    pending_.push_back(r.state_);
    engine_.log().info(launch ? "store review: review flow launched" : "store review: review information requested");
    return r;
}

ReviewRequest StoreReview::requestReviewInfo() { return ask(false, {}); }

ReviewRequest StoreReview::launchReviewFlow(const ReviewInfo& info) { return ask(true, info); }

void StoreReview::endOfFrame(Engine& engine) {
    if (pending_.empty()) return;
    const std::int64_t frame = engine.time().frameCount();
    // Answers may lead a waiting routine to ask again; those wait for a later frame.
    auto due = std::move(pending_);
    // A moved-from vector has no promised content, so it is emptied before requests that are not
    // yet due are pushed back into it.
    pending_.clear();
    for (auto& s : due) {
        if (s->askedAt >= frame) {
            pending_.push_back(std::move(s));
            continue;
        }
        s->answer = s->launch ? backend_->launchReviewFlow(s->launchWith) : backend_->requestReviewInfo();
        s->done = true;
        const char* what = s->launch ? "review flow" : "review information";
        if (s->answer.error.empty())
            engine_.log().info(std::string("store review: ") + what + (s->launch ? " ended" : " received"));
        else
            engine_.log().info(std::string("store review: ") + what + " " + s->answer.error);
    }
}

}  // namespace rt
