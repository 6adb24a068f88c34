#include "Platform/Gdi/Vector/StrokeReach.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Platform {

namespace {

double Distance(const TPointF& A, const TPointF& B) {
  return std::hypot(B.X - A.X, B.Y - A.Y);
}

TPointF Along(const TPointF& A, const TPointF& B, double T) {
  return {A.X + (B.X - A.X) * T, A.Y + (B.Y - A.Y) * T};
}

// The part [T0, T1] of the line from A to B inside Box (Liang and Barsky's clip), if any.
std::optional<std::pair<double, double>> ClipLine(const TPointF& A, const TPointF& B,
                                                  const TBoxF& Box) {
  double T0 = 0, T1 = 1;
  const double DX = B.X - A.X, DY = B.Y - A.Y;
  const double P[4] = {-DX, DX, -DY, DY};
  const double Q[4] = {A.X - Box.Left, Box.Right - A.X, A.Y - Box.Top, Box.Bottom - A.Y};
  for (int I = 0; I < 4; ++I) {
    if (P[I] == 0) {
      if (Q[I] < 0) return std::nullopt;
      continue;
    }
    const double R = Q[I] / P[I];
    if (P[I] < 0)
      T0 = std::max(T0, R);
    else
      T1 = std::min(T1, R);
    if (T0 > T1) return std::nullopt;
  }
  return std::make_pair(T0, T1);
}

// A curve's length, as the rasteriser's flattening measures it to well under a pixel.
double CurveLength(const TPointF (&P)[4]) {
  constexpr int Steps = 64;
  double Length = 0;
  TPointF Last = P[0];
  for (int I = 1; I <= Steps; ++I) {
    const double T = double(I) / Steps, S = 1 - T;
    const TPointF Q{
        S * S * S * P[0].X + 3 * S * S * T * P[1].X + 3 * S * T * T * P[2].X + T * T * T * P[3].X,
        S * S * S * P[0].Y + 3 * S * S * T * P[1].Y + 3 * S * T * T * P[2].Y + T * T * T * P[3].Y};
    Length += Distance(Last, Q);
    Last = Q;
  }
  return Length;
}

bool Outside(const TPointF (&Hull)[4], const TBoxF& Box) {
  auto All = [&](auto Test) { return std::all_of(std::begin(Hull), std::end(Hull), Test); };
  return All([&](const TPointF& P) { return P.X < Box.Left; }) ||
         All([&](const TPointF& P) { return P.X > Box.Right; }) ||
         All([&](const TPointF& P) { return P.Y < Box.Top; }) ||
         All([&](const TPointF& P) { return P.Y > Box.Bottom; });
}

// Walks a path figure by figure, keeping the pieces that lie within the reach.
class TPieceWalker {
public:
  TPieceWalker(const TBoxF& Reach, bool SplitLines) : FReach(Reach), FSplitLines(SplitLines) {}

  void MoveTo(const TPointF& P) {
    EndPiece();
    FStart = FAt = P;
    FDistance = 0;
    FFigureCut = false;
  }
  void LineTo(const TPointF& P) {
    const double Length = Distance(FAt, P);
    if (auto Part = ClipLine(FAt, P, FReach)) {
      if (!FSplitLines) *Part = {0.0, 1.0};
      const bool FromStart = Part->first <= 0, ToEnd = Part->second >= 1;
      if (!FromStart) Cut();
      Piece(FromStart ? FAt : Along(FAt, P, Part->first), FDistance + Length * Part->first)
          .LineTo(ToEnd ? P : Along(FAt, P, Part->second));
      FResult.Length += Length * (Part->second - Part->first);
      if (!ToEnd) Cut();
    } else {
      Cut();
    }
    FDistance += Length;
    FAt = P;
  }
  void BezierTo(const TPointF (&C)[3]) {
    const TPointF Hull[4] = {FAt, C[0], C[1], C[2]};
    const double Length = CurveLength(Hull);
    if (Outside(Hull, FReach)) {
      Cut();
    } else {
      Piece(FAt, FDistance).BezierTo(C[0], C[1], C[2]);
      FResult.Length += Length;
    }
    FDistance += Length;
    FAt = C[2];
  }
  // A figure drawn whole stays closed; a cut one ends with its closing line as an open piece.
  void Close() {
    if (!FFigureCut && FOpen) {
      FResult.Pieces.back().Path.Close();
      EndPiece();
    } else {
      LineTo(FStart);
      EndPiece();
    }
    FAt = FStart;
  }
  TStrokeReach Finish() {
    EndPiece();
    return std::move(FResult);
  }

private:
  // The open piece, started at From (Offset along the figure) if none is open.
  TVectorPath& Piece(const TPointF& From, double Offset) {
    if (!FOpen) {
      FResult.Pieces.push_back({{}, Offset});
      FResult.Pieces.back().Path.MoveTo(From);
      FOpen = true;
    }
    return FResult.Pieces.back().Path;
  }
  void Cut() {
    EndPiece();
    FFigureCut = FResult.Cut = true;
  }
  void EndPiece() { FOpen = false; }

