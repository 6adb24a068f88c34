/*
 * Implements device contexts as heap objects whose address is the handle. The constructor enters
 * the object in a set of live DCs and the destructor takes it out, so the calls below can look a
 * handle up before they follow it. The drawing state is one value, TDCState, which saving copies
 * onto a stack and restoring copies back; its selections are counted, so the copies hold their
 * objects too. Changes of target, clip or visible region mark the clip list stale, and the next
 * request for it rebuilds it.
 */
#include "Platform/Gdi/DeviceContext/DeviceContext.h"

#include "Platform/Gdi/DeviceContext/Clip.h"
#include "Platform/Gdi/DeviceContext/DeviceContextData.h"
#include "Platform/Gdi/Objects/StockObjects.h"
#include "Platform/Gdi/Regions/Region.h"

#include <limits>
#include <unordered_set>

namespace Platform {

namespace {

// The lookup compares addresses and never reads through the handle, so a deleted DC can be asked
// about without touching its memory.
std::unordered_set<const TDeviceContextHandle*>& LiveDCs() {
  static std::unordered_set<const TDeviceContextHandle*> DCs;
  return DCs;
}

TWindowDCProvider& WindowDCProvider() {
  static TWindowDCProvider Provider;
  return Provider;
}

// What a DC without a surface (or a missing clip) spans: far beyond any surface, with room to
// move by any window origin without overflow.
constexpr Integer FarEdge = 1 << 27;

// The memory a copy of a state holds.
std::size_t StateBytes(const TDCState& S) {
  // Counts the parts that grow without limit: the rectangles of both clips and the path segments.
  // Selected objects are shared by reference, so their own size does not enter.
  std::size_t Rects = 0;
  for (const std::optional<TRegion>* R : {&S.Clip, &S.PlacementClip})
    if (*R) Rects += (*R)->Rects().size();
  return sizeof(TDCState) + Rects * sizeof(TRect) +
         S.Path.Segments().size() * sizeof(TVectorPath::TSegment);
}

} // namespace

TDeviceContext::TDeviceContext(TKind Kind, TDibSection* Surface, const TPoint& DeviceOrigin)
    : FKind(Kind), FSurface(Surface), FDeviceOrigin(DeviceOrigin) {
  // Only a memory DC draws into its selected bitmap. The other kinds leave Bitmap empty, so
  // GetCurrentBitmap answers nullptr for them.
  if (Kind == TKind::Memory) FState.Bitmap = TSelection<TDibSection>(StockBitmap());
  FState.Brush = TSelection<TGdiBrush>(StockBrush(WHITE_BRUSH));
  FState.Font = TSelection<TGdiFont>(StockFont(SYSTEM_FONT));
  FState.Pen = TSelection<TGdiPen>(StockPen(BLACK_PEN));
  LiveDCs().insert(this);
}

TDeviceContext::~TDeviceContext() {
  LiveDCs().erase(this);
}

TDibSection* TDeviceContext::Target() const {
  switch (FKind) {
  case TKind::Memory:
    return FState.Bitmap.Get();
  case TKind::Surface:
    return FSurface.Get();
  default:
    return nullptr;
  }
}

// The clip list starts from the target's size, so it has to be marked stale here; otherwise a
// smaller bitmap would be drawn into with the bounds of the larger one before it.
void TDeviceContext::SelectBitmap(TDibSection* Bitmap) {
  FState.Bitmap = TSelection<TDibSection>(Bitmap);
  ClipChanged();
}

void TDeviceContext::SetVisibleRegion(const TRegion* Region) {
  if (Region != nullptr)
    FVisible = *Region;
  else
    FVisible.reset();
  ClipChanged();
}

// With device origin (10, 20) and window origin (3, 5) this is (7, 15), so logical (3, 5) lands on
// surface point (10, 20). Scaling and the world transform play no part.
TPoint TDeviceContext::LogicalToSurface() const {
  return {FDeviceOrigin.X - FState.WindowOrg.X, FDeviceOrigin.Y - FState.WindowOrg.Y};
}

TRect TDeviceContext::DeviceExtent() const {
  const TDibSection* T = Target();
  if (T == nullptr) return {-FarEdge, -FarEdge, FarEdge, FarEdge};
  // The inverse shift of the device origin: a 100 x 50 surface at origin (10, 20) spans device
  // (-10, -20) to (90, 30).
  return Bounds(-FDeviceOrigin.X, -FDeviceOrigin.Y, T->Width(), T->Height());
}

// Intersects in surface coordinates and keeps the result until ClipChanged. Without a target the
// list is empty and the bounds are the empty rectangle. The reference is to the member itself, so
// a later rebuild changes what the caller holds.
const std::vector<TRect>& TDeviceContext::ClipRects() {
  if (FClipValid) return FClipRects;
  FClipRects.clear();
  if (const TDibSection* T = Target()) {
    TRegion Reach(Bounds(0, 0, T->Width(), T->Height()));
    if (FVisible) Reach.Combine(Reach, *FVisible, RGN_AND);
    if (FState.Clip) {
      // The state's region must stay in device coordinates, so a copy is moved by the device
      // origin.
      TRegion Clip = *FState.Clip;
      Clip.Translate(FDeviceOrigin.X, FDeviceOrigin.Y);
      Reach.Combine(Reach, Clip, RGN_AND);
    }
    // The bound of a picture being played is intersected separately, so replacing the clip region
    // during play cannot widen drawing beyond it.
    if (FState.PlacementClip) {
      TRegion Clip = *FState.PlacementClip;
      Clip.Translate(FDeviceOrigin.X, FDeviceOrigin.Y);
      Reach.Combine(Reach, Clip, RGN_AND);
    }
    const auto Rects = Reach.Rects();
    FClipRects.assign(Rects.begin(), Rects.end());
  }
  FClipBounds = {};
  for (const TRect& R : FClipRects)
    UnionRect(FClipBounds, FClipBounds, R);
  FClipValid = true;
  return FClipRects;
}

const TRect& TDeviceContext::ClipBounds() {
  // Called for its side effect: it brings FClipBounds up to date with the list.
  ClipRects();
  return FClipBounds;
}

int TDeviceContext::SaveState() {
  // FSavedBytes holds running totals: if level 1 holds 1000 bytes and the present state 500, level
  // 2 records 1500. The last entry is thus the whole stack's size, and dropping levels needs no
  // recount.
  const std::size_t Bytes = (FSavedBytes.empty() ? 0 : FSavedBytes.back()) + StateBytes(FState);
  if (Bytes > MaxSavedBytes) return 0;
  FSaved.push_back(FState);
  FSavedBytes.push_back(Bytes);
  return static_cast<int>(FSaved.size());
}

bool TDeviceContext::RestoreState(int Level) {
  const int Count = static_cast<int>(FSaved.size());
  // With three saved states, Level 2 gives index 1, -1 gives index 2 and -3 gives index 0; -4
  // gives -1 and is refused, as are 4 and 0.
  const int Index = Level > 0 ? Level - 1 : Count + Level;
  if (Level == 0 || Index < 0 || Index >= Count) return false;
  FState = FSaved[Index];
  // The restored level goes as well, so after restoring level 2 the next save is level 2 again.
  // The copy above must come first, since this destroys the entry and releases its selections.
  // Both stacks must keep the same length.
  FSaved.resize(Index);
  FSavedBytes.resize(Index);
  ClipChanged();
  return true;
}

TDeviceContext* DeviceContextOf(HDC H) {
  if (H == nullptr || LiveDCs().count(H) == 0) return nullptr;
  return static_cast<TDeviceContext*>(H);
}

bool IsDeviceContext(HDC DC) {
  return DeviceContextOf(DC) != nullptr;
}

TDrawnPixels GetDrawnPixels(HDC DC, const TRect& Rect) {
  TDrawnPixels Pixels;
  TDeviceContext* D = DeviceContextOf(DC);
  if (D == nullptr || D->Target() == nullptr) return Pixels;
  Pixels.Target = D->Target();
  Pixels.Origin = D->LogicalToSurface();
  // Rect is moved by the window origin mapping alone and then cut by the clip list; parts that
  // come out empty are not added.
  ForEachClipped(*D, Translated(Rect, Pixels.Origin),
                 [&Pixels](const TRect& Part) { Pixels.Parts.push_back(Part); });
  return Pixels;
}

HDC CreateCompatibleDC(HDC) {
  return new TDeviceContext(TDeviceContext::TKind::Memory, nullptr, {});
}

HDC CreateSurfaceDC(HBITMAP Surface, const TPoint& DeviceOrigin, HRGN VisibleRegion) {
  // Checked before construction, because the constructor adds a selection count to the surface and
  // so writes to the object.
  if (!IsGdiObject(Surface)) return nullptr;
  auto* DC = new TDeviceContext(TDeviceContext::TKind::Surface, Surface, DeviceOrigin);
  if (const auto* Visible = GdiObjectAs<TGdiRegion>(VisibleRegion))
    DC->SetVisibleRegion(&Visible->Region);
  return DC;
}

BOOL DeleteDC(HDC H) {
  TDeviceContext* DC = DeviceContextOf(H);
  if (DC == nullptr) return FALSE_;
  // Releases the selections of the current state and of all saved ones, along with the count on
  // the surface.
  delete DC;
  return TRUE_;
}

HDC GetDC(HWND Window) {
  if (Window == nullptr) return new TDeviceContext(TDeviceContext::TKind::Screen, nullptr, {});
  const TWindowDCProvider& P = WindowDCProvider();
  // Until a provider is installed its functions are empty, and calling an empty std::function
  // would throw; a window then simply gets no DC.
  return P.GetDC ? P.GetDC(Window) : nullptr;
}

int ReleaseDC(HWND Window, HDC H) {
  if (Window == nullptr) {
    TDeviceContext* DC = DeviceContextOf(H);
    // Without a window only a DC made by GetDC(0) is freed; memory and surface DCs are refused and
    // stay alive.
    if (DC == nullptr || DC->Kind() != TDeviceContext::TKind::Screen) return 0;
    delete DC;
    return 1;
  }
  const TWindowDCProvider& P = WindowDCProvider();
  return P.ReleaseDC ? P.ReleaseDC(Window, H) : 0;
}

void SetWindowDCProvider(TWindowDCProvider Provider) {
  WindowDCProvider() = std::move(Provider);
}

// Chooses the slot by the object's dynamic type. The old object is read before the assignment,
// which counts the new one before letting the old one go, so selecting the same object again does
// not drop its count to zero in between.
HGDIOBJ SelectObject(HDC H, HGDIOBJ Object) {
  TDeviceContext* DC = DeviceContextOf(H);
  if (DC == nullptr || !IsGdiObject(Object)) return nullptr;
  TDCState& S = DC->State();
  if (auto* Bitmap = dynamic_cast<TDibSection*>(Object)) {
    // The other kinds do not draw into State().Bitmap, so a bitmap selected there would have no
    // effect on drawing.
    if (DC->Kind() != TDeviceContext::TKind::Memory) return nullptr;
    TDibSection* Old = S.Bitmap.Get();
    // Goes through SelectBitmap rather than assigning the field, so that the clip list is marked
    // stale; brushes, fonts and pens do not affect it.
    DC->SelectBitmap(Bitmap);
    return Old;
  }
  if (auto* Brush = dynamic_cast<TGdiBrush*>(Object)) {
    TGdiBrush* Old = S.Brush.Get();
    S.Brush = TSelection<TGdiBrush>(Brush);
    return Old;
  }
  if (auto* Font = dynamic_cast<TGdiFont*>(Object)) {
    TGdiFont* Old = S.Font.Get();
    S.Font = TSelection<TGdiFont>(Font);
    return Old;
  }
  if (auto* Pen = dynamic_cast<TGdiPen*>(Object)) {
    TGdiPen* Old = S.Pen.Get();
    S.Pen = TSelection<TGdiPen>(Pen);
    return Old;
  }
  return nullptr;
}

HPEN SelectObject(HDC DC, HPEN Pen) {
  // The cast to HGDIOBJ picks the general overload; without it this would call itself. The cast
  // back holds because a pen only ever replaces a pen, or the result is nullptr.
  return static_cast<HPEN>(SelectObject(DC, static_cast<HGDIOBJ>(Pen)));
}

HPEN GetCurrentPen(HDC H) {
  TDeviceContext* DC = DeviceContextOf(H);
  return DC != nullptr ? DC->State().Pen.Get() : nullptr;
}

HBRUSH SelectObject(HDC DC, HBRUSH Brush) {
  return static_cast<HBRUSH>(SelectObject(DC, static_cast<HGDIOBJ>(Brush)));
}

HFONT SelectObject(HDC DC, HFONT Font) {
  return static_cast<HFONT>(SelectObject(DC, static_cast<HGDIOBJ>(Font)));
}

HBITMAP GetCurrentBitmap(HDC H) {
  TDeviceContext* DC = DeviceContextOf(H);
  return DC != nullptr ? DC->State().Bitmap.Get() : nullptr;
}

HBRUSH GetCurrentBrush(HDC H) {
  TDeviceContext* DC = DeviceContextOf(H);
  return DC != nullptr ? DC->State().Brush.Get() : nullptr;
}

HFONT GetCurrentFont(HDC H) {
  TDeviceContext* DC = DeviceContextOf(H);
  return DC != nullptr ? DC->State().Font.Get() : nullptr;
}

int SaveDC(HDC H) {
  TDeviceContext* DC = DeviceContextOf(H);
  return DC != nullptr ? DC->SaveState() : 0;
}

BOOL RestoreDC(HDC H, int Level) {
  TDeviceContext* DC = DeviceContextOf(H);
  return DC != nullptr && DC->RestoreState(Level) ? TRUE_ : FALSE_;
}

BOOL GetWindowOrgEx(HDC H, TPoint& Point) {
  TDeviceContext* DC = DeviceContextOf(H);
  if (DC == nullptr) return FALSE_;
  Point = DC->State().WindowOrg;
  return TRUE_;
}

BOOL SetWindowOrgEx(HDC H, Integer X, Integer Y, TPoint* Previous) {
  TDeviceContext* DC = DeviceContextOf(H);
  if (DC == nullptr) return FALSE_;
  if (Previous != nullptr) *Previous = DC->State().WindowOrg;
  // No ClipChanged is needed: the clip region is in device and the clip list in surface
  // coordinates, and neither depends on the window origin.
  DC->State().WindowOrg = {X, Y};
  return TRUE_;
}

namespace {

// Reads and replaces one field of the current state; Fail is the answer for a bad DC or value.
template <class T> T Exchange(HDC H, T TDCState::*Field, T Value, T Fail, bool Valid = true) {
  TDeviceContext* DC = DeviceContextOf(H);
  if (DC == nullptr || !Valid) return Fail;
  T Old = DC->State().*Field;
  DC->State().*Field = Value;
  return Old;
}

template <class T> T Read(HDC H, T TDCState::*Field, T Fail) {
  TDeviceContext* DC = DeviceContextOf(H);
  return DC != nullptr ? DC->State().*Field : Fail;
}

} // namespace

int SetBkMode(HDC DC, int Mode) {
  // An invalid mode leaves the state as it was and answers 0, which is not a valid mode and so
  // cannot be mistaken for a previous one.
  return Exchange(DC, &TDCState::BkMode, Mode, 0, Mode == TRANSPARENT || Mode == OPAQUE);
}
int GetBkMode(HDC DC) {
  return Read(DC, &TDCState::BkMode, 0);
}
COLORREF SetBkColor(HDC DC, COLORREF Color) {
  return Exchange(DC, &TDCState::BkColor, ColorRef(static_cast<Integer>(Color)), CLR_INVALID);
}
COLORREF GetBkColor(HDC DC) {
  return Read(DC, &TDCState::BkColor, CLR_INVALID);
}
COLORREF SetTextColor(HDC DC, COLORREF Color) {
  return Exchange(DC, &TDCState::TextColor, ColorRef(static_cast<Integer>(Color)), CLR_INVALID);
}
COLORREF GetTextColor(HDC DC) {
  return Read(DC, &TDCState::TextColor, CLR_INVALID);
}
int SetStretchBltMode(HDC DC, int Mode) {
  return Exchange(DC, &TDCState::StretchMode, Mode, 0, Mode >= BLACKONWHITE && Mode <= HALFTONE);
}
int GetStretchBltMode(HDC DC) {
  return Read(DC, &TDCState::StretchMode, 0);
}
TRenderPath SetRenderPath(HDC DC, TRenderPath Path) {
  return Exchange(DC, &TDCState::RenderPath, Path, TRenderPath::Fast);
}
TRenderPath GetRenderPath(HDC DC) {
  return Read(DC, &TDCState::RenderPath, TRenderPath::Fast);
}

TExcludedRect::TExcludedRect(HDC DC, bool Exclude, const TRect& Rect) {
  if (!Exclude) return;
  // The guard must copy the clip before the next line narrows it. When Exclude is false FSaved
  // stays empty, and destruction changes nothing.
  FSaved.emplace(DC);
  ExcludeClipRect(DC, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
}

TClipRegionGuard::TClipRegionGuard(HDC DC) : FDC(DC) {
  // For a bad DC FSaved stays empty, and the destructor finds no DC either.
  if (TDeviceContext* D = DeviceContextOf(FDC)) FSaved = D->State().Clip;
}

TClipRegionGuard::~TClipRegionGuard() {
  // A DC deleted meanwhile has nothing to put back.
  TDeviceContext* D = DeviceContextOf(FDC);
  if (D == nullptr) return;
  // Overwrites whatever clip was set meanwhile, so nested guards must end in reverse order.
  // Writing the field directly bypasses the clip calls, hence the explicit ClipChanged.
  D->State().Clip = std::move(FSaved);
  D->ClipChanged();
}

} // namespace Platform
