/*
 * Gives the streaming tests a small tree of components whose state can be written, read back and
 * compared. Each class describes itself once in StaticClassInfo, binding property names to
 * getters, setters and defaults, and ClassInfo returns that description for the actual object.
 * What does not fit a plain property goes through DefineProperties, which supplies a reader, a
 * writer and a condition for storing. Parent links are kept in both directions by TTestControl,
 * and GetChildren, SetParentComponent and SetChildOrder expose them to the streaming code. The
 * defaults given to the builder have to match the values a new object starts with, or a value left
 * out of the stream would come back changed.
 */
#pragma once
// Small component classes that publish one property of every kind, for the streaming tests.

#include "Platform/Classes/ClassRegistry.h"
#include "Platform/Classes/Component.h"
#include "Platform/Classes/Reader.h"
#include "Platform/Classes/Writer.h"
#include "Platform/Core/Colors.h"
#include "Platform/Core/Filer.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace TestClasses {

using namespace Platform;

enum TTestKind { tkNone_, tkOne_, tkTwo_ };
// The published names follow the order of the enumerators but are spelled differently: tkTwo_ has
// value 2 and so takes the third name, "teTwo". A test can thus tell the stored name from the C++
// one.
inline const TEnumInfo TestKindInfo{{"teNone", "teOne", "teTwo"}};
// Shared by Style and Anchors, which hold the set as a Byte. With one bit for each name in order,
// the Anchors default 3 is akLeft (1) plus akTop (2).
inline const TEnumInfo AnchorInfo{{"akLeft", "akTop", "akRight", "akBottom"}};

using TClickEvent = TNotifyEvent;
using TMoveEvent = std::function<void(TObject* Sender, int X)>;

// A nested persistent with a default, a colour and a set.
class TTestFont : public TPersistent {
public:
  static const TClassInfo& StaticClassInfo() {
    // The local static is built on the first call and shared afterwards, so its address can serve
    // as the identity of the class.
    static const TClassInfo Info("TTestFont", nullptr, [](TClassInfo& I) {
      TClassBuilder<TTestFont>(I)
          .String("Name", &TTestFont::Name, &TTestFont::SetName)
          .Integer("Height", &TTestFont::Height, &TTestFont::SetHeight, -11)
          .Color("Color", &TTestFont::Color, &TTestFont::SetColor, clWindowText)
          .Set("Style", AnchorInfo, &TTestFont::Style, &TTestFont::SetStyle, 0);
    });
    return Info;
  }
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

  std::string Name() const { return FName; }
  void SetName(const std::string& V) { FName = V; }
  Integer Height() const { return FHeight; }
  void SetHeight(Integer V) { FHeight = V; }
  TColor Color() const { return FColor; }
  void SetColor(TColor V) { FColor = V; }
  Byte Style() const { return FStyle; }
  void SetStyle(Byte V) { FStyle = V; }

private:
  std::string FName;
  // Height, colour and style start at the same values the builder names as defaults; change both
  // together.
  Integer FHeight = -11;
  TColor FColor = clWindowText;
  Byte FStyle = 0;
};

// A nested persistent that stores itself as the binary property "Data", only where it differs
// from the ancestor's (or, without one, where it holds bytes).
class TTestBlob : public TPersistent {
public:
  std::vector<Byte> Bytes;
  int Reads = 0;

protected:
  void DefineProperties(TFiler* Filer) override {
    // The last argument is worked out when the property is defined, from the ancestor the filer
    // carries at that moment.
    Filer->DefineBinaryProperty(
        "Data",
        [this](TStream& S) {
          ++Reads;
          // The stream's size decides the length, so old bytes are replaced and not appended to.
          // An empty stream leaves Bytes empty and skips the read, as data() may then be null.
          Bytes.resize(static_cast<std::size_t>(S.Size()));
          if (!Bytes.empty()) S.ReadBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
        },
        [this](TStream& S) {
          if (!Bytes.empty()) S.WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
        },
        HasData(Filer->Ancestor()));
  }

private:
  bool HasData(const TPersistent* Ancestor) const {
    // With a blob as ancestor any difference counts, including having become empty: {} against {1,
    // 2} is stored with no bytes, so that the ancestor's data is not inherited. An ancestor that
    // is null or of another type falls through to the plain test for content.
    if (const auto* A = dynamic_cast<const TTestBlob*>(Ancestor)) return A->Bytes != Bytes;
    return !Bytes.empty();
  }
};

