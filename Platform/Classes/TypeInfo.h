#pragma once
// Published properties and methods: a table per class, built once, that the form reader and
// writer, the inspector and the tests walk. A class's table holds its parent's properties first,
// in the parent's order, then its own in declared order; a class that publishes an inherited
// property again (to give it another default or stored test) replaces the entry in its slot.
// Property and method names are unique per table and compared without regard to case.

#include "Platform/Core/Colors.h"
#include "Platform/Core/Persistent.h"
#include "Platform/Core/SysTypes.h"

#include <any>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Platform {

class TComponent;

enum TTypeKind {
  tkInteger,     // any integral type, with its range
  tkEnumeration, // stored as an identifier of its TEnumInfo
  tkSet,         // a bit mask over the identifiers of its TEnumInfo
  tkBoolean,
  tkColor, // an integer stored as a cl... identifier where it has one
  tkString,
  tkFloat,
  tkClass,     // a nested persistent object owned by the instance (Font, a channel)
  tkComponent, // a reference to another component, stored by name
  tkMethod,    // an event, stored as the name of a published method of the root
};

// The declared class of an object-valued property. Whether it is a given class or derives from
// one is asked of the language's own handler matching (a null pointer of the declared class is
// thrown and caught as a pointer to the other), which knows every class's bases without the
// classes having to list them; a property holding no object keeps its declared class.
struct TObjectType {
  void (*ThrowNull)();

  template <class Base> bool DerivesFrom() const {
    try {
      ThrowNull();
    } catch (const Base*) {
      return true;
    } catch (...) {
    }
    return false;
  }
};

template <class C> const TObjectType& ObjectTypeOf() {
  static const TObjectType Type{[] { throw static_cast<const C*>(nullptr); }};
  return Type;
}

// The identifiers of an enumeration in ordinal order. A subrange of a larger enumeration lists
// only its own identifiers and starts at the ordinal of its first one, so that values outside
// it have no identifier and are refused like a misspelt one.
struct TEnumInfo {
  std::vector<std::string> Names;
  Int64 First = 0; // the ordinal of Names[0]

  int IndexOf(const std::string& Name) const; // -1 when absent; ignores case
  // The ordinal of an identifier, or nothing when it is none of these.
  std::optional<Int64> OrdinalOf(const std::string& Name) const;
  // The identifier of an ordinal, or nullptr when it lies outside the range.
  const std::string* NameOf(Int64 Ordinal) const;
};

// A method that a class publishes so that forms can bind events to it by name.
struct TMethodInfo {
  std::string Name;
  std::type_index Event; // the std::function type it can be assigned to
  // The event value (a std::function of type Event in a std::any) calling this method on
  // Instance.
  std::function<std::any(TObject* Instance)> Bind;
};

// The callable an event holds when it was bound to a published method; the writer finds the
// method's name through it.
template <typename Signature> struct TBoundMethod;
template <typename R, typename... Args> struct TBoundMethod<R(Args...)> {
  TObject* Data;
  const TMethodInfo* Method;
  std::function<R(TObject*, Args...)> Call;
  R operator()(Args... A) const { return Call(Data, std::forward<Args>(A)...); }
};

struct TPropInfo {
  std::string Name;
  TTypeKind Kind = tkInteger;
  const TEnumInfo* Enum = nullptr;  // tkEnumeration, tkSet
  Int64 MinValue = 0, MaxValue = 0; // tkInteger, tkColor
  // tkInteger, tkColor: identifiers that stand for some values (cl... colours, charsets).
  using TToIdent = bool (*)(Int64 Value, std::string& Ident);
  using TFromIdent = bool (*)(const std::string& Ident, Int64& Value);
  TToIdent ToIdent = nullptr;
  TFromIdent FromIdent = nullptr;

  std::function<Int64(const TPersistent&)> GetOrd;
  std::function<void(TPersistent&, Int64)> SetOrd;
  std::function<std::string(const TPersistent&)> GetStr;
  std::function<void(TPersistent&, const std::string&)> SetStr;
  std::function<long double(const TPersistent&)> GetFloat;
  std::function<void(TPersistent&, long double)> SetFloat;
  std::function<TPersistent*(const TPersistent&)> GetObject;
  const TObjectType* ObjectType = nullptr; // tkClass
  std::function<TComponent*(const TPersistent&)> GetComponent;
  std::function<void(TPersistent&, TComponent*)> SetComponent; // raises on a wrong class
  std::function<bool(const TComponent*)> Accepts; // tkComponent: of the reference's class
  // tkMethod: the bound published method (nullptr when unassigned or not bound by name), and
  // the setter taking a published method and the object to call it on (nullptr clears).
  std::function<std::pair<TObject*, const TMethodInfo*>(const TPersistent&)> GetMethod;
  std::function<void(TPersistent&, const TMethodInfo*, TObject*)> SetMethod;
  std::optional<std::type_index> EventType;
  // tkMethod: an event value bound to Method of Instance by name that does nothing when called,
  // for a form designer, whose form keeps the names of its handlers but runs none of them.
  std::function<std::any(TObject* Instance, const TMethodInfo* Method)> BindInert;

