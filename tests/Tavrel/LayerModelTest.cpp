#include "LayerFixture.h"
#include "Platform/Classes/ClassRegistry.h"
#include "Platform/Classes/ComponentStream.h"
#include "Platform/Classes/TypeInfo.h"
#include "Platform/Windows/Paint.h"

using namespace LayerFixture;

namespace {

// True if the control's window has something to repaint.
bool HasUpdate(TWinControl* C) {
  TRect R;
  return GetUpdateRect(C->Handle(), &R, FALSE_) != FALSE_;
}

const TPropInfo& Prop(const TClassInfo& Info, const char* Name) {
  const TPropInfo* P = Info.FindProperty(Name);
  EXPECT_NE(P, nullptr) << Name;
  return *P;
}

} // namespace

TEST_F(LayerTest, NewLayerDefaults) {
  auto* L = Add<TLayer>(Form.get(), Bounds(0, 0, 10, 10));
  EXPECT_EQ(L->Caption(), "");
  EXPECT_EQ(L->CaptionFX(), tfxNone);
  EXPECT_EQ(L->CaptionAlign(), Channels::aCenter);
  for (int I = 0; I < 4; ++I)
    EXPECT_EQ(L->Offset(I), 0);
  EXPECT_EQ(L->Outer(), 0);
  EXPECT_EQ(L->MaskAlign(), Channels::aFrame);
  EXPECT_FALSE(L->Mask()->Active());
  EXPECT_EQ(L->Mask()->Mode(), Channels::cmAlphaChannel);
  EXPECT_FALSE(L->Cache()->Active());
  EXPECT_EQ(L->ControlStyle(),
            (TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks}));
}

TEST_F(LayerTest, PublishedPropertiesInTheirOrderWithDefaults) {
  const TClassInfo& Info = TLayer::StaticClassInfo();
  // The class's own properties follow what its bases publish, in declared order; those the
  // bases publish already keep their inherited slots.
  const char* Own[] = {"Caption",   "CaptionFX",   "CaptionAlign", "OffsetLeft",
                       "OffsetTop", "OffsetRight", "OffsetBottom", "Mask",
                       "MaskAlign", "Outer",       "OnMouseLeave", "OnMouseEnter"};
  std::vector<std::string> Names;
  for (const auto& P : Info.Properties())
    Names.push_back(P.Name);
  auto At = [&](const char* Name) {
    return std::find(Names.begin(), Names.end(), Name) - Names.begin();
  };
  const auto Inherited =
      static_cast<std::ptrdiff_t>(TCustomControl::StaticClassInfo().Properties().size());
  EXPECT_GE(At(Own[0]), Inherited);
  for (std::size_t I = 1; I < std::size(Own); ++I)
    EXPECT_LT(At(Own[I - 1]), At(Own[I])) << Own[I - 1] << " before " << Own[I];
  for (const char* Name :
       {"Align",      "Visible",     "Enabled",   "Color",          "ParentColor", "Font",
        "ParentFont", "Hint",        "ShowHint",  "ParentShowHint", "PopupMenu",   "OnClick",
        "OnDblClick", "OnMouseDown", "OnMouseUp", "OnMouseMove",    "OnExit",      "OnEnter",
        "OnKeyDown",  "OnKeyPress",  "OnKeyUp"})
    EXPECT_LT(At(Name), static_cast<std::ptrdiff_t>(Names.size())) << Name << " is published";

  EXPECT_EQ(Prop(Info, "CaptionAlign").Default, Channels::aCenter);
  EXPECT_EQ(Prop(Info, "MaskAlign").Default, Channels::aFrame);
  EXPECT_EQ(Prop(Info, "Color").Default, static_cast<Int64>(clWindow));
  EXPECT_EQ(Prop(Info, "ParentColor").Default, 1);
  EXPECT_EQ(Prop(Info, "OffsetBottom").Default, 0);
  // A button layer publishes MaskAlign again with its own default.
  EXPECT_EQ(Prop(TButtonLayer::StaticClassInfo(), "MaskAlign").Default, Channels::aCenter);
  EXPECT_EQ(Prop(TButtonLayer::StaticClassInfo(), "GlyphActive").Default, 255);
  EXPECT_EQ(Prop(TButtonLayer::StaticClassInfo(), "GlyphInactive").Default, 64);
  EXPECT_EQ(Prop(TImageLayer::StaticClassInfo(), "ImageAlign").Default, Channels::aCenter);
  EXPECT_EQ(Prop(TImageLayer::StaticClassInfo(), "Scale").Default, jsFullSize);

  // Color is stored only where it is not taken from the parent.
  auto* L = Add<TLayer>(Form.get(), Bounds(0, 0, 10, 10));
  EXPECT_FALSE(Prop(Info, "Color").IsStored(*L));
  L->SetColor(clRed);
  EXPECT_TRUE(Prop(Info, "Color").IsStored(*L));
}

