// A published channel in a form stream: the binary property "Data", written only where the
// channel differs from the ancestor's (or, without an ancestor, where it is active).
#include "Channels/Channel.h"
#include "StreamHelpers.h"
#include "TestComponents.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace TestClasses;
using Channels::TChannel;

namespace {

// Publishes two channels on a small component, one alpha and one colour, and checks when their
// data enters a form stream and what comes back. Tests fill channels with predictable bytes, write
// the holder as text or binary, with or without an ancestor, and search the output or read it into
// a second holder. Reading changes only what the stream contains, so an inherited form is rebuilt
// by reading the ancestor first and the differences after it.
class TChannelHolder : public TComponent {
public:
  explicit TChannelHolder(TComponent* AOwner) : TComponent(AOwner) {}
  // The static is built once, on first use. The accessors return the address of the member, so
  // reading fills the holder's own channel.
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo Info("TChannelHolder", &TComponent::StaticClassInfo(),
                                 [](TClassInfo& I) {
                                   TClassBuilder<TChannelHolder>(I)
                                       .Object("Mask", [](TChannelHolder& H) { return &H.Mask; })
                                       .Object("Glyph", [](TChannelHolder& H) { return &H.Glyph; })
                                       .Creatable();
                                 });
    return Info;
  }
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

  TChannel Mask{Channels::cmAlphaChannel};
  TChannel Glyph{Channels::cmColorChannel};
};

// Gives the channel content that depends only on its size, mode and seed, so two equal calls make
// equal channels. Values wrap at 256. With width 3, height 2 and seed 10, the stride of 4 gives
// eight bytes, 10 to 17, row padding included.
void Fill(TChannel& C, Integer W, Integer H, Byte Seed) {
  C.SetSize(TPoint{W, H});
  C.SetActive(true);
  for (Integer I = 0; I < C.DataSize(); ++I)
    C.Bits()[I] = static_cast<Byte>(Seed + I);
  // Only the colour channel gets a palette. Every fourth byte stays 0; with seed 10 the palette
  // starts 30, 31, 32, 0, 34.
  if (C.Mode() == Channels::cmColorChannel)
    for (std::size_t I = 0; I < Channels::PaletteBytes; ++I)
      C.Palette()[I] = (I % 4 == 3) ? 0 : static_cast<Byte>(Seed * 3 + I);
}

std::string Written(TChannelHolder& H, TChannelHolder* Ancestor = nullptr) {
  return ToText(&H, Ancestor);
}

// Looks for the start of the binary value in the text, which is present only if the channel was
// stored.
bool Stores(const std::string& Text, const char* Property) {
  return Text.find(std::string(Property) + ".Data = {") != std::string::npos;
}

class ChannelPersistence : public testing::Test {
protected:
  void SetUp() override {
    // Runs before every test; registering the same class again is allowed.
    RegisterClass(TChannelHolder::StaticClassInfo());
    A.SetName("Holder");
    B.SetName("Holder");
  }
  TChannelHolder A{nullptr}, B{nullptr};
};

TEST_F(ChannelPersistence, WithoutAncestorOnlyActiveChannelsAreStored) {
  A.Mask.SetSize(TPoint{5, 5}); // inactive, whatever its size
  EXPECT_EQ(Written(A), "object Holder: TChannelHolder\r\nend\r\n");
  Fill(A.Glyph, 3, 2, 10);
  const std::string Text = Written(A);
  EXPECT_FALSE(Stores(Text, "Mask"));
  EXPECT_TRUE(Stores(Text, "Glyph"));
  // 40-byte header, 1024 palette bytes, two rows of stride 4.
  TMemoryStream Binary;
  WriteComponent(Binary, &A);
  const auto& Bytes = Binary.Bytes();
  const std::string Name = "Glyph.Data";
  // The property's name stands in the binary stream as plain characters, followed at once by the
  // value's type byte.
  const auto At = std::search(Bytes.begin(), Bytes.end(), Name.begin(), Name.end());
  ASSERT_NE(At, Bytes.end());
  const auto Value = At + static_cast<std::ptrdiff_t>(Name.size());
  EXPECT_EQ(Value[0], vaBinary);
  // The length is stored low byte first: 40 + 1024 + 8 = 1072, which is 30 04 00 00 in
  // hexadecimal.
  EXPECT_EQ(Value[1] | (Value[2] << 8) | (Value[3] << 16) | (Value[4] << 24), 1072);
  EXPECT_EQ(Value[5], 40);
}

