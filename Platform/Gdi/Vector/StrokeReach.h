#pragma once
// The parts of a path that a stroke can bring into a box: a line's stroke reaches no farther
// than its half width (further by the miter limit at a join), so whatever lies farther outside
// the box than that draws nothing there. Strokes are worked out on these parts only, with each
// part's dash offset carried from where it starts along its figure, so that a line running far
// beyond the picture costs what its visible part costs and keeps its dashes in step.

#include "Platform/Gdi/Vector/Raster.h"
#include "Platform/Gdi/Vector/VectorPath.h"

#include <vector>

namespace Platform {

struct TBoxF {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct TStrokePiece {
  TVectorPath Path;      // one figure: the whole of it (closed if it was) when it was not cut
  double DashOffset = 0; // how far along its figure the piece starts
};

struct TStrokeReach {
  std::vector<TStrokePiece> Pieces;
  bool Cut = false;  // some part of the path lies beyond Reach
  double Length = 0; // the pieces' length
};

// The path's pieces within Reach (path coordinates). Lines and curves wholly outside it are
// dropped; with SplitLines, a line that leaves it is also cut where it does (as dashes need:
// a solid line is kept whole, so that it is drawn exactly as it would be whole).
TStrokeReach PiecesWithin(const TVectorPath& Path, const TBoxF& Reach, bool SplitLines);

// The stroke covers every pixel centre of Box (path coordinates, corners at pixel centres): one
// line's body, or with round joins and caps one point's disc, spans it.
bool StrokeCovers(const TStrokeReach& Reach, const TStrokeStyle& Style, double Width,
                  const TBoxF& Box);

} // namespace Platform
