/*
 * Keeps a font description and turns it into a shared GDI font. The property setters report a
 * change only when the value differs, so listeners are not made to reselect for nothing. Handle()
 * packs the fields into a LOGFONTA and looks its bytes up in a map, creating the font on first
 * use. The colour is not part of that key, so fonts differing only in colour share a handle.
 */
#include "Platform/Graphics/Canvas/Font.h"

#include "Platform/Gdi/Text/Text.h"

#include <cstring>
#include <map>
#include <string>

namespace Platform {

namespace {

// A * B / C rounded half away from zero, in 64-bit arithmetic.
Integer MulDivRound(Integer A, Integer B, Integer C) {
  const Int64 P = static_cast<Int64>(A) * B;
  // Half takes the sign of the quotient because the division truncates toward zero. For -11 * 72 /
  // 96: P = -792, Half = 48, and -840 / 96 gives -8, so Size() returns 8.
  const Int64 Half = (C < 0 ? -C : C) / 2;
  return static_cast<Integer>(((P < 0) != (C < 0) ? P - Half : P + Half) / C);
}

// One GDI font per description for the whole run; pinned so that DeleteObject refuses it.
HFONT SharedFontHandle(const LOGFONTA& L) {
  // Never destroyed: the handles stay valid for DCs that outlive static destruction.
  static auto& Handles = *new std::map<std::string, HFONT>;
  // The raw bytes are the key, so every byte of the structure has to be the same for equal
  // descriptions.
  const std::string Key(reinterpret_cast<const char*>(&L), sizeof(L));
  auto [It, Added] = Handles.try_emplace(Key, nullptr);
  if (Added) {
    It->second = CreateFontIndirectA(L);
    It->second->AddSelection();
  }
  return It->second;
}

} // namespace

void TFont::SetName(const TFontName& Value) {
  if (Value == FName) return;
  FName = Value;
  Changed();
}

void TFont::SetHeight(Integer Value) {
  if (Value == FHeight) return;
  FHeight = Value;
  Changed();
}

Integer TFont::Size() const {
  return -MulDivRound(FHeight, 72, FPixelsPerInch);
}

void TFont::SetSize(Integer Value) {
  // A positive size gives a negative height: 8 points make 768 + 36 = 804, 804 / 72 = 11, hence
  // -11.
  SetHeight(-MulDivRound(Value, FPixelsPerInch, 72));
}

void TFont::SetStyle(TFontStyles Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TFont::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}

void TFont::SetCharset(TFontCharset Value) {
  if (Value == FCharset) return;
  FCharset = Value;
  Changed();
}

void TFont::SetPitch(TFontPitch Value) {
  if (Value == FPitch) return;
  FPitch = Value;
  Changed();
}

LOGFONTA TFont::LogFont() const {
  LOGFONTA L;
  L.lfHeight = FHeight;
  L.lfWeight = FStyle.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
  L.lfItalic = FStyle.Contains(fsItalic);
  L.lfUnderline = FStyle.Contains(fsUnderline);
  L.lfStrikeOut = FStyle.Contains(fsStrikeOut);
  L.lfCharSet = FCharset;
  L.lfPitchAndFamily = FPitch == fpFixed      ? FIXED_PITCH
                       : FPitch == fpVariable ? VARIABLE_PITCH
                                              : DEFAULT_PITCH;
  // Cuts longer names to LF_FACESIZE - 1 characters and fills up with zeros after shorter ones,
  // which keeps the key bytes equal.
  std::strncpy(L.lfFaceName, FName.c_str(), LF_FACESIZE - 1);
  return L;
}

HFONT TFont::Handle() const {
  return SharedFontHandle(LogFont());
}

void TFont::Assign(const TPersistent* Source) {
  const auto* F = dynamic_cast<const TFont*>(Source);
  if (F == nullptr) {
    TGraphicsObject::Assign(Source);
    return;
  }
  if (F == this) return;
  // Compared before copying, as afterwards the fields would always match. Listeners hear of the
  // whole assignment once.
  const bool Same = FName == F->FName && FHeight == F->FHeight && FStyle == F->FStyle &&
                    FColor == F->FColor && FCharset == F->FCharset && FPitch == F->FPitch;
  FName = F->FName;
  FHeight = F->FHeight;
  FStyle = F->FStyle;
  FColor = F->FColor;
  FCharset = F->FCharset;
  FPitch = F->FPitch;
  if (!Same) Changed();
}

} // namespace Platform
