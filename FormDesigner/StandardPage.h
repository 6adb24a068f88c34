#pragma once
// What the designer itself brings, registered as its own package: the platform's standard
// controls on the palette page "Standard", and the picture editor for picture properties.

namespace TavrelDesigner {

inline constexpr const char* DesignerPackageName = "Designer";
inline constexpr const char* StandardPage = "Standard";

// For the lifetime of the object.
class TStandardRegistrations {
public:
  TStandardRegistrations();
  ~TStandardRegistrations();
  TStandardRegistrations(const TStandardRegistrations&) = delete;
  TStandardRegistrations& operator=(const TStandardRegistrations&) = delete;
};

} // namespace TavrelDesigner
