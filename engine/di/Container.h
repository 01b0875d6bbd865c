#pragma once
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace nk {

class GameObject;

// A service with a start-up step, run after every instance exists, in binding order.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

std::string DemangledTypeName(const std::type_index& type);

// The project's dependency-injection container: eager single instances in binding order,
// constructor services resolved from the container, one instance under several types.
class Container {
public:
    template <typename T>
    class BindingBuilder {
    public:
        BindingBuilder(Container& c, size_t index) : _container(c), _index(index) {}
        // Also resolves the same instance as I.
        template <typename I>
        BindingBuilder& As() {
            static_assert(std::is_convertible_v<T*, I*>, "binding type must convert to the interface");
            _container.AddKey(std::type_index(typeid(I)), _index, [](const std::shared_ptr<void>& p) {
                std::shared_ptr<I> i = std::static_pointer_cast<T>(p);
                return std::shared_ptr<void>(i, static_cast<void*>(i.get()));
            });
            return *this;
        }
        // Runs the instance's Initialize after all instances exist (T must be an IInitializable).
        BindingBuilder& WithInitialize() {
            static_assert(std::is_convertible_v<T*, IInitializable*>, "initialisation hook needs IInitializable");
            _container._bindings[_index].initialize = [](const std::shared_ptr<void>& p) {
                std::static_pointer_cast<T>(p)->Initialize();
            };
            return *this;
        }
        // A later injection, after every instance exists and before the initialisation hooks.
        BindingBuilder& WithLateInject(std::function<void(T&, Container&)> inject) {
            _container._bindings[_index].lateInject = [inject](const std::shared_ptr<void>& p, Container& c) {
                inject(*std::static_pointer_cast<T>(p), c);
            };
            return *this;
        }

    private:
        Container& _container;
        size_t _index;
    };

    Container() = default;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    ~Container();

    // Binds T (as itself) to a single instance made by the factory when the container starts.
    template <typename T>
    BindingBuilder<T> Bind(std::function<std::shared_ptr<T>(Container&)> factory) {
        Binding binding;
        binding.name = DemangledTypeName(typeid(T));
        binding.factory = [factory](Container& c) { return std::static_pointer_cast<void>(factory(c)); };
        return Register<T>(std::move(binding));
    }
    // Binds T to an instance made outside the container.
    template <typename T>
    BindingBuilder<T> BindInstance(std::shared_ptr<T> instance) {
        Binding binding;
        binding.name = DemangledTypeName(typeid(T));
        binding.instance = std::static_pointer_cast<void>(instance);
        return Register<T>(std::move(binding));
    }

    // Creates every instance in binding order, then the late injections, then the hooks.
    void Start();
    bool Started() const { return _started; }

    template <typename T>
    std::shared_ptr<T> Resolve() {
        auto p = ResolveKey(std::type_index(typeid(T)), true);
        return std::static_pointer_cast<T>(p);
    }
    template <typename T>
    std::shared_ptr<T> TryResolve() {
        auto p = ResolveKey(std::type_index(typeid(T)), false);
        return std::static_pointer_cast<T>(p);
    }
    template <typename T>
    bool Has() const {
        return _keys.count(std::type_index(typeid(T))) > 0;
    }
    // Gives every Injectable component of the tree its services (once).
    void InjectGameObject(GameObject& root);

    // The binding names in creation order, for tests of the wiring.
    const std::vector<std::string>& CreationOrder() const { return _creationOrder; }

private:
    using Caster = std::function<std::shared_ptr<void>(const std::shared_ptr<void>&)>;
    struct Binding {
        std::string name;
        std::function<std::shared_ptr<void>(Container&)> factory;
        std::shared_ptr<void> instance;
        std::function<void(const std::shared_ptr<void>&)> initialize;
        std::function<void(const std::shared_ptr<void>&, Container&)> lateInject;
        bool creating = false;
    };
    struct Key {
        size_t index;
        Caster cast;
    };

    template <typename T>
    BindingBuilder<T> Register(Binding binding) {
        _bindings.push_back(std::move(binding));
        size_t index = _bindings.size() - 1;
        AddKey(std::type_index(typeid(T)), index, [](const std::shared_ptr<void>& p) { return p; });
        return BindingBuilder<T>(*this, index);
    }
    void AddKey(std::type_index type, size_t index, Caster cast);
    std::shared_ptr<void> ResolveKey(std::type_index type, bool required);
    std::shared_ptr<void>& Instance(size_t index);

    std::vector<Binding> _bindings;
    std::map<std::type_index, Key> _keys;
    std::vector<size_t> _creating;
    std::vector<std::string> _creationOrder;
    bool _started = false;
};

}  // namespace nk
