/*
 * Pins down how channels hold their pixels and when they report a change. On an inactive channel a
 * size is only recorded; SetActive(true) then allocates zeroed storage for it, which the tests
 * read through Bits, Seek and Palette. TChannel and TRGBChannel share the rules for stride,
 * alignment and bottom-up rows, so some tests run both through a TProChannel pointer. Events are
 * counted by an OnChange handler: giving up active storage raises one, and a completed Assign
 * raises another.
 */
#include "ChannelFixtures.h"
#include "Platform/Core/Exceptions.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>

using namespace ChannelFixtures;

namespace {

// Counts OnChange calls and records what the handler could see at the time.
struct ChangeLog {
  int Calls = 0;
  // Overwritten by each call, so it tells the state during the latest one only.
  bool ActiveSeen = false;
  void Attach(TChannel& C) {
    C.SetOnChange([this, &C](Platform::TObject* Sender) {
      EXPECT_EQ(Sender, &C);
      ++Calls;
      ActiveSeen = C.Active();
    });
  }
};

} // namespace

TEST(ChannelBuffer, NewChannelsAreInactiveAndEmpty) {
  TChannel C(cmAlphaChannel);
  TRGBChannel S;
  EXPECT_FALSE(C.Active());
  EXPECT_EQ(C.Size(), (TPoint{0, 0}));
  EXPECT_EQ(C.GetExtents(), Platform::Rect(0, 0, 0, 0));
  EXPECT_EQ(C.DataSize(), 0);
  EXPECT_EQ(C.PixelSize(), 1);
  EXPECT_EQ(S.PixelSize(), 3);
  EXPECT_EQ(C.Mode(), cmAlphaChannel);
  EXPECT_EQ(S.Bitmap(), nullptr);
}

TEST(ChannelBuffer, AlignToDWord) {
  const std::pair<int, int> Cases[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {12, 12}, {15, 16}};
  for (auto [N, Expected] : Cases)
    EXPECT_EQ(AlignToDWord(N), Expected) << N;
  // A row walk that stands just past a row's pixels reaches the next stored row.
  alignas(4) Byte Block[32] = {};
  // Five bytes in, the next multiple of four is offset 8. The second call must leave the pointer
  // there, or a walk over rows without padding would skip data.
  Byte* P = Block + 5;
  AlignPointerToDWord(P);
  EXPECT_EQ(P, Block + 8);
  AlignPointerToDWord(P);
  EXPECT_EQ(P, Block + 8);
}

// The stride is width times pixel size, rounded up to a multiple of four: five RGB pixels take 15
// bytes, stored as 16, and three such rows make 48.
TEST(ChannelBuffer, StridesAndDataSize) {
  struct Case {
    int Width, Height;
    bool Rgb;
    int Stride, DataSize;
  } Cases[] = {{1, 1, false, 4, 4},
               {5, 2, false, 8, 16},
               {4, 1, true, 12, 12},
               {5, 3, true, 16, 48},
               {3, 2, false, 4, 8}};
  for (const auto& C : Cases) {
    std::unique_ptr<TProChannel> Ch;
    if (C.Rgb)
      Ch = std::make_unique<TRGBChannel>();
    else
      Ch = std::make_unique<TChannel>(cmAlphaChannel);
    Ch->SetSize({C.Width, C.Height});
    // Read before activation, so the amount follows from the size alone and needs no storage.
    EXPECT_EQ(Ch->DataSize(), C.DataSize);
    Ch->SetActive(true);
    EXPECT_EQ(Ch->View().Stride(), C.Stride);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(Ch->Bits()) % 4, 0u);
  }
}

// Seek(X, Y) lands (Height - Y) * Stride + X * PixelSize bytes after Bits. With height 3, Y = 2
// skips one stored row and so reaches image row 1; a caller holding a zero-based row passes Y + 1.
TEST(ChannelBuffer, SeekTakesAnExclusiveBottomEdge) {
  for (const bool Rgb : {false, true}) {
    std::unique_ptr<TProChannel> Ch;
    if (Rgb)
      Ch = std::make_unique<TRGBChannel>();
    else
      Ch = std::make_unique<TChannel>(cmColorChannel);
    Ch->SetSize({5, 3});
    Ch->SetActive(true);
    const int Stride = Ch->View().Stride();
    const int PS = Ch->PixelSize();
    EXPECT_EQ(Ch->Seek(0, 3), Ch->Bits());                   // bottom row is stored first
    EXPECT_EQ(Ch->Seek(0, 1), Ch->Bits() + 2 * Stride);      // top row is stored last
    EXPECT_EQ(Ch->Seek(4, 2), Ch->Bits() + Stride + 4 * PS); // pixel (4, 1)
  }
}

