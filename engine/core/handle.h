// Weak handles to objects and components: they read as none once their target went away,
// so a reference kept across frames (a singleton, a target object) can never dangle.
#pragma once

#include <memory>
#include <type_traits>

namespace engine {

// Base of everything a Handle can point at. The token dies with the target.
class Trackable {
public:
    Trackable() : token(std::make_shared<char>(0)) {}
    virtual ~Trackable() = default;
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;

    // False from the moment the target is going away (its hooks still run, handles read none).
    bool IsAlive() const { return token != nullptr; }

protected:
    void Expire() { token.reset(); }

private:
    template <class T>
    friend class Handle;
    std::shared_ptr<char> token;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : ptr(target) {
        if (target) token = static_cast<const Trackable*>(target)->token;
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : ptr(other.Get()) {
        if (ptr) token = static_cast<const Trackable*>(ptr)->token;
    }

    T* Get() const { return token.expired() ? nullptr : ptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Handle(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    T* ptr = nullptr;
    std::weak_ptr<char> token;
};

}  // namespace engine
