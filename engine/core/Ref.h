#pragma once
#include <memory>
#include <stdexcept>
#include <string>

namespace nk {

// Identity shared by scene objects and components, so weak references can tell when they are gone.
struct ObjectHandle {
    bool alive = true;
};

class Object {
public:
    Object() : _handle(std::make_shared<ObjectHandle>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { _handle->alive = false; }
    const std::shared_ptr<ObjectHandle>& Handle() const { return _handle; }

private:
    std::shared_ptr<ObjectHandle> _handle;
};

[[noreturn]] void ThrowNullReference(const char* typeName);

// A weak reference to a scene object or component. It reads null once the object has been
// destroyed (at the end of the frame in which Destroy was called).
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _handle(target ? target->Handle() : nullptr), _target(target) {}
    Ref(T& target) : Ref(&target) {}
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return _handle && _handle->alive ? _target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* target = Get();
        if (!target) ThrowNullReference(typeid(T).name());
        return target;
    }
    T& operator*() const { return *operator->(); }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() {
        _handle.reset();
        _target = nullptr;
    }

private:
    std::shared_ptr<ObjectHandle> _handle;
    T* _target = nullptr;
};

}  // namespace nk