class TTestControl : public TComponent {
public:
  // Number of live controls, derived classes included, so a test can see whether a failed or
  // finished read left instances behind.
  static inline int Alive = 0;

  explicit TTestControl(TComponent* AOwner) : TComponent(AOwner) { ++Alive; }
  // Children are not deleted here, only detached. Clearing their FParent keeps their own
  // destructors from calling RemoveChild on a destroyed parent, and leaving FParent's list keeps
  // the parent from holding a dead pointer.
  ~TTestControl() override {
    --Alive;
    for (TTestControl* C : FChildren)
      C->FParent = nullptr;
    if (FParent != nullptr) FParent->RemoveChild(this);
  }

  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo Info("TTestControl", &TComponent::StaticClassInfo(), [](TClassInfo& I) {
      // The entries differ on purpose in form: Left, Caption and Ratio are given no default, Width
      // and Small are, and Visible has a condition for storing besides its default. The nested
      // objects return addresses of members, so they live exactly as long as the control.
      TClassBuilder<TTestControl>(I)
          .Integer("Left", &TTestControl::Left, &TTestControl::SetLeft)
          .Integer("Width", &TTestControl::Width, &TTestControl::SetWidth, 0)
          .Integer("Small", &TTestControl::Small, &TTestControl::SetSmall, 0)
          .String("Caption", &TTestControl::Caption, &TTestControl::SetCaption)
          .Boolean("Visible", &TTestControl::Visible, &TTestControl::SetVisible, true,
                   &TTestControl::IsVisibleStored)
          .Enumeration("Kind", TestKindInfo, &TTestControl::Kind, &TTestControl::SetKind, tkNone_)
          .Set("Anchors", AnchorInfo, &TTestControl::Anchors, &TTestControl::SetAnchors, 3)
          .Color("Color", &TTestControl::Color, &TTestControl::SetColor, clWindow)
          .Float("Ratio", &TTestControl::Ratio, &TTestControl::SetRatio)
          .Object("Font", [](TTestControl& C) { return &C.FFont; })
          .Object("Blob", [](TTestControl& C) { return &C.FBlob; })
          .Component<TTestControl>("Buddy", &TTestControl::Buddy, &TTestControl::SetBuddy)
          .Event<TClickEvent>("OnClick", &TTestControl::OnClick, &TTestControl::SetOnClick)
          .Event<TMoveEvent>("OnMove", &TTestControl::OnMove, &TTestControl::SetOnMove)
          .Creatable();
    });
    return Info;
  }
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

  Integer Left() const { return FLeft; }
  void SetLeft(Integer V) { FLeft = V; }
  Integer Width() const { return FWidth; }
  void SetWidth(Integer V) { FWidth = V; }
  ShortInt Small() const { return FSmall; }
  void SetSmall(ShortInt V) { FSmall = V; }
  std::string Caption() const { return FCaption; }
  void SetCaption(const std::string& V) { FCaption = V; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool V) { FVisible = V; }
  // Lets a test suppress the storing of Visible through FHideVisible, whatever value Visible has.
  bool IsVisibleStored() const { return !FHideVisible; }
  TTestKind Kind() const { return FKind; }
  void SetKind(TTestKind V) { FKind = V; }
  Byte Anchors() const { return FAnchors; }
  void SetAnchors(Byte V) { FAnchors = V; }
  TColor Color() const { return FColor; }
  void SetColor(TColor V) { FColor = V; }
  double Ratio() const { return FRatio; }
  void SetRatio(double V) { FRatio = V; }
  TTestFont& Font() { return FFont; }
  TTestBlob& Blob() { return FBlob; }
  TTestControl* Buddy() const { return FBuddy; }
  void SetBuddy(TTestControl* V) { FBuddy = V; }
  const TClickEvent& OnClick() const { return FOnClick; }
  void SetOnClick(TClickEvent V) { FOnClick = std::move(V); }
  const TMoveEvent& OnMove() const { return FOnMove; }
  void SetOnMove(TMoveEvent V) { FOnMove = std::move(V); }
  std::vector<std::string>& Notes() { return FNotes; }
  bool FHideVisible = false;
  int LoadedCalls = 0;

  const std::vector<TTestControl*>& Children() const { return FChildren; }
  TTestControl* Parent() const { return FParent; }
  // The old parent is left before the new one is entered, so a control is never listed twice.
  // Setting the same parent again moves the control to the end: with children A, B, C, reparenting
  // A gives B, C, A. Null just detaches.
  void SetParent(TTestControl* P) {
    if (FParent != nullptr) FParent->RemoveChild(this);
    FParent = P;
    if (P != nullptr) P->FChildren.push_back(this);
  }

  // True even while FParent is null. It says that this kind of component belongs in a parent's
  // list, and TTestForm::GetChildren relies on it to leave controls out of its second loop.
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override { return FParent; }
  // A parent that is not a TTestControl casts to null, so the control ends up detached.
  void SetParentComponent(TComponent* Value) override {
    SetParent(dynamic_cast<TTestControl*>(Value));
  }
  // The child is taken out first, so Order is a position in the shortened list and is limited to
  // its size. Moving A in A, B, C to 5 is cut to 2 and gives B, C, A. A component that is not a
  // child here is ignored, which also makes the cast below valid.
  void SetChildOrder(TComponent* Child, int Order) override {
    auto It = std::find(FChildren.begin(), FChildren.end(), Child);
    if (It == FChildren.end()) return;
    FChildren.erase(It);
    FChildren.insert(FChildren.begin() +
                         std::min<std::size_t>(static_cast<std::size_t>(Order), FChildren.size()),
                     static_cast<TTestControl*>(Child));
  }
  // Proc runs while FChildren is being walked, so it must not add, remove or reorder children.
  void GetChildren(const TGetChildProc& Proc, TComponent*) override {
    for (TTestControl* C : FChildren)
      Proc(C);
  }
  // Counts the calls so that tests can check how often loading is finished for a control.
  void Loaded() override {
    TComponent::Loaded();
    ++LoadedCalls;
  }

