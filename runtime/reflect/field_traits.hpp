// How each kind of field value is loaded, dumped and copied. Plain values are assigned;
// references into a copied hierarchy are pointed at the copies; lists go element by element.
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/core/handle.hpp"
#include "runtime/input/keys.hpp"
#include "runtime/core/class_info.hpp"
#include "runtime/reflect/data.hpp"

namespace rt {

class Asset;
std::shared_ptr<Asset> loadAssetForField(const std::string& path, std::type_index type, LoadContext& ctx);
const std::string& assetPathOf(const Asset& a);

// The primary template has no body, so a field whose type matches none of the specialisations
// below stops the build when makeField is instantiated for it. Enable exists for specialisations
// chosen through enable_if, such as the one for enumerations.
template <class T, class Enable = void>
struct FieldTraits;

// Values the data module reads and writes directly.
template <class T>
concept DataValue = requires(const Json& j, T& v, LoadContext& c, Json& out) {
    // read takes its target by non-const reference, so a type that merely converts does not
    // qualify: a short cannot bind to int&.
    data::read(j, v, c);
    data::write(out, v);
} && !std::is_enum_v<T>;

template <DataValue T>
struct FieldTraits<T> {
    static void load(T& v, const Json& j, LoadContext& c) { data::read(j, v, c); }
    static void dump(const T& v, Json& j) { data::write(j, v); }
    static void copy(T& d, const T& s, const CopyMap&) { d = s; }
};

// Enumerations may list their names with RT_ENUM_NAMES; data may then use the names.
template <class E>
struct EnumNames {
    // Without a name list the enumeration code passes a null pointer and a count of 0, which
    // leaves integers as the only form.
    static constexpr const char* const* names = nullptr;
    static constexpr std::size_t count = 0;
};
// Use it at global scope, before anything instantiates EnumNames<E> or the field traits of E; a
// later specialisation is ill-formed. The count follows from the arguments: three names give 3.
#define RT_ENUM_NAMES(E, ...)                                             \
    template <>                                                           \
    struct rt::EnumNames<E> {                                             \
        static constexpr const char* list[] = {__VA_ARGS__};              \
        static constexpr const char* const* names = list;                 \
        static constexpr std::size_t count = sizeof(list) / sizeof(*list); \
    }

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void load(E& v, const Json& j, LoadContext& c) {
        // Starting from the current value means that v keeps it when readEnum leaves i alone after
        // an error.
        int i = static_cast<int>(v);
        data::readEnum(j, i, EnumNames<E>::names, EnumNames<E>::count, c);
        v = static_cast<E>(i);
    }
    static void dump(const E& v, Json& j) {
        data::writeEnum(j, static_cast<int>(v), EnumNames<E>::names, EnumNames<E>::count);
    }
    static void copy(E& d, const E& s, const CopyMap&) { d = s; }
};

