#pragma once
// TAffine: a 2-D affine map in doubles, laid out as XFORM is: x' = x * M11 + y * M21 + Dx,
// y' = x * M12 + y * M22 + Dy. Then(A, B) applies A first, then B.

#include "Platform/Gdi/Vector/VectorPath.h"
#include "Platform/Gdi/Vector/VectorTypes.h"

#include <cmath>

namespace Platform {

struct TAffine {
  double M11 = 1, M12 = 0, M21 = 0, M22 = 1, Dx = 0, Dy = 0;

  static TAffine Of(const XFORM& X) { return {X.eM11, X.eM12, X.eM21, X.eM22, X.eDx, X.eDy}; }
  XFORM ToXform() const {
    return {static_cast<float>(M11), static_cast<float>(M12), static_cast<float>(M21),
            static_cast<float>(M22), static_cast<float>(Dx),  static_cast<float>(Dy)};
  }
  static TAffine Scale(double SX, double SY, double DX = 0, double DY = 0) {
    return {SX, 0, 0, SY, DX, DY};
  }

  TPointF Apply(double X, double Y) const {
    return {X * M11 + Y * M21 + Dx, X * M12 + Y * M22 + Dy};
  }
  TPointF Apply(const TPointF& P) const { return Apply(P.X, P.Y); }
  // The map of a difference: the linear part only.
  TPointF ApplyVector(double X, double Y) const { return {X * M11 + Y * M21, X * M12 + Y * M22}; }
  double Determinant() const { return M11 * M22 - M12 * M21; }
  // The length a unit length becomes, on average over directions.
  double Scale() const { return std::sqrt(std::fabs(Determinant())); }
  bool AxisAligned() const { return M12 == 0 && M21 == 0; }
  // False (leaving Out alone) for a map that flattens the plane.
  bool Invert(TAffine& Out) const {
    const double D = Determinant();
    if (D == 0 || !std::isfinite(D)) return false;
    Out = {
        M22 / D, -M12 / D, -M21 / D, M11 / D, (M21 * Dy - M22 * Dx) / D, (M12 * Dx - M11 * Dy) / D};
    return true;
  }
};

inline TAffine Then(const TAffine& A, const TAffine& B) {
  return {A.M11 * B.M11 + A.M12 * B.M21,      A.M11 * B.M12 + A.M12 * B.M22,
          A.M21 * B.M11 + A.M22 * B.M21,      A.M21 * B.M12 + A.M22 * B.M22,
          A.Dx * B.M11 + A.Dy * B.M21 + B.Dx, A.Dx * B.M12 + A.Dy * B.M22 + B.Dy};
}

} // namespace Platform