TEST(ChannelBuffer, ActivationZeroFillsPixelsAndPalette) {
  TChannel C(cmColorChannel);
  C.SetSize({7, 3});
  C.SetActive(true);
  ASSERT_TRUE(C.Active());
  EXPECT_TRUE(std::all_of(C.Bits(), C.Bits() + C.DataSize(), [](Byte B) { return B == 0; }));
  EXPECT_TRUE(std::all_of(C.Palette(), C.Palette() + 1024, [](Byte B) { return B == 0; }));
}

TEST(ChannelBuffer, SetActiveAndSetSizeRaiseChangeOnlyOnDeactivation) {
  TChannel C(cmAlphaChannel);
  ChangeLog Log;
  Log.Attach(C);
  C.SetActive(false); // already inactive: nothing
  C.SetSize({4, 4});  // inactive: only the size changes
  EXPECT_FALSE(C.Active());
  EXPECT_EQ(C.Size(), (TPoint{4, 4}));
  C.SetActive(true); // activation raises nothing
  C.SetActive(true);
  EXPECT_EQ(Log.Calls, 0);

  *C.Seek(0, 1) = 9;
  C.SetSize({4, 4}); // same size: nothing, content kept
  EXPECT_EQ(Log.Calls, 0);
  EXPECT_EQ(*C.Seek(0, 1), 9);

  // An active channel takes a new size by giving up its storage and allocating again, so the 9 is
  // lost although its position still exists.
  C.SetSize({2, 3}); // new size: one change (the deactivation), fresh zeroed storage
  EXPECT_EQ(Log.Calls, 1);
  EXPECT_TRUE(Log.ActiveSeen); // the handler runs before the state changes
  EXPECT_TRUE(C.Active());
  EXPECT_EQ(*C.Seek(0, 1), 0);

  C.SetActive(false);
  EXPECT_EQ(Log.Calls, 2);
  C.SetActive(false);
  EXPECT_EQ(Log.Calls, 2);
}

TEST(ChannelBuffer, DestroyingAnActiveChannelReportsOnce) {
  int Calls = 0;
  {
    TChannel C(cmAlphaChannel);
    // Calls lives outside the block because the destructor raises this event and the count is read
    // after it.
    C.SetOnChange([&](Platform::TObject*) { ++Calls; });
    C.SetSize({2, 2});
    C.SetActive(true);
  }
  EXPECT_EQ(Calls, 1);
  {
    TChannel C(cmAlphaChannel);
    C.SetOnChange([&](Platform::TObject*) { ++Calls; });
  }
  EXPECT_EQ(Calls, 1);
}

// The storage has to be released even when the handler throws, and the exception still reaches the
// caller.
TEST(ChannelBuffer, AFailingChangeHandlerStillLeavesTheChannelInactive) {
  TChannel C(cmAlphaChannel);
  C.SetSize({2, 2});
  C.SetActive(true);
  C.SetOnChange([](Platform::TObject*) { throw Platform::Exception("handler failed"); });
  EXPECT_THROW(C.SetActive(false), Platform::Exception);
  EXPECT_FALSE(C.Active());
  EXPECT_EQ(C.Bits(), nullptr);
  C.SetOnChange(nullptr);
}

TEST(ChannelBuffer, AssignCopiesAcrossModesAndKeepsTheMode) {
  auto Source = MakeChannel(cmColorChannel, {{1, 2, 3}, {4, 5, 6}});
  SetEntry(*Source, 5, 10, 20, 30);
  // The fourth byte of entry 5 is set as well: Assign copies it as it is, whereas saving to a
  // stream writes 0 in its place.
  Source->Palette()[4 * 5 + 3] = 77;

  TChannel Target(cmAlphaChannel);
  ChangeLog Log;
  Log.Attach(Target);
  Target.Assign(Source.get()); // inactive target: one change, at completion
  EXPECT_EQ(Log.Calls, 1);
  EXPECT_EQ(Target.Mode(), cmAlphaChannel);
  EXPECT_EQ(Target.Size(), (TPoint{3, 2}));
  EXPECT_EQ(ByteAt(Target, 2, 1), 6);
  EXPECT_EQ(std::memcmp(Target.Palette(), Source->Palette(), 1024), 0); // all 1024 bytes

  Target.Assign(Source.get()); // active target: deactivation, then completion
  // One event from the first Assign plus two from the second.
  EXPECT_EQ(Log.Calls, 3);
}