TEST_F(ChannelPersistence, ReadingRestoresTheChannelAndLeavesAbsentOnesAlone) {
  Fill(A.Glyph, 3, 2, 10);
  Fill(B.Mask, 4, 4, 1); // not in A's stream: must stay as it is
  ReadText(Written(A), &B);
  EXPECT_TRUE(B.Glyph.Active());
  EXPECT_EQ(B.Glyph.Size(), (TPoint{3, 2}));
  // Compares all eight bytes, so the padding at the end of each row must survive too.
  EXPECT_EQ(std::vector<Byte>(B.Glyph.Bits(), B.Glyph.Bits() + B.Glyph.DataSize()),
            std::vector<Byte>(A.Glyph.Bits(), A.Glyph.Bits() + A.Glyph.DataSize()));
  EXPECT_EQ(std::vector<Byte>(B.Glyph.Palette(), B.Glyph.Palette() + 1024),
            std::vector<Byte>(A.Glyph.Palette(), A.Glyph.Palette() + 1024));
  EXPECT_TRUE(B.Mask.Active());
  EXPECT_EQ(B.Mask.Bits()[0], 1);
}

// The stored test against an ancestor, case by case.
TEST_F(ChannelPersistence, AncestorDecidesWhatIsStored) {
  struct TCase {
    const char* Name;
    // Prepares both holders; the channels it does not touch stay equal and inactive.
    std::function<void(TChannelHolder& Ancestor, TChannelHolder& Form)> Setup;
    bool Stored;
  };
  const TCase Cases[] = {
      {"both inactive, same size and mode",
       [](TChannelHolder& An, TChannelHolder& F) {
         An.Glyph.SetSize(TPoint{2, 2});
         F.Glyph.SetSize(TPoint{2, 2});
       },
       false},
      {"both inactive, other size",
       [](TChannelHolder& An, TChannelHolder& F) {
         An.Glyph.SetSize(TPoint{2, 2});
         // The size alone counts as a difference, even though neither channel is active.
         F.Glyph.SetSize(TPoint{2, 3});
       },
       true},
      {"equal active channels",
       [](TChannelHolder& An, TChannelHolder& F) {
         Fill(An.Glyph, 3, 2, 7);
         Fill(F.Glyph, 3, 2, 7);
       },
       false},
      {"one palette entry differs",
       [](TChannelHolder& An, TChannelHolder& F) {
         Fill(An.Glyph, 3, 2, 7);
         Fill(F.Glyph, 3, 2, 7);
         // Byte 512 is the first byte of palette entry 128, not one of the fourth bytes that Fill
         // leaves at 0.
         F.Glyph.Palette()[512] ^= 1;
       },
       true},
      {"one pixel differs",
       [](TChannelHolder& An, TChannelHolder& F) {
         Fill(An.Glyph, 3, 2, 7);
         Fill(F.Glyph, 3, 2, 7);
         // With a stride of 4, byte 5 is the second pixel of the second stored row. Bytes 3 and 7
         // are padding.
         F.Glyph.Bits()[5] ^= 1;
       },
       true},
      {"heights differ",
       [](TChannelHolder& An, TChannelHolder& F) {
         Fill(An.Glyph, 3, 2, 7);
         Fill(F.Glyph, 3, 3, 7);
       },
       true},
      {"ancestor active, form emptied",
       [](TChannelHolder& An, TChannelHolder& F) {
         Fill(An.Glyph, 3, 2, 7);
         // The form's channel is inactive but must still be stored, or loading would leave the
         // ancestor's picture in place.
         F.Glyph.SetSize(TPoint{3, 2});
       },
       true},
  };
  for (const TCase& C : Cases) {
    // A new pair for each case, so no content carries over from the one before.
    TChannelHolder Ancestor(nullptr), Form(nullptr);
    Ancestor.SetName("Holder");
    Form.SetName("Holder");
    C.Setup(Ancestor, Form);
    EXPECT_EQ(Stores(Written(Form, &Ancestor), "Glyph"), C.Stored) << C.Name;
  }
}

TEST_F(ChannelPersistence, InheritedFormLoadsAncestorThenDifferences) {
  Fill(A.Mask, 4, 3, 20);
  Fill(A.Glyph, 2, 2, 30);
  TMemoryStream AncestorStream;
  WriteComponent(AncestorStream, &A);

  // Writing leaves the position at the end, so the stream is rewound before each read.
  AncestorStream.SetPosition(0);
  ReadComponent(AncestorStream, &B);
  B.Mask.SetActive(false); // the descendant clears the mask only
  const std::string Text = Written(B, &A);
  EXPECT_TRUE(Stores(Text, "Mask"));
  EXPECT_FALSE(Stores(Text, "Glyph"));

  TChannelHolder C(nullptr);
  AncestorStream.SetPosition(0);
  // The ancestor must come first: the text holds only the cleared mask, and reading it alone would
  // leave the glyph empty.
  ReadComponent(AncestorStream, &C);
  ReadText(Text, &C);
  EXPECT_FALSE(C.Mask.Active());
  EXPECT_TRUE(C.Glyph.Active());
  // This byte can only come from the ancestor's stream, since the text has no glyph data.
  EXPECT_EQ(C.Glyph.Bits()[0], 30);
}

} // namespace
