/*
 * Checks how the pixel memory budget is worked out and how sections and plain charges count
 * against it. A limits scope sets the budget while it lives; a live section or charge adds its
 * bytes to PixelMemoryInUse and takes them off when it goes. Counts are compared with the figure
 * read at the start of the test.
 */
#include "Platform/Core/PixelMemory.h"

#include "Platform/Core/DecodeLimits.h"
#include "Platform/Core/DibSection.h"
#include "Platform/Core/Exceptions.h"

#include <gtest/gtest.h>
#include <memory>

using namespace Platform;

namespace {

BITMAPINFO Info24(Integer Width, Integer Height) {
  BITMAPINFO I{};
  I.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  I.bmiHeader.biWidth = Width;
  I.bmiHeader.biHeight = Height;
  I.bmiHeader.biPlanes = 1;
  I.bmiHeader.biBitCount = 24;
  return I;
}

// TSection owns its section through this deleter, which frees with DeleteObject rather than
// delete, so resetting one also gives its bytes back.
struct TSectionDeleter {
  void operator()(TDibSection* S) const { DeleteObject(S); }
};
using TSection = std::unique_ptr<TDibSection, TSectionDeleter>;

TSection NewSection(Integer Width, Integer Height) {
  const BITMAPINFO I = Info24(Width, Height);
  return TSection(CreateDIBSection(nullptr, &I, DIB_RGB_COLORS, nullptr, nullptr, 0));
}

} // namespace

TEST(PixelMemory, TheBudgetFollowsTheDecodingBudgetUnlessSet) {
  struct Case {
    Int64 MaxPixels, MaxPixelMemory, Budget;
  } Cases[] = {
      {DefaultMaxDecodePixels, 0, Int64(192) << 20}, // the default
      {1000, 0, Int64(192) << 20},                   // never less than the default
      {Int64(1) << 26, 0, Int64(768) << 20},         // 12 bytes a pixel of a raised budget
      {1000, 5000, 5000},                            // set on its own
      {Int64(1) << 26, 1 << 20, 1 << 20},
  };
  for (const Case& C : Cases) {
    // The scope ends with each pass, so one case's limits do not reach the next. In the third row
    // 2^26 pixels at 12 bytes make 805306368 bytes, which is 768 MB.
    const TDecodeLimitsScope Scope({C.MaxPixels, DefaultMaxProgressiveScans, C.MaxPixelMemory});
    EXPECT_EQ(PixelMemoryBudget(), C.Budget) << C.MaxPixels << " " << C.MaxPixelMemory;
  }
  EXPECT_EQ(PixelMemoryBudget(), Int64(192) << 20);
  EXPECT_THROW(TDecodeLimitsScope({DefaultMaxDecodePixels, 1, -1}), EInvalidOperation);
  EXPECT_THROW(TDecodeLimitsScope({DefaultMaxDecodePixels, 1, MaxPixelMemoryLimit + 1}),
               EInvalidOperation);
}

// Sections charge their bytes while they live; one that would pass the budget is refused with
// an error naming its holder, before anything is allocated, and frees nothing of the others.
TEST(PixelMemory, SectionsChargeTheirBytesAndAreRefusedPastTheBudget) {
  const Int64 Start = PixelMemoryInUse();
  const TDecodeLimitsScope Scope({DefaultMaxDecodePixels, 1, Start + 100 * 1024});
  TSection A = NewSection(100, 100); // 300 bytes a row, 30000 in all
  ASSERT_NE(A, nullptr);
  EXPECT_EQ(PixelMemoryInUse(), Start + 30000);
  TSection B = NewSection(100, 200);
  EXPECT_EQ(PixelMemoryInUse(), Start + 90000);
  {
    const TPixelMemoryHolder Outer("the form");
    const TPixelMemoryHolder Holder("Glyph7's cache");
    try {
      // This asks for 300 * 50 = 15000 bytes, or 14.6 KB, while 102400 - 90000 = 12400 bytes, or
      // 12.1 KB, are left. The message names the inner of the two holders.
      NewSection(100, 50);
      ADD_FAILURE() << "a section past the budget was made";
    } catch (const EOutOfPixelMemory& E) {
      EXPECT_EQ(E.Message(), "Glyph7's cache needs 14.6 KB of pixel memory, more than the 12.1 KB "
                             "left of the budget of 100.0 KB");
    }
  }
  try {
    NewSection(1000, 1000);
    ADD_FAILURE() << "a section past the budget was made";
  } catch (const EOutOfPixelMemory& E) {
    EXPECT_EQ(E.Message().rfind("a picture needs 2.9 MB of pixel memory", 0), 0u) << E.Message();
  }
  EXPECT_EQ(PixelMemoryInUse(), Start + 90000);
  A.reset();
  EXPECT_EQ(PixelMemoryInUse(), Start + 60000);
  // The temporary section dies at the end of this statement, so only B's 60000 bytes remain
  // charged.
  EXPECT_NE(NewSection(100, 100), nullptr); // what A gave back can be taken again
  B.reset();
  EXPECT_EQ(PixelMemoryInUse(), Start);
}

TEST(PixelMemory, ChargesMoveAndReleaseOnce) {
  const Int64 Start = PixelMemoryInUse();
  TPixelMemoryCharge A(1000);
  TPixelMemoryCharge B(std::move(A));
  EXPECT_EQ(PixelMemoryInUse(), Start + 1000);
  TPixelMemoryCharge C(24);
  // C drops its own 24 bytes as it takes over the 1000, so the total is Start + 1000, not Start +
  // 1024.
  C = std::move(B);
  EXPECT_EQ(PixelMemoryInUse(), Start + 1000);
  C = {};
  EXPECT_EQ(PixelMemoryInUse(), Start);
}
