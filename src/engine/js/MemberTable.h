#pragma once
// The member table of one bound class, as a binding's GetRegisterInfo builds it.
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <typeindex>
#include <vector>

#include "engine/js/CallContext.h"
#include "engine/js/HostHandle.h"

namespace JS {

// Construction: returns the handle of the new object, or an empty handle after it raised a
// script exception on the call context.
using ConstructorCallback = std::function<HostHandle(CallContext& ctx, int argc, int envIndex)>;
// Any other member: the receiver's handle is nullptr for static members and when the script
// passed no host object. A result is set on the call context.
using MemberCallback =
    std::function<void(CallContext& ctx, const HostHandle* self, int argc, int envIndex)>;

struct MethodKey {
  std::string name;
  bool isStatic = false;
  bool isExtension = false;
  friend auto operator<=>(const MethodKey&, const MethodKey&) = default;
};

struct PropertyEntry {
  bool isStatic = false;
  MemberCallback getter;  // empty: no getter
  MemberCallback setter;  // empty: read-only
};

enum class MemberKind { Constructor = 1, Method = 2, Property = 3, Field = 4 };

// A member resolved at run time, the first time a script touches it: `resolve` gives the
// callback then (for properties, the getter; `resolveSetter` the setter).
struct LazyMember {
  bool isStatic = false;
  std::string name;
  MemberKind kind = MemberKind::Method;
  bool hasGetter = false;
  bool hasSetter = false;
  std::function<MemberCallback()> resolve;
  std::function<MemberCallback()> resolveSetter;
};

// A class that a member takes or gives (see UsedTypes.h).
struct TypeUse {
  std::string member;
  std::type_index type;
};

struct MemberTable {
  bool copyByValue = false;
  ConstructorCallback constructor;  // empty: no public constructor
  std::map<MethodKey, MemberCallback> methods;
  std::map<std::string, PropertyEntry> properties;
  std::vector<LazyMember> lazyMembers;
  // Every class the members above take or give, for the check that each one is bound too.
  std::vector<TypeUse> typeUses;
};

// A binding's GetRegisterInfo.
using TypeLoader = std::function<MemberTable()>;

}  // namespace JS