  std::optional<Int64> Default; // ordinal kinds; without one the value is always stored
  std::function<bool(const TPersistent&)> Stored; // empty: always stored

  bool IsStored(const TPersistent& Instance) const { return !Stored || Stored(Instance); }
};

// The metaclass: name, parent, published properties and methods, and for component classes
// the factory that creates an instance for the form reader.
class TClassInfo {
public:
  using TFactory = std::function<TComponent*(TComponent* Owner)>;

  // Describe fills in the class's own properties, methods and factory (see TClassBuilder).
  TClassInfo(std::string Name, const TClassInfo* Parent,
             const std::function<void(TClassInfo&)>& Describe = {});
  TClassInfo(const TClassInfo&) = delete;
  TClassInfo& operator=(const TClassInfo&) = delete;

  const std::string& Name() const { return FName; }
  const TClassInfo* Parent() const { return FParent; }
  bool InheritsFrom(const TClassInfo& Other) const;

  const std::vector<TPropInfo>& Properties() const { return FProperties; }
  const TPropInfo* FindProperty(const std::string& Name) const;
  const TMethodInfo* FindMethod(const std::string& Name) const; // own and inherited

  // Creates a component (owned by Owner when one is given); nullptr for abstract classes.
  TComponent* Create(TComponent* Owner) const { return FFactory ? FFactory(Owner) : nullptr; }
  bool CanCreate() const { return static_cast<bool>(FFactory); }

  void AddProperty(TPropInfo Info);
  void AddMethod(std::string Name, std::type_index Event,
                 std::function<std::any(TObject*, const TMethodInfo*)> Bind);
  void SetFactory(TFactory Factory) { FFactory = std::move(Factory); }
  // Publishes an inherited property again, in its slot, with another default.
  void Republish(const std::string& Name, std::optional<Int64> Default);

private:
  std::string FName;
  const TClassInfo* FParent;
  std::vector<TPropInfo> FProperties;
  std::deque<TMethodInfo> FMethods; // a deque keeps the addresses that bound events hold
  TFactory FFactory;
};

// The cl... identifiers as an identifier map for TPropInfo.
inline bool ColorValueToIdent(Int64 Value, std::string& Ident) {
  return Value >= INT32_MIN && Value <= INT32_MAX &&
         ColorToIdent(static_cast<TColor>(Value), Ident);
}
inline bool IdentToColorValue(const std::string& Ident, Int64& Value) {
  TColor Color;
  if (!IdentToColor(Ident, Color)) return false;
  Value = Color;
  return true;
}

struct TIntegerRange {
  Int64 Min, Max;
};

