/*
 * Checks how DIB sections are created, laid out in memory, refused and deleted. Each test fills a
 * header through Info, passes it to CreateDIBSection without a device context or file mapping, and
 * inspects the bitmap behind the returned handle. Handles that were created are released with
 * DeleteObject, which the last test also tries on a selected and on an already deleted bitmap.
 */
#include "Platform/Core/DibSection.h"

#include <cstdint>
#include <gtest/gtest.h>

using namespace Platform;

namespace {

// A header with room for a full colour table, as palette sections need one behind the header.
struct InfoWithColors {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[256];
  const BITMAPINFO* Get() const { return reinterpret_cast<const BITMAPINFO*>(this); }
};

InfoWithColors Info(Integer Width, Integer Height, Word BitCount) {
  // The empty braces zero every field not set below, so biCompression stays 0, which is BI_RGB.
  InfoWithColors I{};
  I.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  I.bmiHeader.biWidth = Width;
  I.bmiHeader.biHeight = Height;
  I.bmiHeader.biPlanes = 1;
  I.bmiHeader.biBitCount = BitCount;
  return I;
}

} // namespace

TEST(DibSection, LayoutIsPaddedAlignedAndZeroed) {
  struct Case {
    Integer Width;
    Word BitCount;
    // Bytes per row, rounded up to whole 32-bit units: 5 pixels of 24 bits are 15 bytes, padded to
    // 16, and 33 pixels of 1 bit need a second unit, hence 8.
    Integer Stride;
  } Cases[] = {{1, 8, 4}, {5, 8, 8},  {4, 24, 12}, {5, 24, 16}, {3, 32, 12},
               {9, 1, 4}, {33, 1, 8}, {7, 4, 4},   {9, 4, 8}};
  for (const auto& C : Cases) {
    const InfoWithColors I = Info(C.Width, 3, C.BitCount);
    void* Bits = nullptr;
    HBITMAP B = CreateDIBSection(nullptr, I.Get(), DIB_RGB_COLORS, &Bits, nullptr, 0);
    ASSERT_NE(B, nullptr);
    EXPECT_EQ(B->Stride(), C.Stride) << C.Width << "x" << C.BitCount;
    EXPECT_EQ(Bits, B->Bits());
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(Bits) % 4, 0u);
    const Byte* P = static_cast<const Byte*>(Bits);
    for (std::size_t i = 0; i < B->DataSize(); ++i)
      ASSERT_EQ(P[i], 0);
    EXPECT_TRUE(DeleteObject(B));
  }
}

TEST(DibSection, RowOrderFollowsTheSignOfTheHeight) {
  const InfoWithColors Up = Info(2, 3, 24);
  HBITMAP B = CreateDIBSection(nullptr, Up.Get(), DIB_RGB_COLORS, nullptr, nullptr, 0);
  ASSERT_NE(B, nullptr);
  EXPECT_EQ(B->ScanLine(2), B->Bits()); // bottom row first
  // The top row is stored last, two strides in: 2 pixels take 6 bytes, padded to 8, so it starts
  // at byte 16.
  EXPECT_EQ(B->ScanLine(0), B->Bits() + 2 * B->Stride());
  const InfoWithColors Down = Info(2, -3, 24);
  HBITMAP T = CreateDIBSection(nullptr, Down.Get(), DIB_RGB_COLORS, nullptr, nullptr, 0);
  ASSERT_NE(T, nullptr);
  EXPECT_EQ(T->Height(), 3);
  EXPECT_EQ(T->ScanLine(0), T->Bits());
  DeleteObject(B);
  DeleteObject(T);
}

TEST(DibSection, RefusesImpossibleRequests) {
  const InfoWithColors Refused[] = {Info(0, 5, 24),        Info(5, 0, 24),
                                    Info(-1, 5, 24),       Info(5, 5, 16),
                                    Info(5, INT32_MIN, 8), Info(100000, 100000, 24)};
  for (const auto& I : Refused) {
    // A non-null start value shows that a refusal clears the pointer instead of leaving it as it
    // was.
    void* Bits = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateDIBSection(nullptr, I.Get(), DIB_RGB_COLORS, &Bits, nullptr, 0), nullptr);
    EXPECT_EQ(Bits, nullptr);
  }
}

TEST(GdiObject, StaleAndSelectedHandlesAreRefused) {
  const InfoWithColors I = Info(1, 1, 8);
  HBITMAP B = CreateDIBSection(nullptr, I.Get(), DIB_RGB_COLORS, nullptr, nullptr, 0);
  ASSERT_TRUE(IsGdiObject(B));
  // A selected bitmap cannot be deleted, and the failed attempt leaves it alive for the delete
  // after RemoveSelection.
  B->AddSelection();
  EXPECT_FALSE(DeleteObject(B));
  B->RemoveSelection();
  EXPECT_TRUE(DeleteObject(B));
  EXPECT_FALSE(IsGdiObject(B));
  EXPECT_FALSE(DeleteObject(B)); // a second delete of the same handle is refused
}
