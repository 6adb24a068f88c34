#pragma once
// TObject and TPersistent: the roots of the class tree. A persistent object can be copied from
// another (Assign/AssignTo) and can describe extra stored data to a filer (DefineProperties).

#include <functional>
#include <string>

namespace Platform {

class TFiler;
class TClassInfo;

class TObject {
public:
  virtual ~TObject() = default;
  // The class's own name without namespaces, e.g. "TChannel".
  std::string ClassName() const;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

class TPersistent : public TObject {
public:
  // Copies Source into this object. The default asks Source to assign itself to this object
  // (AssignTo); if neither side knows the other, EConvertError names both classes.
  virtual void Assign(const TPersistent* Source);
  // The class's published properties and methods, or nullptr for a class that publishes none.
  // Classes that publish any override it (the component model defines TClassInfo).
  virtual const TClassInfo* ClassInfo() const { return nullptr; }

protected:
  virtual void AssignTo(TPersistent* Dest) const;
  virtual void DefineProperties(TFiler* Filer);

  [[noreturn]] void AssignError(const TPersistent* Source) const;

  friend class TFiler;
};

} // namespace Platform