  TBoxF FReach;
  bool FSplitLines;
  TStrokeReach FResult;
  TPointF FStart, FAt;
  double FDistance = 0;
  bool FOpen = false;
  bool FFigureCut = false;
};

// Every corner of Box lies in the body of the line from A to B: within half the width across
// it, and along it between its ends (past them by half the width with square caps).
bool BodyCovers(const TPointF& A, const TPointF& B, double Half, double Past, const TBoxF& Box) {
  const double Length = Distance(A, B);
  if (Length <= 0) return false;
  const double UX = (B.X - A.X) / Length, UY = (B.Y - A.Y) / Length;
  for (const TPointF Q : {TPointF{Box.Left, Box.Top}, TPointF{Box.Right, Box.Top},
                          TPointF{Box.Right, Box.Bottom}, TPointF{Box.Left, Box.Bottom}}) {
    const double S = (Q.X - A.X) * UX + (Q.Y - A.Y) * UY;
    const double D = std::fabs((Q.X - A.X) * UY - (Q.Y - A.Y) * UX);
    if (S < -Past || S > Length + Past || D > Half) return false;
  }
  return true;
}

// The box's farthest corner is within the disc.
bool DiscCovers(const TPointF& P, double Half, const TBoxF& Box) {
  return std::hypot(std::max(std::fabs(P.X - Box.Left), std::fabs(P.X - Box.Right)),
                    std::max(std::fabs(P.Y - Box.Top), std::fabs(P.Y - Box.Bottom))) <= Half;
}

} // namespace

TStrokeReach PiecesWithin(const TVectorPath& Path, const TBoxF& Reach, bool SplitLines) {
  TPieceWalker Walker(Reach, SplitLines);
  for (const auto& S : Path.Segments()) {
    switch (S.Verb) {
    case TVectorPath::TVerb::MoveTo:
      Walker.MoveTo(S.Points[0]);
      break;
    case TVectorPath::TVerb::LineTo:
      Walker.LineTo(S.Points[0]);
      break;
    case TVectorPath::TVerb::BezierTo:
      Walker.BezierTo(S.Points);
      break;
    case TVectorPath::TVerb::Close:
      Walker.Close();
      break;
    }
  }
  return Walker.Finish();
}

bool StrokeCovers(const TStrokeReach& Reach, const TStrokeStyle& Style, double Width,
                  const TBoxF& Box) {
  // Half a pixel to spare, so that rounding at the body's edge cannot leave a pixel out.
  const double Half = Width / 2 - 0.5;
  if (Half <= 0) return false;
  const double Past = Style.Cap == TLineCap::Square ? Half : 0;
  const bool Discs = Style.Cap == TLineCap::Round && Style.Join == TLineJoin::Round;
  for (const TStrokePiece& P : Reach.Pieces) {
    TPointF At;
    for (const auto& S : P.Path.Segments()) {
      if (S.Verb == TVectorPath::TVerb::Close) continue;
      const TPointF End = S.Verb == TVectorPath::TVerb::BezierTo ? S.Points[2] : S.Points[0];
      if (Discs && DiscCovers(End, Half, Box)) return true;
      if (S.Verb == TVectorPath::TVerb::LineTo && BodyCovers(At, End, Half, Past, Box)) return true;
      At = End;
    }
  }
  return false;
}

} // namespace Platform
