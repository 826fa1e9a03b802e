// Registration of a component class: its fields and its operations callable by name.
//
//   class Mover : public rt::Component {
//   public:
//       float speed = 2;
//       void Stop();
//       static void describe(rt::ComponentClass<Mover>& c) {
//           c.field("speed", &Mover::speed);
//           c.op("Stop", &Mover::Stop);
//       }
//   };
//   RT_REGISTER_COMPONENT(Mover);          // in the .cpp
//
// A derived class lists its base's fields with c.inherit<Base>().
#pragma once
#include <charconv>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "runtime/reflect/field_traits.hpp"

namespace rt {

namespace detail {

bool parseArg(const std::string& text, int& out);
bool parseArg(const std::string& text, float& out);
bool parseArg(const std::string& text, double& out);
bool parseArg(const std::string& text, bool& out);
bool parseArg(const std::string& text, std::string& out);
std::string resultText(int v);
std::string resultText(float v);
std::string resultText(double v);
std::string resultText(bool v);
std::string resultText(const std::string& v);

template <class R, class Obj, class Fn, class... Args, std::size_t... I>
OpResult invokeWith(Obj& obj, Fn fn, const std::vector<std::string>& args, std::index_sequence<I...>) {
    std::tuple<std::decay_t<Args>...> values;
    bool ok = true;
    std::string bad;
    ((ok = ok && (parseArg(args[I], std::get<I>(values)) || (bad = args[I], false))), ...);
    if (!ok) return {false, "cannot read argument \"" + bad + "\"", {}};
    if constexpr (std::is_void_v<R>) {
        (obj.*fn)(std::get<I>(values)...);
        return {};
    } else {
        return {true, {}, resultText((obj.*fn)(std::get<I>(values)...))};
    }
}

}  // namespace detail

template <class T>
class ComponentClass : public Fields<T> {
public:
    explicit ComponentClass(ClassInfo& info) : Fields<T>(info), info_(info) {}

    // Components are addressed through their Component base (which may sit at an offset when
    // the class also implements interfaces).
    template <class M, class U>
    ComponentClass& field(std::string name, M U::*member) {
        static_assert(std::is_base_of_v<U, T>, "the member must belong to the class or a base");
        info_.fields.push_back(makeField<M>(std::move(name), [member](void* obj) -> void* {
            return &(static_cast<T*>(static_cast<Component*>(obj))->*member);
        }));
        return *this;
    }

    template <class Base>
    ComponentClass& inherit() {
        static_assert(std::is_base_of_v<Base, T>);
        // Base::describe expects a builder of its own class; the member pointers of the base
        // work on the derived class unchanged.
        ComponentClass<Base> base(info_);
        Base::describe(base);
        return *this;
    }

    template <class R, class U, class... Args>
    ComponentClass& op(std::string name, R (U::*fn)(Args...)) {
        return addOp<R, U, decltype(fn), Args...>(std::move(name), fn);
    }
    // Const operations (queries) are callable by name too.
    template <class R, class U, class... Args>
    ComponentClass& op(std::string name, R (U::*fn)(Args...) const) {
        return addOp<R, U, decltype(fn), Args...>(std::move(name), fn);
    }

private:
    template <class R, class U, class Fn, class... Args>
    ComponentClass& addOp(std::string name, Fn fn) {
        static_assert(std::is_base_of_v<U, T>);
        OpInfo o;
        o.name = std::move(name);
        o.arity = static_cast<int>(sizeof...(Args));
        o.call = [fn, n = o.name](Component& c, const std::vector<std::string>& args) -> OpResult {
            if (args.size() != sizeof...(Args))
                return {false, n + " takes " + std::to_string(sizeof...(Args)) + " argument(s), got " +
                                   std::to_string(args.size()), {}};
            auto& obj = static_cast<U&>(static_cast<T&>(c));
            return detail::invokeWith<R, U, Fn, Args...>(obj, fn, args, std::index_sequence_for<Args...>{});
        };
        // A later registration of the same name (a derived class) wins.
        for (auto& existing : info_.ops)
            if (existing.name == o.name) {
                existing = std::move(o);
                return *this;
            }
        info_.ops.push_back(std::move(o));
        return *this;
    }

    ClassInfo& info_;
};

template <class T>
bool registerComponent(const char* name, bool script = false) {
    auto info = std::make_unique<ClassInfo>();
    info->name = name;
    info->script = script;
    info->type = typeid(T);
    if constexpr (!std::is_abstract_v<T>) info->create = [] { return std::make_unique<T>(); };
    info->isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    ComponentClass<T> builder(*info);
    T::describe(builder);
    Registry::global().add(std::move(info));
    return true;
}

template <class I>
bool registerInterface(const char* name) {
    Registry::global().addInterface(name, [](const Component* c) { return dynamic_cast<const I*>(c) != nullptr; });
    return true;
}

}  // namespace rt

#define RT_CONCAT_INNER(a, b) a##b
#define RT_CONCAT(a, b) RT_CONCAT_INNER(a, b)
#define RT_REGISTER_COMPONENT(T) \
    [[maybe_unused]] static const bool RT_CONCAT(rtRegistered_, __LINE__) = ::rt::registerComponent<T>(#T, true)
#define RT_REGISTER_INTERFACE(T) \
    [[maybe_unused]] static const bool RT_CONCAT(rtRegisteredInterface_, __LINE__) = ::rt::registerInterface<T>(#T)