protected:
  // Notes: a string list stored through DefineProperty, only when it has lines.
  void DefineProperties(TFiler* Filer) override {
    Filer->DefineProperty(
        "Notes",
        [this](TReader& R) {
          // Cleared first so that the lines read replace those present. The list has no count in
          // front; reading goes on until the end mark, which ReadListEnd then consumes.
          FNotes.clear();
          R.ReadListBegin();
          while (!R.EndOfList())
            FNotes.push_back(R.ReadString());
          R.ReadListEnd();
        },
        [this](TWriter& W) {
          W.WriteListBegin();
          for (const auto& N : FNotes)
            W.WriteString(N);
          W.WriteListEnd();
        },
        !FNotes.empty());
  }

  // Drops the reference when the component leaving is the buddy, so FBuddy does not outlive it;
  // other operations and components change nothing.
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FBuddy) FBuddy = nullptr;
  }

private:
  // Touches only the list. C's FParent is left to the caller: SetParent overwrites it next, and in
  // the destructor it no longer matters. A control that is not listed is no error.
  void RemoveChild(TTestControl* C) {
    FChildren.erase(std::remove(FChildren.begin(), FChildren.end(), C), FChildren.end());
  }

  Integer FLeft = 0, FWidth = 0;
  ShortInt FSmall = 0;
  std::string FCaption;
  bool FVisible = true;
  TTestKind FKind = tkNone_;
  Byte FAnchors = 3;
  TColor FColor = clWindow;
  double FRatio = 0;
  TTestFont FFont;
  TTestBlob FBlob;
  TTestControl* FBuddy = nullptr;
  TClickEvent FOnClick;
  TMoveEvent FOnMove;
  std::vector<std::string> FNotes;
  std::vector<TTestControl*> FChildren;
  TTestControl* FParent = nullptr;
};