TEST(ChannelBuffer, AssignFromNothingEmptiesButKeepsTheSize) {
  struct Case {
    const char* Name;
    bool TargetActive;
    int ExpectedCalls;
  } Cases[] = {{"active target", true, 1}, {"inactive target", false, 0}};
  for (const auto& Cs : Cases) {
    // A null source and an inactive one must act alike. The inactive one is 9x9, so a size copied
    // by mistake would show against the target's 4x2.
    for (const bool FromNil : {true, false}) {
      TChannel Target(cmAlphaChannel);
      Target.SetSize({4, 2});
      Target.SetActive(Cs.TargetActive);
      ChangeLog Log;
      Log.Attach(Target);
      TChannel Inactive(cmAlphaChannel);
      Inactive.SetSize({9, 9});
      Target.Assign(FromNil ? nullptr : &Inactive);
      EXPECT_FALSE(Target.Active()) << Cs.Name;
      EXPECT_EQ(Target.Size(), (TPoint{4, 2})) << Cs.Name;
      EXPECT_EQ(Log.Calls, Cs.ExpectedCalls) << Cs.Name;
    }
  }
  // Another persistent class is ignored silently, not refused.
  TChannel Target(cmAlphaChannel);
  TRGBChannel Surface;
  EXPECT_NO_THROW(Target.Assign(&Surface));
}

// Assigning to an active channel deactivates it first, which would destroy the source when both
// are the same object. This case therefore has to leave the channel alone and raise nothing.
TEST(ChannelBuffer, AssigningAChannelToItselfKeepsItsContent) {
  auto C = MakeChannel(cmAlphaChannel, {{7, 8}});
  int Calls = 0;
  C->SetOnChange([&](Platform::TObject*) { ++Calls; });
  C->Assign(C.get());
  EXPECT_TRUE(C->Active());
  EXPECT_EQ(ByteAt(*C, 1, 0), 8);
  EXPECT_EQ(Calls, 0);
}

// One zero dimension is enough to refuse activation, and the failed attempt must leave no bitmap
// behind.
TEST(ChannelBuffer, SurfaceWithoutPixelsCannotBeActivated) {
  for (const TPoint Size : {TPoint{0, 5}, TPoint{5, 0}, TPoint{0, 0}}) {
    TRGBChannel S;
    S.SetSize(Size);
    try {
      S.SetActive(true);
      FAIL() << "activated " << Size.X << "x" << Size.Y;
    } catch (const EChannelError& E) {
      EXPECT_STREQ(E.what(), "Unable to Create DIB Section!");
    }
    EXPECT_FALSE(S.Active());
    EXPECT_EQ(S.Bitmap(), nullptr);
  }
}

TEST(ChannelBuffer, SurfaceLivesInABitmapSection) {
  TRGBChannel S;
  S.SetSize({5, 3});
  S.SetActive(true);
  ASSERT_NE(S.Bitmap(), nullptr);
  EXPECT_EQ(S.Bitmap()->Bits(), S.Bits());
  EXPECT_EQ(S.Bitmap()->Stride(), 16);
  EXPECT_FALSE(S.Bitmap()->TopDown());
  // Pointers taken from Bitmap() or Bits() before a resize must be fetched again after it.
  S.SetSize({6, 3}); // recreated at the new size
  EXPECT_EQ(S.Bitmap()->Width(), 6);
  S.SetActive(false);
  EXPECT_EQ(S.Bitmap(), nullptr);
  EXPECT_EQ(S.Bits(), nullptr);
}

TEST(ChannelBuffer, AbsurdSizesFailAsOutOfMemory) {
  TChannel C(cmAlphaChannel);
  // 70000 * 70000 is 4,900,000,000, which cut to 32 bits would be 605,032,704 and look like a
  // usable size. The amount has to be judged before such a wrap.
  C.SetSize({70000, 70000}); // beyond 2 GiB
  EXPECT_THROW(C.SetActive(true), Platform::EOutOfMemory);
  EXPECT_FALSE(C.Active());
  // A negative width passes SetSize and is refused only once storage is needed.
  C.SetSize({-4, 4});
  EXPECT_THROW(C.SetActive(true), Platform::EOutOfMemory);
  EXPECT_FALSE(C.Active());
}
