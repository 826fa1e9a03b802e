// Weak references to scene objects and components: a reference reads as none from the moment
// its target is destroyed, although the memory is only released at the end of the frame.
#pragma once
#include <memory>

namespace rt {

struct LifeToken {
    bool alive = true;
};

// Everything that can be referred to weakly (objects and components) owns one token.
class Referable {
public:
    Referable() : life_(std::make_shared<LifeToken>()) {}
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;
    virtual ~Referable() { life_->alive = false; }
    // Read from the object itself (the token is for references that may outlive it), so that
    // passes over many objects do not chase a pointer each.
    bool isAlive() const { return alive_; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

protected:
    void markDead() {
        alive_ = false;
        life_->alive = false;
    }

private:
    std::shared_ptr<LifeToken> life_;
    bool alive_ = true;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* p) { reset(p); }  // NOLINT: a raw pointer converts like in game code
    template <class U>
    Ref(const Ref<U>& o) : ptr_(o.raw()), token_(o.token()) {}  // NOLINT

    void reset(T* p = nullptr) {
        ptr_ = p;
        if (p) token_ = p->lifeToken();
        else token_.reset();
    }
    T* get() const { return (ptr_ && token_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT
    // The pointer as set, even when the target died (for remapping copies only).
    T* raw() const { return ptr_; }
    const std::shared_ptr<LifeToken>& token() const { return token_; }
    template <class U>
    bool operator==(const Ref<U>& o) const { return get() == o.get(); }
    // Both pointer forms: with only the const one, `ref == ptr` is ambiguous against the
    // built-in comparison reached through operator T*.
    bool operator==(T* p) const { return get() == p; }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace rt