// Publishes the inherited Kind again with another default.
class TTestButton : public TTestControl {
public:
  // The base starts Kind at tkNone_, so the constructor has to raise it to the default republished
  // below. A button set back to tkNone_ then differs from its default.
  explicit TTestButton(TComponent* AOwner) : TTestControl(AOwner) { SetKind(tkOne_); }
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo Info(
        "TTestButton", &TTestControl::StaticClassInfo(),
        [](TClassInfo& I) { TClassBuilder<TTestButton>(I).Republish("Kind", tkOne_).Creatable(); });
    return Info;
  }
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
};

// A component without a parent: the root lists it among its children.
class TTestTimer : public TComponent {
public:
  explicit TTestTimer(TComponent* AOwner) : TComponent(AOwner) {}
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo Info("TTestTimer", &TComponent::StaticClassInfo(), [](TClassInfo& I) {
      TClassBuilder<TTestTimer>(I)
          .Integer("Interval", &TTestTimer::Interval, &TTestTimer::SetInterval, 1000)
          .Creatable();
    });
    return Info;
  }
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
  Integer Interval() const { return FInterval; }
  void SetInterval(Integer V) { FInterval = V; }

private:
  // Equal to the default published for Interval.
  Integer FInterval = 1000;
};

// The root: publishes the methods that events bind to.
class TTestForm : public TTestControl {
public:
  using TTestControl::TTestControl;
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo Info("TTestForm", &TTestControl::StaticClassInfo(), [](TClassInfo& I) {
      // The names registered here are what an event property in a form refers to. Each is tied to
      // an event type, so PanelMove, with its extra int, is registered for TMoveEvent and not for
      // TClickEvent.
      TClassBuilder<TTestForm>(I)
          .Method<TClickEvent>("ButtonClick", &TTestForm::ButtonClick)
          .Method<TClickEvent>("FormClick", &TTestForm::FormClick)
          .Method<TMoveEvent>("PanelMove", &TTestForm::PanelMove)
          .Creatable();
    });
    return Info;
  }
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

  void ButtonClick(TObject* Sender) { Clicks.push_back("ButtonClick:" + Named(Sender)); }
  void FormClick(TObject* Sender) { Clicks.push_back("FormClick:" + Named(Sender)); }
  // Adds the position to the log: a sender named Box and X = 5 give "PanelMove:Box:5".
  void PanelMove(TObject* Sender, int X) {
    Clicks.push_back("PanelMove:" + Named(Sender) + ":" + std::to_string(X));
  }
  std::vector<std::string> Clicks;

  // Child controls come first, then the owned components that have no parent, such as TTestTimer.
  // Without the HasParent test an owned control would be passed on twice, once by its parent and
  // once by the form.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override {
    TTestControl::GetChildren(Proc, Root);
    for (int I = 0; I < ComponentCount(); ++I)
      if (!Components(I)->HasParent()) Proc(Components(I));
  }

private:
  // Gives "?" for a sender that is null or not a component, so a handler can be called with
  // either.
  static std::string Named(TObject* O) {
    auto* C = dynamic_cast<TComponent*>(O);
    return C != nullptr ? C->Name() : "?";
  }
};

inline void RegisterTestClasses() {
  RegisterClasses({&TTestControl::StaticClassInfo(), &TTestButton::StaticClassInfo(),
                   &TTestTimer::StaticClassInfo(), &TTestForm::StaticClassInfo()});
}

} // namespace TestClasses
