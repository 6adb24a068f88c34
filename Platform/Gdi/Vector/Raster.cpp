#include "Platform/Gdi/Vector/Raster.h"

#include "Platform/Gdi/Vector/StrokeReach.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <memory>

namespace Platform {

namespace {

// cairo keeps coordinates in 24.8 fixed point; points far outside the mask are pulled in to a
// range it represents, which leaves what falls inside the mask as it was for lines that cross
// it at moderate angles.
constexpr double FarCoordinate = 1 << 22;

// The most repetitions of a dash pattern a stroke draws as dashes.
constexpr double MaxDashPeriods = 1 << 16;

double Safe(double V) {
  if (!std::isfinite(V)) return 0;
  return std::clamp(V, -FarCoordinate, FarCoordinate);
}

// The miter limit cairo draws with; a stroke's reach, and so its mask, follows the same limit.
double MiterLimitOf(const TStrokeStyle& Style) {
  return std::clamp(Safe(Style.MiterLimit), 1.0, 100.0);
}

struct TCairoDeleter {
  void operator()(cairo_t* C) const { cairo_destroy(C); }
  void operator()(cairo_surface_t* S) const { cairo_surface_destroy(S); }
};
using TCairo = std::unique_ptr<cairo_t, TCairoDeleter>;
using TCairoSurface = std::unique_ptr<cairo_surface_t, TCairoDeleter>;

// The bounds of the path's points (control points included), grown by Margin, as pixels.
TRect PathBounds(const TVectorPath& Path, const TPoint& Shift, double Margin) {
  double L = INFINITY, T = INFINITY, R = -INFINITY, B = -INFINITY;
  for (const auto& S : Path.Segments()) {
    const int N = S.Verb == TVectorPath::TVerb::BezierTo ? 3
                  : S.Verb == TVectorPath::TVerb::Close  ? 0
                                                         : 1;
    for (int I = 0; I < N; ++I) {
      L = std::min(L, Safe(S.Points[I].X));
      R = std::max(R, Safe(S.Points[I].X));
      T = std::min(T, Safe(S.Points[I].Y));
      B = std::max(B, Safe(S.Points[I].Y));
    }
  }
  if (L > R) return {};
  auto Lo = [](double V) { return static_cast<Integer>(std::floor(V)); };
  auto Hi = [](double V) { return static_cast<Integer>(std::ceil(V)) + 1; };
  return Rect(Lo(L - Margin) + Shift.X, Lo(T - Margin) + Shift.Y, Hi(R + Margin) + Shift.X,
              Hi(B + Margin) + Shift.Y);
}

// A zeroed mask over Box and a cairo context drawing into it with antialiasing off, its origin
// at device (0, 0) moved by Offset.
struct TMaskTarget {
  TCoverage Coverage;
  TCairoSurface Surface;
  TCairo Context;
};

bool MakeTarget(const TRect& Box, TMaskTarget& Target) {
  Target.Coverage.Box = Box;
  if (IsRectEmpty(Box)) return false;
  const int Stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, Box.Width());
  if (Stride <= 0) return false;
  Target.Coverage.Stride = Stride;
  Target.Coverage.Mask.assign(static_cast<std::size_t>(Stride) * Box.Height(), 0);
  Target.Surface.reset(cairo_image_surface_create_for_data(
      Target.Coverage.Mask.data(), CAIRO_FORMAT_A8, Box.Width(), Box.Height(), Stride));
  if (cairo_surface_status(Target.Surface.get()) != CAIRO_STATUS_SUCCESS) return false;
  Target.Context.reset(cairo_create(Target.Surface.get()));
  if (cairo_status(Target.Context.get()) != CAIRO_STATUS_SUCCESS) return false;
  cairo_set_antialias(Target.Context.get(), CAIRO_ANTIALIAS_NONE);
  return true;
}

void AppendPath(cairo_t* C, const TVectorPath& Path, double DX, double DY) {
  for (const auto& S : Path.Segments()) {
    const TPointF* P = S.Points;
    switch (S.Verb) {
    case TVectorPath::TVerb::MoveTo:
      cairo_move_to(C, Safe(P[0].X + DX), Safe(P[0].Y + DY));
      break;
    case TVectorPath::TVerb::LineTo:
      cairo_line_to(C, Safe(P[0].X + DX), Safe(P[0].Y + DY));
      break;
    case TVectorPath::TVerb::BezierTo:
      cairo_curve_to(C, Safe(P[0].X + DX), Safe(P[0].Y + DY), Safe(P[1].X + DX), Safe(P[1].Y + DY),
                     Safe(P[2].X + DX), Safe(P[2].Y + DY));
      break;
    case TVectorPath::TVerb::Close:
      cairo_close_path(C);
      break;
    }
  }
}

void AddPath(cairo_t* C, const TVectorPath& Path, double DX, double DY) {
  cairo_new_path(C);
  AppendPath(C, Path, DX, DY);
}

// The length of the path's control polygon: at least its drawn length.
double PathLength(const TVectorPath& Path) {
  double Length = 0;
  TPointF At;
  for (const auto& S : Path.Segments()) {
    const int N = S.Verb == TVectorPath::TVerb::BezierTo ? 3 : 1;
    if (S.Verb == TVectorPath::TVerb::Close) continue;
    for (int I = 0; I < N; ++I) {
      const TPointF P{Safe(S.Points[I].X), Safe(S.Points[I].Y)};
      if (S.Verb != TVectorPath::TVerb::MoveTo) Length += std::hypot(P.X - At.X, P.Y - At.Y);
      At = P;
    }
  }
  return Length;
}

TRect Limited(const TRect& Box, const TRect& Limit) {
  TRect R;
  IntersectRect(R, Box, Limit);
  return R;
}

} // namespace