TEST_F(LayerTest, SettersRepaintOnlyWhatTheChangeNeeds) {
  auto* L = Add<TLayer>(Form.get(), Bounds(10, 10, 50, 40));
  L->SetColor(clNone);
  ShowAndPaint();
  ASSERT_TRUE(L->HandleAllocated());
  ASSERT_FALSE(HasUpdate(L));
  const Integer Dirty = L->CacheDirty();

  // Without a caption its effect and alignment change nothing visible.
  L->SetCaptionFX(tfxEmboss);
  L->SetCaptionAlign(Channels::aUp);
  EXPECT_EQ(L->CaptionFX(), tfxEmboss);
  EXPECT_EQ(L->CacheDirty(), Dirty);
  EXPECT_FALSE(HasUpdate(L));

  // The same offset again neither realigns nor repaints; a new one does both.
  L->SetOffset(1, 0);
  EXPECT_FALSE(HasUpdate(L));
  L->SetOffset(1, 3);
  EXPECT_TRUE(HasUpdate(L));
  EXPECT_GT(L->CacheDirty(), Dirty);
  Pump();

  // Outer moves aligned children only.
  const Integer Before = L->CacheDirty();
  L->SetOuter(4);
  EXPECT_FALSE(HasUpdate(L));
  EXPECT_EQ(L->CacheDirty(), Before);

  // MaskAlign of an empty mask is only stored.
  L->SetMaskAlign(Channels::aCenter);
  EXPECT_FALSE(HasUpdate(L));
  // Setting an empty mask on a control without one changes nothing visible.
  L->SetMask(nullptr);
  EXPECT_FALSE(HasUpdate(L));
  auto M = FilledChannel(Channels::cmAlphaChannel, 4, 4, 0);
  L->SetMask(M.get());
  EXPECT_TRUE(HasUpdate(L));
  Pump();
  L->SetMask(nullptr); // empties the mask and repaints
  EXPECT_FALSE(L->Mask()->Active());
  EXPECT_TRUE(HasUpdate(L));
}

TEST_F(LayerTest, ChangesBeforeTheWindowExistsInvalidateNothing) {
  auto* L = Add<TLayer>(Form.get(), Bounds(10, 10, 50, 40));
  L->SetCaption("x");
  L->SetOffset(0, 5);
  L->SetCaptionFX(tfxShadow);
  EXPECT_FALSE(L->HandleAllocated());
  EXPECT_EQ(L->CacheDirty(), 0);
}

TEST_F(LayerTest, OffsetsAndOuterInsetAlignedChildren) {
  auto* L = Add<TLayer>(Form.get(), Bounds(0, 0, 100, 50));
  L->SetOffset(0, 2);
  L->SetOffset(1, 3);
  L->SetOffset(2, 4);
  L->SetOffset(3, 5);
  L->SetOuter(1);
  auto* Child = Add<TLayer>(L, Bounds(0, 0, 5, 5));
  Child->SetAlign(alClient);
  ShowAndPaint();
  EXPECT_EQ(Child->BoundsRect(), Bounds(3, 4, 92, 40));
}

TEST_F(LayerTest, AdjustRectInAndOut) {
  auto* L = Add<TLayer>(Form.get(), Bounds(0, 0, 100, 50));
  L->SetOffset(0, 2);
  L->SetOffset(1, -3);
  L->SetOffset(2, 4);
  L->SetOffset(3, 5);
  const TRect R{10, 20, 30, 40};
  EXPECT_EQ(L->AdjustRectIn(R), Rect(12, 17, 26, 35));
  EXPECT_EQ(L->AdjustRectOut(L->AdjustRectIn(R)), R);
  // A negative offset enlarges the content beyond the client area.
  EXPECT_EQ(L->ContentRect().Top, -3);
}

TEST_F(LayerTest, MouseEnterAndLeaveFireForEveryMessage) {
  auto* L = Add<TLayer>(Form.get(), Bounds(0, 0, 10, 10));
  int Enter = 0, Leave = 0;
  L->OnMouseEnter = [&](TObject* Sender) {
    EXPECT_EQ(Sender, L);
    ++Enter;
  };
  L->OnMouseLeave = [&](TObject*) { ++Leave; };
  L->Perform(CM_MOUSEENTER, 0, 0);
  L->Perform(CM_MOUSEENTER, 0, reinterpret_cast<LPARAM>(Form.get()));
  L->Perform(CM_MOUSELEAVE, 7, 9);
  EXPECT_EQ(Enter, 2);
  EXPECT_EQ(Leave, 1);
}

namespace {

struct TAlignRange {
  const char* ClassName;
  const char* Property;
  TAligns First, Last;
};

const TAlignRange AlignRanges[] = {
    {"TLayer", "CaptionAlign", Channels::aCenter, Channels::aRightDown},
    {"TLayer", "MaskAlign", Channels::aFrame, Channels::aTile},
    {"TButtonLayer", "MaskAlign", Channels::aFrame, Channels::aTile},
    {"TImageLayer", "ImageAlign", Channels::aCenter, Channels::aStretch},
};

// A text form holding one control of ClassName with Property = Value.
std::string OneControlForm(const std::string& ClassName, const std::string& Property,
                           const std::string& Value) {
  return "object F: TForm\n  object L: " + ClassName + "\n    " + Property + " = " + Value +
         "\n  end\nend\n";
}

void ReadForm(const std::string& Text, TForm& Into) {
  TMemoryStream Stream;
  Stream.WriteBuffer(Text.data(), static_cast<Integer>(Text.size()));
  Stream.SetPosition(0);
  ReadComponentFile(Stream, &Into);
}

} // namespace