// A full specialisation is chosen ahead of the partial ones, so keys go by name even where another
// form would fit.
template <>
struct FieldTraits<Key> {
    static void load(Key& v, const Json& j, LoadContext& c) {
        std::string name;
        data::read(j, name, c);
        // A failed read has already recorded its error and left the name empty, so no second
        // message is added. An empty name in the data also ends here, and the key keeps its value.
        if (name.empty()) return;
        if (auto k = keyFromName(name)) v = *k;
        else c.error("unknown key name \"" + name + "\"");
    }
    // The explicit std::string matters: a bare const char* would convert to bool and pick that
    // overload of write.
    static void dump(const Key& v, Json& j) { data::write(j, std::string(keyName(v))); }
    static void copy(Key& d, const Key& s, const CopyMap&) { d = s; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static void load(std::vector<T>& v, const Json& j, LoadContext& c) {
        // Null empties the list, while data of any other wrong kind leaves the old elements in
        // place.
        if (data::isNull(j)) { v.clear(); return; }
        if (!data::isArray(j)) { c.error("expected a list, got " + data::kindName(j)); return; }
        v.clear();
        // The list gets its final size before any element is loaded, because reference elements
        // hand out their own address for a later fix-up. Growing it one by one could move them and
        // leave those addresses dangling. Clearing first makes each element start from its
        // default, not from an old value.
        v.resize(data::size(j));
        for (std::size_t i = 0; i < v.size(); ++i) {
            FieldScope scope(c, "[" + std::to_string(i) + "]");
            // std::vector<bool> yields a proxy instead of a bool&, so the value passes through a
            // local.
            if constexpr (std::is_same_v<T, bool>) {
                bool b = false;
                FieldTraits<bool>::load(b, data::at(j, i), c);
                v[i] = b;
            } else {
                FieldTraits<T>::load(v[i], data::at(j, i), c);
            }
        }
    }
    static void dump(const std::vector<T>& v, Json& j) {
        data::makeArray(j);
        for (const auto& e : v) {
            // The reference from append is filled at once, before the next append can move the
            // array's elements.
            if constexpr (std::is_same_v<T, bool>) FieldTraits<bool>::dump(static_cast<bool>(e), data::append(j));
            else FieldTraits<T>::dump(e, data::append(j));
        }
    }
    // Elements are copied one at a time so that references inside them also go through the map.
    static void copy(std::vector<T>& d, const std::vector<T>& s, const CopyMap& m) {
        d.resize(s.size());
        for (std::size_t i = 0; i < s.size(); ++i) {
            if constexpr (std::is_same_v<T, bool>) d[i] = s[i];
            else FieldTraits<T>::copy(d[i], s[i], m);
        }
    }
};

template <>
struct FieldTraits<Ref<GameObject>> {
    static void load(Ref<GameObject>& v, const Json& j, LoadContext& c) {
        // The callback may run after this function returns, so the Ref must stay at the same
        // address until the deferred fix-ups are done.
        Ref<GameObject>* slot = &v;
        data::readObjectRef(j, c, [slot](GameObject* o) { slot->reset(o); });
    }
    static void dump(const Ref<GameObject>& v, Json& j) { data::writeObjectRef(j, v.get()); }
    static void copy(Ref<GameObject>& d, const Ref<GameObject>& s, const CopyMap& m) {
        // The map is asked only about an existing target; an empty source clears the destination.
        d.reset(s.get() ? m.map(s.get()) : nullptr);
    }
};

// A reference to a component: the object's path, optionally {"object": path, "index": n}.
template <class C>
    requires std::is_base_of_v<Component, C> || std::is_polymorphic_v<C>
struct FieldTraits<Ref<C>> {
    static void load(Ref<C>& v, const Json& j, LoadContext& c) {
        Ref<C>* slot = &v;
        int index = data::componentIndex(j);
        LoadContext* ctx = &c;
        // The location is taken now, as text: when the callback runs, the field scopes have been
        // popped and c.error would name the wrong place. The context itself is kept by pointer and
        // must outlive the callback.
        std::string where = c.where();
        data::readObjectRef(j, c, [slot, index, ctx, where](GameObject* o) {
            if (!o) { slot->reset(); return; }
            auto all = o->getComponents<C>();
            // With two matching components, indices 0 and 1 pass, while 2 or -1 records an error
            // and clears the reference.
            if (index < 0 || static_cast<std::size_t>(index) >= all.size()) {
                ctx->errors.push_back(where + "object '" + o->path() + "' has no such component");
                slot->reset();
                return;
            }
            slot->reset(all[static_cast<std::size_t>(index)]);
        });
    }
    static void dump(const Ref<C>& v, Json& j) {
        if (auto* p = v.get()) {
            // C may be an interface unrelated to Component, so the owning object is reached by a
            // run-time cast.
            auto* comp = dynamic_cast<const Component*>(p);
            data::writeObjectRef(j, comp ? &comp->gameObject() : nullptr);
        } else {
            data::setNull(j);
        }
    }
    static void copy(Ref<C>& d, const Ref<C>& s, const CopyMap& m) {
        C* p = s.get();
        if (!p) { d.reset(); return; }
        // A class derived from Component converts both ways statically, given that the map returns
        // a component of the same type. An interface needs dynamic_cast to cross over to Component
        // and back.
        if constexpr (std::is_base_of_v<Component, C>) {
            d.reset(static_cast<C*>(m.map(static_cast<Component*>(p))));
        } else {
            d.reset(dynamic_cast<C*>(m.map(dynamic_cast<Component*>(p))));
        }
    }
};

// Assets (sprites, clips, animator data...) are shared and referred to by path.
template <class A>
    requires std::is_base_of_v<Asset, A>
struct FieldTraits<std::shared_ptr<A>> {
    static void load(std::shared_ptr<A>& v, const Json& j, LoadContext& c) {
        if (data::isNull(j)) { v.reset(); return; }
        std::string path;
        if (!data::readAssetPath(j, path, c)) return;
        // The cast is unchecked: it relies on loadAssetForField returning an asset of the type
        // passed as typeid(A), or null.
        v = std::static_pointer_cast<A>(loadAssetForField(path, typeid(A), c));
    }
    static void dump(const std::shared_ptr<A>& v, Json& j) {
        if (v) data::write(j, assetPathOf(*v));
        else data::setNull(j);
    }
    static void copy(std::shared_ptr<A>& d, const std::shared_ptr<A>& s, const CopyMap&) { d = s; }
};

// Plain structures that describe their own fields with `static void describe(Fields<S>&)`.
template <class S>
class Fields;

// Component classes are excluded even if their describe would accept this builder; they are held
// by reference, not as nested records.
template <class S>
concept DescribedStruct = requires(Fields<S>& f) { S::describe(f); } && !std::is_base_of_v<Component, S>;

template <class S>
const FieldList& structFields();

template <DescribedStruct S>
struct FieldTraits<S> {
    static void load(S& v, const Json& j, LoadContext& c) { data::loadFields(structFields<S>(), &v, j, c, "a record"); }
    static void dump(const S& v, Json& j) { structFields<S>().dump(&v, j); }
    static void copy(S& d, const S& s, const CopyMap& m) { structFields<S>().copy(&d, &s, m); }
};

// Erases the type T behind void pointers. address turns an object pointer into the pointer to its
// member, and load, dump and copy expect that member pointer, not the object's.
template <class T>
FieldInfo makeField(std::string name, std::function<void*(void*)> address) {
    FieldInfo f;
    f.name = std::move(name);
    f.address = std::move(address);
    f.load = [](void* p, const Json& j, LoadContext& c) { FieldTraits<T>::load(*static_cast<T*>(p), j, c); };
    f.dump = [](const void* p, Json& j) { FieldTraits<T>::dump(*static_cast<const T*>(p), j); };
    f.copy = [](void* d, const void* s, const CopyMap& m) {
        FieldTraits<T>::copy(*static_cast<T*>(d), *static_cast<const T*>(s), m);
    };
    return f;
}

// Builder for the field list of a structure or component class S.
template <class S>
class Fields {
public:
    explicit Fields(FieldList& list) : list_(list) {}
    // U is deduced apart from S because the address of an inherited member has the base class in
    // its type: &Derived::x is an int Base::* when Base declares x.
    template <class M, class U>
    Fields& field(std::string name, M U::*member) {
        static_assert(std::is_base_of_v<U, S>, "the member must belong to the class or a base");
        list_.fields.push_back(makeField<M>(std::move(name), [member](void* obj) -> void* {
            // The pointer must have been made from an S*, as a base part may lie at another
            // address.
            return &(static_cast<S*>(obj)->*member);
        }));
        return *this;
    }

protected:
    FieldList& list_;
};

template <class S>
const FieldList& structFields() {
    // Built once, on first use, and kept for the whole run. A structure may hold a list of itself:
    // describing it only stores the functions, and the nested list is requested when they run.
    static const FieldList list = [] {
        FieldList l;
        Fields<S> f(l);
        S::describe(f);
        return l;
    }();
    return list;
}

}  // namespace rt