TCoverage FillCoverage(const TVectorPath& Path, const TPoint& Shift, bool Winding,
                       const TRect& Limit) {
  TMaskTarget T;
  if (!MakeTarget(Limited(PathBounds(Path, Shift, 1), Limit), T)) return {};
  cairo_t* C = T.Context.get();
  AddPath(C, Path, Shift.X - T.Coverage.Box.Left, Shift.Y - T.Coverage.Box.Top);
  cairo_set_fill_rule(C, Winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(C);
  cairo_surface_flush(T.Surface.get());
  return std::move(T.Coverage);
}

TCoverage StrokeCoverage(const TVectorPath& Path, const TPoint& Shift, const TStrokeStyle& Style,
                         const TRect& Limit) {
  const double Width = std::clamp(Safe(Style.Width), 1.0, FarCoordinate);
  const double Margin = Width * MiterLimitOf(Style) + 2;
  TMaskTarget T;
  if (!MakeTarget(Limited(PathBounds(Path, Shift, Margin), Limit), T)) return {};
  const TRect& Box = T.Coverage.Box;
  // What lies farther outside the mask than the stroke reaches is dropped, and a stroke whose
  // body spans the whole mask fills it.
  const TBoxF Reach{Box.Left - Shift.X - Margin, Box.Top - Shift.Y - Margin,
                    Box.Right - Shift.X + Margin, Box.Bottom - Shift.Y + Margin};
  const TStrokeReach Pieces = PiecesWithin(Path, Reach, !Style.Dashes.empty());
  const TBoxF Centres{double(Box.Left - Shift.X), double(Box.Top - Shift.Y),
                      double(Box.Right - 1 - Shift.X), double(Box.Bottom - 1 - Shift.Y)};
  if (StrokeCovers(Pieces, Style, Width, Centres)) {
    std::fill(T.Coverage.Mask.begin(), T.Coverage.Mask.end(), Byte(255));
    return std::move(T.Coverage);
  }
  cairo_t* C = T.Context.get();
  const double DX = Shift.X - Box.Left + 0.5, DY = Shift.Y - Box.Top + 0.5;
  cairo_set_line_width(C, Width);
  cairo_set_line_cap(C, Style.Cap == TLineCap::Round    ? CAIRO_LINE_CAP_ROUND
                        : Style.Cap == TLineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                        : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(C, Style.Join == TLineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                         : Style.Join == TLineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                          : CAIRO_LINE_JOIN_MITER);
  cairo_set_miter_limit(C, MiterLimitOf(Style));
  std::vector<double> Dashes;
  for (double D : Style.Dashes)
    Dashes.push_back(std::clamp(Safe(D), 0.0, FarCoordinate));
  // A pattern with no length would loop for ever, and one of millions of dashes along the
  // stroke's visible part would take as long: both draw solid.
  double Period = 0;
  for (double D : Dashes)
    Period += D;
  const double Length = Pieces.Cut ? Pieces.Length : PathLength(Path);
  const bool Dashed = !Dashes.empty() && Period >= 1 && Length / Period <= MaxDashPeriods;
  if (!Pieces.Cut) {
    AddPath(C, Path, DX, DY);
    if (Dashed) cairo_set_dash(C, Dashes.data(), static_cast<int>(Dashes.size()), 0);
    cairo_stroke(C);
  } else if (!Dashed) {
    cairo_new_path(C);
    for (const TStrokePiece& P : Pieces.Pieces)
      AppendPath(C, P.Path, DX, DY);
    cairo_stroke(C);
  } else {
    // Each piece goes on with the dashes where its figure left them.
    for (const TStrokePiece& P : Pieces.Pieces) {
      AddPath(C, P.Path, DX, DY);
      cairo_set_dash(C, Dashes.data(), static_cast<int>(Dashes.size()), P.DashOffset);
      cairo_stroke(C);
    }
  }
  cairo_surface_flush(T.Surface.get());
  return std::move(T.Coverage);
}

TCoverage MapCoverage(const Byte* Image, int Width, int Height, int Stride, const TImageMap& M,
                      const TRect& Limit) {
  if (Width <= 0 || Height <= 0) return {};
  TVectorPath Outline;
  auto Corner = [&](double X, double Y) {
    return TPointF{X * M.M11 + Y * M.M21 + M.Dx, X * M.M12 + Y * M.M22 + M.Dy};
  };
  Outline.MoveTo(Corner(0, 0));
  Outline.LineTo(Corner(Width, 0));
  Outline.LineTo(Corner(Width, Height));
  Outline.LineTo(Corner(0, Height));
  TMaskTarget T;
  if (!MakeTarget(Limited(PathBounds(Outline, {}, 1), Limit), T)) return {};
  TCairoSurface Source(cairo_image_surface_create_for_data(const_cast<Byte*>(Image),
                                                           CAIRO_FORMAT_A8, Width, Height, Stride));
  if (cairo_surface_status(Source.get()) != CAIRO_STATUS_SUCCESS) return {};
  cairo_t* C = T.Context.get();
  cairo_matrix_t Matrix;
  cairo_matrix_init(&Matrix, M.M11, M.M12, M.M21, M.M22, M.Dx - T.Coverage.Box.Left,
                    M.Dy - T.Coverage.Box.Top);
  if (cairo_matrix_invert(&Matrix) != CAIRO_STATUS_SUCCESS) return {};
  cairo_pattern_t* Pattern = cairo_pattern_create_for_surface(Source.get());
  cairo_pattern_set_matrix(Pattern, &Matrix);
  cairo_pattern_set_filter(Pattern, CAIRO_FILTER_NEAREST);
  cairo_set_source(C, Pattern);
  cairo_paint(C);
  cairo_pattern_destroy(Pattern);
  cairo_surface_flush(T.Surface.get());
  return std::move(T.Coverage);
}

} // namespace Platform