// Each alignment property keeps to its subrange: an alignment outside it (CaptionAlign = aTile,
// MaskAlign = aStretch, ImageAlign = aFrameBottom) is refused by the form reader and the setters.
TEST_F(LayerTest, AlignmentsKeepToTheirSubranges) {
  RegisterLayerClasses();
  for (const TAlignRange& R : AlignRanges) {
    const TPropInfo& P = Prop(FindClass(R.ClassName), R.Property);
    EXPECT_EQ(P.MinValue, R.First) << R.Property;
    EXPECT_EQ(P.MaxValue, R.Last) << R.Property;
    for (int A = Channels::aFrame; A <= Channels::aStretch; ++A) {
      const auto Align = static_cast<TAligns>(A);
      const bool InRange = Align >= R.First && Align <= R.Last;
      const std::string Where =
          std::string(R.ClassName) + "." + R.Property + " = " + Channels::AlignName(Align);
      // The reader refuses an identifier outside the subrange as it refuses a misspelt one.
      auto Read = std::make_unique<TForm>(nullptr);
      if (InRange) {
        ReadForm(OneControlForm(R.ClassName, R.Property, Channels::AlignName(Align)), *Read);
        TComponent* C = Read->FindComponent("L");
        ASSERT_NE(C, nullptr) << Where;
        EXPECT_EQ(P.GetOrd(*C), Align) << Where;
      } else {
        EXPECT_THROW(
            ReadForm(OneControlForm(R.ClassName, R.Property, Channels::AlignName(Align)), *Read),
            EReadError)
            << Where;
      }
      // The setter given one from code raises the range error and keeps its value.
      std::unique_ptr<TComponent> C(FindClass(R.ClassName).Create(nullptr));
      const Int64 Before = P.GetOrd(*C);
      if (InRange) {
        EXPECT_NO_THROW(P.SetOrd(*C, Align)) << Where;
        EXPECT_EQ(P.GetOrd(*C), Align) << Where;
      } else {
        EXPECT_THROW(P.SetOrd(*C, Align), ERangeError) << Where;
        EXPECT_EQ(P.GetOrd(*C), Before) << Where;
      }
    }
  }
  std::unique_ptr<TForm> Misspelt = std::make_unique<TForm>(nullptr);
  EXPECT_THROW(ReadForm(OneControlForm("TLayer", "MaskAlign", "aCentre"), *Misspelt), EReadError);
}

// Offsets and the outer margin keep to the coordinate range, so the content rectangle formed
// from them cannot overflow (as it would from -2147483648). Values past the range are refused by
// the reader and the setters alike; those at its limits lay out and paint.
TEST_F(LayerTest, MarginsKeepToTheCoordinateRange) {
  RegisterLayerClasses();
  const char* Names[] = {"OffsetLeft", "OffsetTop", "OffsetRight", "OffsetBottom", "Outer"};
  const Int64 Refused[] = {INT32_MIN, Int64(MinCoordinate) - 1, Int64(MaxCoordinate) + 1,
                           INT32_MAX};
  const Int64 Taken[] = {MinCoordinate, -1, 1, MaxCoordinate};
  for (const char* Name : Names) {
    const TPropInfo& P = Prop(TLayer::StaticClassInfo(), Name);
    for (Int64 Value : Refused) {
      auto Read = std::make_unique<TForm>(nullptr);
      EXPECT_THROW(ReadForm(OneControlForm("TLayer", Name, std::to_string(Value)), *Read),
                   EReadError)
          << Name << " = " << Value;
      TLayer L(nullptr);
      EXPECT_THROW(P.SetOrd(L, Value), ERangeError) << Name << " = " << Value;
      EXPECT_EQ(P.GetOrd(L), 0) << Name << " = " << Value;
    }
    for (Int64 Value : Taken) {
      auto* L = Add<TLayer>(Form.get(), Bounds(10, 10, 60, 40));
      L->SetCaption("&Edge");
      L->SetColor(clRed);
      auto* Child = Add<TLayer>(L, Bounds(0, 0, 5, 5));
      Child->SetAlign(alClient);
      P.SetOrd(*L, Value);
      EXPECT_EQ(P.GetOrd(*L), Value) << Name;
      ShowAndPaint();
      // Offsets move the content's sides in from the client's 60 x 40; the outer margin does not.
      Int64 Sides[4] = {0, 0, 60, 40};
      for (int I = 0; I < 4; ++I)
        if (P.Name == Names[I]) Sides[I] += I < 2 ? Value : -Value;
      EXPECT_EQ(L->ContentRect(),
                Rect(static_cast<Integer>(Sides[0]), static_cast<Integer>(Sides[1]),
                     static_cast<Integer>(Sides[2]), static_cast<Integer>(Sides[3])))
          << Name << " = " << Value;
      delete L;
    }
  }
}