// Fills a class's table with typed accessors. Getters and setters are anything std::invoke
// accepts with the instance: member function pointers or lambdas.
template <typename T> class TClassBuilder {
public:
  explicit TClassBuilder(TClassInfo& Info) : FInfo(Info) {}

  template <typename G, typename S,
            typename V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>>
  TClassBuilder& Integer(const std::string& Name, G Get, S Set, std::optional<Int64> Default = {},
                         std::function<bool(const T&)> Stored = {}) {
    return Integer(Name, {std::numeric_limits<V>::min(), std::numeric_limits<V>::max()}, Get, Set,
                   Default, Stored);
  }
  // An integer that holds only the values of Range (the reader refuses the others).
  template <typename G, typename S>
  TClassBuilder& Integer(const std::string& Name, TIntegerRange Range, G Get, S Set,
                         std::optional<Int64> Default = {},
                         std::function<bool(const T&)> Stored = {}) {
    TPropInfo P = Ordinal(Name, tkInteger, Get, Set, Default, Stored);
    P.MinValue = Range.Min;
    P.MaxValue = Range.Max;
    return Add(std::move(P));
  }
  // An integer stored as an identifier where the map has one for its value.
  template <typename G, typename S,
            typename V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>>
  TClassBuilder& IdentInteger(const std::string& Name, TPropInfo::TToIdent ToIdent,
                              TPropInfo::TFromIdent FromIdent, G Get, S Set,
                              std::optional<Int64> Default = {},
                              std::function<bool(const T&)> Stored = {}) {
    TPropInfo P = Ordinal(Name, tkInteger, Get, Set, Default, Stored);
    P.MinValue = std::numeric_limits<V>::min();
    P.MaxValue = std::numeric_limits<V>::max();
    P.ToIdent = ToIdent;
    P.FromIdent = FromIdent;
    return Add(std::move(P));
  }
  template <typename G, typename S>
  TClassBuilder& Color(const std::string& Name, G Get, S Set, std::optional<Int64> Default = {},
                       std::function<bool(const T&)> Stored = {}) {
    TPropInfo P = Ordinal(Name, tkColor, Get, Set, Default, Stored);
    P.MinValue = std::numeric_limits<std::int32_t>::min();
    P.MaxValue = std::numeric_limits<std::int32_t>::max();
    P.ToIdent = ColorValueToIdent;
    P.FromIdent = IdentToColorValue;
    return Add(std::move(P));
  }
  template <typename G, typename S>
  TClassBuilder& Boolean(const std::string& Name, G Get, S Set, std::optional<bool> Default = {},
                         std::function<bool(const T&)> Stored = {}) {
    std::optional<Int64> D;
    if (Default) D = *Default ? 1 : 0;
    return Add(Ordinal(Name, tkBoolean, Get, Set, D, Stored));
  }
  template <typename G, typename S>
  TClassBuilder& Enumeration(const std::string& Name, const TEnumInfo& Enum, G Get, S Set,
                             std::optional<Int64> Default = {},
                             std::function<bool(const T&)> Stored = {}) {
    TPropInfo P = Ordinal(Name, tkEnumeration, Get, Set, Default, Stored);
    P.Enum = &Enum;
    P.MinValue = Enum.First;
    P.MaxValue = Enum.First + static_cast<Int64>(Enum.Names.size()) - 1;
    return Add(std::move(P));
  }
  // A set as a bit mask: bit i stands for Enum.Names[i].
  template <typename G, typename S>
  TClassBuilder& Set(const std::string& Name, const TEnumInfo& Enum, G Get, S Set,
                     std::optional<Int64> Default = {}, std::function<bool(const T&)> Stored = {}) {
    TPropInfo P = Ordinal(Name, tkSet, Get, Set, Default, Stored);
    P.Enum = &Enum;
    return Add(std::move(P));
  }
  template <typename G, typename S>
  TClassBuilder& String(const std::string& Name, G Get, S Set,
                        std::function<bool(const T&)> Stored = {}) {
    TPropInfo P = Base(Name, tkString, Stored);
    P.GetStr = [Get](const TPersistent& I) { return std::string(std::invoke(Get, Self(I))); };
    P.SetStr = [Set](TPersistent& I, const std::string& V) { std::invoke(Set, Self(I), V); };
    return Add(std::move(P));
  }
  template <typename G, typename S>
  TClassBuilder& Float(const std::string& Name, G Get, S Set,
                       std::function<bool(const T&)> Stored = {}) {
    TPropInfo P = Base(Name, tkFloat, Stored);
    P.GetFloat = [Get](const TPersistent& I) {
      return static_cast<long double>(std::invoke(Get, Self(I)));
    };
    P.SetFloat = [Set](TPersistent& I, long double V) {
      using V_t = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
      std::invoke(Set, Self(I), static_cast<V_t>(V));
    };
    return Add(std::move(P));
  }
  // A nested persistent object that the instance owns; its own properties are stored under
  // this property's name ("Font.Name"). The getter's pointer type is the declared class.
  template <typename G>
  TClassBuilder& Object(const std::string& Name, G Get, std::function<bool(const T&)> Stored = {}) {
    using C = std::remove_pointer_t<std::invoke_result_t<G, T&>>;
    static_assert(std::is_base_of_v<TPersistent, C>, "an object property holds a TPersistent");
    TPropInfo P = Base(Name, tkClass, Stored);
    P.ObjectType = &ObjectTypeOf<C>();
    P.GetObject = [Get](const TPersistent& I) -> TPersistent* {
      return std::invoke(Get, const_cast<T&>(Self(I)));
    };
    return Add(std::move(P));
  }
  // A reference to a component of class C (or a subclass).
  template <typename C, typename G, typename S>
  TClassBuilder& Component(const std::string& Name, G Get, S Set,
                           std::function<bool(const T&)> Stored = {}) {
    TPropInfo P = Base(Name, tkComponent, Stored);
    P.GetComponent = [Get](const TPersistent& I) -> TComponent* {
      return std::invoke(Get, Self(I));
    };
    P.SetComponent = [Set](TPersistent& I, TComponent* Value) {
      C* Typed = dynamic_cast<C*>(Value);
      if (Value != nullptr && Typed == nullptr) ThrowInvalidValue();
      std::invoke(Set, Self(I), Typed);
    };
    P.Accepts = [](const TComponent* Value) { return dynamic_cast<const C*>(Value) != nullptr; };
    return Add(std::move(P));
  }
  // An event of type E (a std::function); Get returns the current value, Set takes a new one.
  template <typename E, typename G, typename S>
  TClassBuilder& Event(const std::string& Name, G Get, S Set,
                       std::function<bool(const T&)> Stored = {}) {
    TPropInfo P = Base(Name, tkMethod, Stored);
    P.EventType = std::type_index(typeid(E));
    P.GetMethod = [Get](const TPersistent& I) -> std::pair<TObject*, const TMethodInfo*> {
      const E& Value = std::invoke(Get, Self(I));
      using Sig = typename SignatureOf<E>::Type;
      if (const auto* B = Value.template target<TBoundMethod<Sig>>()) return {B->Data, B->Method};
      return {nullptr, nullptr};
    };
    P.SetMethod = [Set](TPersistent& I, const TMethodInfo* Method, TObject* Data) {
      std::invoke(Set, Self(I), Method ? std::any_cast<E>(Method->Bind(Data)) : E());
    };
    P.BindInert = [](TObject* Data, const TMethodInfo* Method) -> std::any {
      return E(InertMethod<typename SignatureOf<E>::Type>::Bind(Data, Method));
    };
    return Add(std::move(P));
  }

  // Publishes method M of T under Name, for events of type E.
  template <typename E, typename R, typename... Args>
  TClassBuilder& Method(const std::string& Name, R (T::*M)(Args...)) {
    using Sig = typename SignatureOf<E>::Type;
    FInfo.AddMethod(Name, std::type_index(typeid(E)),
                    [M](TObject* Instance, const TMethodInfo* Info) -> std::any {
                      TBoundMethod<Sig> Bound{Instance, Info, [M](TObject* Data, Args... A) -> R {
                                                return (static_cast<T*>(Data)->*M)(
                                                    std::forward<Args>(A)...);
                                              }};
                      return E(std::move(Bound));
                    });
    return *this;
  }

  TClassBuilder& Republish(const std::string& Name, std::optional<Int64> Default) {
    FInfo.Republish(Name, Default);
    return *this;
  }

  // The factory for the form reader: T must be constructible from its owner.
  TClassBuilder& Creatable() {
    FInfo.SetFactory([](TComponent* Owner) -> TComponent* { return new T(Owner); });
    return *this;
  }

private:
  template <typename E> struct SignatureOf;
  template <typename Sig> struct SignatureOf<std::function<Sig>> { using Type = Sig; };
  template <typename Sig> struct InertMethod;
  template <typename R, typename... Args> struct InertMethod<R(Args...)> {
    static TBoundMethod<R(Args...)> Bind(TObject* Data, const TMethodInfo* Method) {
      return {Data, Method, [](TObject*, Args...) -> R { return R(); }};
    }
  };

  static const T& Self(const TPersistent& I) { return static_cast<const T&>(I); }
  static T& Self(TPersistent& I) { return static_cast<T&>(I); }
  [[noreturn]] static void ThrowInvalidValue();

  TPropInfo Base(const std::string& Name, TTypeKind Kind, std::function<bool(const T&)> Stored) {
    TPropInfo P;
    P.Name = Name;
    P.Kind = Kind;
    if (Stored) P.Stored = [Stored](const TPersistent& I) { return Stored(Self(I)); };
    return P;
  }

  template <typename G, typename S>
  TPropInfo Ordinal(const std::string& Name, TTypeKind Kind, G Get, S Set,
                    std::optional<Int64> Default, std::function<bool(const T&)> Stored) {
    using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
    TPropInfo P = Base(Name, Kind, Stored);
    P.Default = Default;
    P.GetOrd = [Get](const TPersistent& I) {
      return static_cast<Int64>(std::invoke(Get, Self(I)));
    };
    P.SetOrd = [Set](TPersistent& I, Int64 Value) {
      std::invoke(Set, Self(I), static_cast<V>(Value));
    };
    return P;
  }

  TClassBuilder& Add(TPropInfo P) {
    FInfo.AddProperty(std::move(P));
    return *this;
  }

  TClassInfo& FInfo;
};

[[noreturn]] void RaiseInvalidPropertyValue();

template <typename T> void TClassBuilder<T>::ThrowInvalidValue() {
  RaiseInvalidPropertyValue();
}

} // namespace Platform
