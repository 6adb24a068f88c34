#pragma once
// TVectorPath: figures of lines and cubic Bézier curves in device coordinates (fractions of a
// pixel), as the shape calls produce them and the rasteriser fills or strokes them.
//
// Invariants: every figure starts with a MoveTo; a BezierTo segment is three points (two
// control points and the end); Close ends a figure and is followed by a MoveTo or nothing.

#include <vector>

namespace Platform {

struct TPointF {
  double X = 0;
  double Y = 0;
};

class TVectorPath {
public:
  enum class TVerb { MoveTo, LineTo, BezierTo, Close };
  struct TSegment {
    TVerb Verb;
    TPointF Points[3];
  };

  void MoveTo(TPointF P) { FSegments.push_back({TVerb::MoveTo, {P}}); }
  // A line or curve with no figure open starts one at its start point's predecessor: the caller
  // always opens a figure first, so a stray one starts at the origin.
  void LineTo(TPointF P) {
    OpenFigure();
    FSegments.push_back({TVerb::LineTo, {P}});
  }
  void BezierTo(TPointF C1, TPointF C2, TPointF End) {
    OpenFigure();
    FSegments.push_back({TVerb::BezierTo, {C1, C2, End}});
  }
  void Close() {
    if (!FSegments.empty() && FSegments.back().Verb != TVerb::Close)
      FSegments.push_back({TVerb::Close, {}});
  }
  // Copies a segment of another path (which kept the invariants).
  void Add(const TSegment& Segment) { FSegments.push_back(Segment); }
  void Append(const TVectorPath& Other) {
    FSegments.insert(FSegments.end(), Other.FSegments.begin(), Other.FSegments.end());
  }
  void Clear() { FSegments.clear(); }
  bool Empty() const { return FSegments.empty(); }
  // A figure is open: lines added now continue it.
  bool FigureOpen() const { return !FSegments.empty() && FSegments.back().Verb != TVerb::Close; }
  const std::vector<TSegment>& Segments() const { return FSegments; }

private:
  void OpenFigure() {
    if (FSegments.empty() || FSegments.back().Verb == TVerb::Close) MoveTo({});
  }
  std::vector<TSegment> FSegments;
};

} // namespace Platform
