/*
 * Reads a property's value from text, in one form for the form reader and in another for the
 * inspector. Both entry points choose by the property's kind and share the string and colour
 * helpers, so they agree on what a text means. Other kinds go through the form text parser or are
 * handed back as they are.
 */
#include "Host/PropertyText.h"

#include "Platform/Classes/ObjectText.h"
#include "Platform/Core/Colors.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Unicode.h"

namespace TavrelHost {

using namespace Platform;

namespace {

// Text as the one value of a one-property text form.
TFormValue ParseValue(const std::string& Text) {
  // The text 40 becomes the line "P = 40" of a tiny form. Text holding a line break could smuggle
  // in a second property or a child object, hence the check that exactly one value came out.
  const TFormObject Parsed = ParseFormText("object X: TComponent\n  P = " + Text + "\nend\n");
  if (Parsed.Properties.size() != 1 || !Parsed.Children.empty())
    throw EParserError("'" + Text + "' is not one value");
  return Parsed.Properties.front().Value;
}

bool IsString(const TFormValue& Value) {
  return Value.Type == vaString || Value.Type == vaLString || Value.Type == vaWString ||
         Value.Type == vaUTF8String;
}

// A string written as a text form file writes it, or else the text itself.
TFormValue StringValue(const std::string& Text) {
  // Quoted 'It''s' gives It's. Hello world does not parse and is kept whole; 40 parses, but as a
  // number, so it too stays the text 40.
  try {
    if (TFormValue Value = ParseValue(Text); IsString(Value)) return Value;
  } catch (const Exception&) {
    // Not a quoted string: the text is meant as it stands.
  }
  if (!IsNonAsciiUtf8(Text)) return TFormValue::String(Text);
  TFormValue Value;
  Value.Type = vaUTF8String;
  Value.Str = Text;
  return Value;
}

TColor ColorValue(const std::string& Text) {
  TColor Color = clNone;
  if (!TextToColor(Text, Color))
    throw EParserError("'" + Text + "' is not a colour (clRed, #RRGGBB, $00BBGGRR or a number)");
  return Color;
}

} // namespace

TFormValue ReadPropertyText(TTypeKind Kind, const std::string& Text) {
  switch (Kind) {
  case tkString:
    return StringValue(Text);
  case tkColor: {
    const TColor Color = ColorValue(Text);
    std::string Ident;
    // A named colour is stored as its identifier, so #FF0000 and clRed give the same value.
    if (ColorToIdent(Color, Ident)) return TFormValue::Ident(Ident);
    return TFormValue::Integer(Color);
  }
  default:
    return ParseValue(Text);
  }
}

std::string InspectorPropertyText(TTypeKind Kind, const std::string& Text) {
  switch (Kind) {
  case tkString: {
    const TFormValue Value = StringValue(Text);
    return Value.Type == vaWString ? Utf16ToUtf8(Value.WStr) : Value.Str;
  }
  case tkColor: {
    const TColor Color = ColorValue(Text);
    std::string Ident;
    return ColorToIdent(Color, Ident) ? Ident : std::to_string(Color);
  }
  // Returned unparsed, so a malformed value of these kinds raises no error here, unlike in
  // ReadPropertyText.
  default:
    return Text;
  }
}

} // namespace TavrelHost
