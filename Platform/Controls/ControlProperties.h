/*
 * Each template adds one entry to the property table that a TClassBuilder is filling for class T.
 * A class calls them from the function that describes it, mixed with direct builder calls for its
 * own properties, as TForm does. Most pass pointers to base class accessors, so T must derive from
 * TControl, or from TWinControl for the tab, focus and key entries. The event entries all go
 * through the Event helper, which turns a public data member into a getter and setter pair.
 */
#pragma once
// The published properties of the control base classes, one function each, so that every class
// that publishes one (in the order of its own table) describes it the same way: the base
// class's accessors, default and stored test.

#include "Platform/Classes/TypeInfo.h"
#include "Platform/Controls/PopupMenu.h"
#include "Platform/Controls/WinControl.h"

namespace Platform::Published {

const TEnumInfo& AlignEnum();
// The cr... identifiers of the standard cursors, as form files store them.
bool CursorToIdent(Int64 Value, std::string& Ident);
bool IdentToCursor(const std::string& Ident, Int64& Value);

// The default alNone is fixed here; a class that starts with another alignment needs its own
// entry.
template <typename T> void Align(TClassBuilder<T>& B) {
  B.Enumeration("Align", AlignEnum(), &TControl::Align, &TControl::SetAlign, alNone);
}
template <typename T> void Caption(TClassBuilder<T>& B) {
  // The stored test is a lambda on T, not a pointer to a base member, so the name is looked up in
  // T and a class that redeclares IsCaptionStored is asked its own version.
  B.String("Caption", &TControl::GetText, &TControl::SetText,
           [](const T& C) { return C.IsCaptionStored(); });
}
// The default colour has no fallback value, so each class must name the one its constructor sets;
// TForm passes clBtnFace.
template <typename T> void Color(TClassBuilder<T>& B, TColor Default) {
  B.Color("Color", &TControl::Color, &TControl::SetColor, Default,
          [](const T& C) { return C.IsColorStored(); });
}
template <typename T> void ParentColor(TClassBuilder<T>& B, bool Default = true) {
  B.Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, Default);
}
template <typename T> void Font(TClassBuilder<T>& B) {
  // Font is an object property: the entry has a getter for the font and a stored test, but no
  // setter or default.
  B.Object(
      "Font", [](T& C) { return C.Font(); }, [](const T& C) { return C.IsFontStored(); });
}
template <typename T> void ParentFont(TClassBuilder<T>& B) {
  B.Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true);
}
// Default must match the visibility a new instance starts with. TForm passes false because its
// constructor clears FVisible.
template <typename T> void Visible(TClassBuilder<T>& B, bool Default = true) {
  B.Boolean("Visible", &TControl::Visible, &TControl::SetVisible, Default,
            [](const T& C) { return C.IsVisibleStored(); });
}
template <typename T> void Enabled(TClassBuilder<T>& B) {
  // Getter and setter are lambdas, so Enabled and SetEnabled are looked up in T, where a
  // redeclaration would win over the base class's.
  B.Boolean(
      "Enabled", [](const T& C) { return C.Enabled(); }, [](T& C, bool V) { C.SetEnabled(V); },
      true, [](const T& C) { return C.IsEnabledStored(); });
}
template <typename T> void Hint(TClassBuilder<T>& B) {
  B.String("Hint", &TControl::Hint, &TControl::SetHint,
           [](const T& C) { return C.IsHintStored(); });
}
template <typename T> void ShowHint(TClassBuilder<T>& B) {
  // No default is given (std::nullopt), which leaves IsShowHintStored as the only test this entry
  // supplies.
  B.Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint, std::nullopt,
            [](const T& C) { return C.IsShowHintStored(); });
}
template <typename T> void ParentShowHint(TClassBuilder<T>& B) {
  B.Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true);
}
template <typename T> void PopupMenu(TClassBuilder<T>& B) {
  // B depends on T, so the word template is needed for the compiler to read the angle bracket as a
  // template argument list.
  B.template Component<TPopupMenu>("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
}
template <typename T> void TabOrder(TClassBuilder<T>& B) {
  B.Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1);
}
template <typename T> void TabStop(TClassBuilder<T>& B, bool Default = false) {
  B.Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, Default);
}

// An event held in a public member of the control.
template <typename E, typename T, typename Base>
void Event(TClassBuilder<T>& B, const std::string& Name, E Base::*Member,
           std::function<bool(const T&)> Stored = {}) {
  // Base is deduced apart from T, which lets a member of TControl or TWinControl serve any class
  // derived from it. The getter spells out its reference return type because a lambda would
  // otherwise return a copy of the handler.
  B.template Event<E>(
      Name, [Member](const T& C) -> const E& { return C.*Member; },
      [Member](T& C, E Value) { C.*Member = std::move(Value); }, std::move(Stored));
}

// The mouse and click events of TControl, in the platform's order.
template <typename T> void OnClick(TClassBuilder<T>& B) {
  // The lambda is wrapped in std::function by hand: T is also deduced from the Stored parameter,
  // and a bare lambda would make that deduction fail.
  Event(B, "OnClick", &TControl::OnClick,
        std::function<bool(const T&)>([](const T& C) { return C.IsOnClickStored(); }));
}
template <typename T> void OnDblClick(TClassBuilder<T>& B) {
  Event(B, "OnDblClick", &TControl::OnDblClick);
}
template <typename T> void OnMouseDown(TClassBuilder<T>& B) {
  Event(B, "OnMouseDown", &TControl::OnMouseDown);
}
template <typename T> void OnMouseMove(TClassBuilder<T>& B) {
  Event(B, "OnMouseMove", &TControl::OnMouseMove);
}
template <typename T> void OnMouseUp(TClassBuilder<T>& B) {
  Event(B, "OnMouseUp", &TControl::OnMouseUp);
}
// The focus and key events of TWinControl.
template <typename T> void OnEnter(TClassBuilder<T>& B) {
  Event(B, "OnEnter", &TWinControl::OnEnter);
}
template <typename T> void OnExit(TClassBuilder<T>& B) {
  Event(B, "OnExit", &TWinControl::OnExit);
}
template <typename T> void OnKeyDown(TClassBuilder<T>& B) {
  Event(B, "OnKeyDown", &TWinControl::OnKeyDown);
}
template <typename T> void OnKeyPress(TClassBuilder<T>& B) {
  Event(B, "OnKeyPress", &TWinControl::OnKeyPress);
}
template <typename T> void OnKeyUp(TClassBuilder<T>& B) {
  Event(B, "OnKeyUp", &TWinControl::OnKeyUp);
}

} // namespace Platform::Published
