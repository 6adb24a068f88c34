// DrawTextA: breaks the text into lines, places them in the rectangle and draws them.

#include "Platform/Gdi/Text/CharSet.h"
#include "Platform/Gdi/Text/Text.h"
#include "Platform/Gdi/Text/TextRender.h"

#include <algorithm>
#include <cstring>

namespace Platform {

namespace {

// The character's byte where it is one byte long: line breaks and the prefix mark are these
// bytes in every character set.
char ByteOf(const char* Text, const TDecodedChar& C) {
  return C.Length == 1 ? Text[C.Start] : '\0';
}

bool IsBreak(char C) {
  return C == '\r' || C == '\n';
}

// The text's paragraphs (one with DT_SINGLELINE), with the ampersand prefixes resolved.
std::vector<TTextLine> Paragraphs(const char* Text, std::size_t Length, Byte CharSet, UINT Format) {
  const bool Single = (Format & DT_SINGLELINE) != 0;
  const bool Prefixes = (Format & DT_NOPREFIX) == 0;
  const auto Chars = DecodeCharSet(std::string_view(Text, Length), CharSet);
  std::vector<TTextLine> Result(1);
  bool Pending = false;
  for (std::size_t I = 0; I < Chars.size(); ++I) {
    const char C = ByteOf(Text, Chars[I]);
    const char Next = I + 1 < Chars.size() ? ByteOf(Text, Chars[I + 1]) : '\0';
    if (!Single && IsBreak(C)) {
      if (C == '\r' && Next == '\n') ++I;
      Result.emplace_back();
      Pending = false;
      continue;
    }
    if (Prefixes && C == '&' && !Pending) {
      if (Next == '&') {
        Result.back().push_back({Chars[I].Code, false});
        ++I;
      } else {
        Pending = true;
      }
      continue;
    }
    Result.back().push_back({Chars[I].Code, Pending});
    Pending = false;
  }
  return Result;
}

bool IsSpace(const TTextChar& C) {
  return C.Code == U' ';
}

// Greedy word wrap: as many words as fit in MaxWidth, at least one; the spaces at a break go.
void Wrap(TFontInstance& Font, const TTextLine& Para, Integer MaxWidth, const TLineStyle& Style,
          std::vector<TTextLine>& Lines) {
  const TTextChar* Begin = Para.data();
  const TTextChar* End = Begin + Para.size();
  const TTextChar* Start = Begin;
  do {
    const TTextChar* Fit = nullptr;
    for (const TTextChar* P = Start;;) {
      const TTextChar* WordEnd = std::find_if(P, End, IsSpace);
      if (Fit != nullptr && LineWidth(Font, Start, WordEnd, Style) > MaxWidth) break;
      Fit = WordEnd;
      P = std::find_if_not(WordEnd, End, IsSpace);
      if (P == End) break;
    }
    Lines.emplace_back(Start, Fit);
    Start = std::find_if_not(Fit, End, IsSpace);
  } while (Start != End);
}

} // namespace

int DrawTextA(HDC H, const char* Text, int Count, TRect& Rect, UINT Format) {
  TDeviceContext* DC = DeviceContextOf(H);
  TFontInstance* Font = DC != nullptr ? SelectedFont(*DC) : nullptr;
  if (Font == nullptr || (Text == nullptr && Count != 0)) return 0;
  const std::size_t Length = Count < 0 ? std::strlen(Text) : static_cast<std::size_t>(Count);
  const TEXTMETRICA& M = Font->Metrics();
  TLineStyle Style;
  if (Format & DT_EXPANDTABS) Style.TabWidth = 8 * std::max(1, M.tmAveCharWidth);

  std::vector<TTextLine> Lines;
  const bool Single = (Format & DT_SINGLELINE) != 0;
  for (TTextLine& P : Paragraphs(Text, Length, SelectedCharSet(*DC), Format)) {
    if ((Format & DT_WORDBREAK) && !Single && !P.empty())
      Wrap(*Font, P, Rect.Width(), Style, Lines);
    else
      Lines.push_back(std::move(P));
  }
  std::vector<Integer> Widths;
  Integer Widest = 0;
  for (const TTextLine& L : Lines) {
    Widths.push_back(LineWidth(*Font, L.data(), L.data() + L.size(), Style));
    Widest = std::max(Widest, Widths.back());
  }
  // Many lines of a tall font may pass the limits of 32 bits; positions are worked out in 64
  // and saturate where they are stored.
  const Int64 LineHeight = M.tmHeight;
  const Int64 TextHeight = static_cast<Int64>(Lines.size()) * LineHeight;

  if (Format & DT_CALCRECT) {
    Rect.Right = SaturatedAdd(Rect.Left, Widest);
    Rect.Bottom = SaturatedInteger(Rect.Top + TextHeight);
    return SaturatedInteger(TextHeight);
  }

  Int64 Top = Rect.Top;
  if (Single && (Format & DT_BOTTOM))
    Top = Rect.Bottom - TextHeight;
  else if (Single && (Format & DT_VCENTER))
    Top = Rect.Top + (Int64(Rect.Height()) - TextHeight) / 2;
  const std::optional<TRect> Limit =
      (Format & DT_NOCLIP) ? std::nullopt : std::optional<TRect>(Rect);
  for (std::size_t I = 0; I < Lines.size(); ++I) {
    const Int64 LineTop = Top + static_cast<Int64>(I) * LineHeight;
    // Lines further down than any coordinate can reach are not drawn; no earlier one is lower.
    if (LineTop > INT32_MAX) break;
    if (LineTop < INT32_MIN) continue;
    Integer Left = Rect.Left;
    if (Format & DT_RIGHT)
      Left = SaturatedSub(Rect.Right, Widths[I]);
    else if (Format & DT_CENTER)
      Left = SaturatedInteger(Rect.Left + (Int64(Rect.Width()) - Widths[I]) / 2);
    DrawLine(*DC, *Font, Lines[I], {Left, static_cast<Integer>(LineTop)}, Style, Limit);
  }
  const bool Placed = Single && (Format & (DT_VCENTER | DT_BOTTOM));
  return SaturatedInteger(Placed ? Top - Rect.Top + TextHeight : TextHeight);
}

} // namespace Platform
