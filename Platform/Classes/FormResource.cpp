/*
 * Tells the three kinds of form file apart by their first bytes and converts between them. Text
 * goes through the generic form tree in both directions, while resource data is the bare stream
 * with a header in front. SkipResourceHeader does the header parsing for both the in-memory and
 * the stream readers. Writing a header takes two steps: WriteResourceHeader before the data and
 * FixupResourceHeader after it.
 */
#include "Platform/Classes/FormResource.h"

#include "Platform/Classes/ObjectText.h"
#include "Platform/Core/Exceptions.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace Platform {

namespace {

bool StartsWithSignature(const Byte* Data, std::size_t Size) {
  // The size is tested first so that memcmp does not run past a shorter buffer.
  return Size >= 4 && std::memcmp(Data, FilerSignature, 4) == 0;
}

// Skips a resource header in In, returning the size it declares for the data.
std::size_t SkipResourceHeader(TValueInput& In) {
  auto SkipNameOrOrdinal = [&In] {
    if (In.PeekByte() == 0xFF) {
      // A leading FF marks a numeric type or name: the marker and two bytes of number. Otherwise
      // it is a zero-terminated string.
      In.Take(3);
      return;
    }
    while (In.ReadByte() != 0) {
    }
  };
  SkipNameOrOrdinal(); // type
  SkipNameOrOrdinal(); // name
  In.Take(2);          // memory flags
  const Byte* P = In.Take(4);
  // The size is stored low byte first: 2C 01 00 00 gives 44 + 256 = 300. The top byte is widened
  // before its shift, because as an int a value of 80 hex or more would reach the sign bit.
  return static_cast<std::size_t>(P[0] | (P[1] << 8) | (P[2] << 16)) |
         (static_cast<std::size_t>(P[3]) << 24);
}

std::vector<Byte> BareStream(const std::vector<Byte>& Data) {
  TValueInput In(Data.data(), Data.size());
  const std::size_t Size = SkipResourceHeader(In);
  if (Size > In.Remaining())
    throw EReadError("Invalid resource header: the size runs past the end of the file");
  const Byte* Start = In.Take(Size);
  if (!StartsWithSignature(Start, Size))
    throw EReadError("Invalid stream format: no TPF0 signature after the resource header");
  // Bytes after the declared size are dropped.
  return std::vector<Byte>(Start, Start + Size);
}

} // namespace

TFormFileKind DetectFormFileKind(const std::vector<Byte>& Data) {
  if (StartsWithSignature(Data.data(), Data.size())) return TFormFileKind::Binary;
  if (!Data.empty() && Data[0] == 0xFF) return TFormFileKind::Resource;
  // Whatever has neither mark counts as text, empty data included.
  return TFormFileKind::Text;
}

std::vector<Byte> FormFileToBinary(const std::vector<Byte>& Data) {
  switch (DetectFormFileKind(Data)) {
  case TFormFileKind::Binary:
    return Data;
  case TFormFileKind::Resource:
    return BareStream(Data);
  case TFormFileKind::Text:
    break;
  }
  TMemoryStream Binary;
  WriteFormTree(ParseFormText(std::string(Data.begin(), Data.end())), Binary);
  return Binary.Bytes();
}

TFormObject ReadFormFile(const std::vector<Byte>& Data) {
  switch (DetectFormFileKind(Data)) {
  case TFormFileKind::Binary:
    return ReadFormTree(Data.data(), Data.size());
  case TFormFileKind::Resource: {
    // Bare must stay alive while ReadFormTree reads through its pointer.
    const std::vector<Byte> Bare = BareStream(Data);
    return ReadFormTree(Bare.data(), Bare.size());
  }
  case TFormFileKind::Text:
    break;
  }
  return ParseFormText(std::string(Data.begin(), Data.end()));
}

Int64 WriteResourceHeader(TStream& Stream, const std::string& ResourceName) {
  TValueOutput Out(Stream);
  Out.WriteByte(0xFF);
  Out.WriteByte(static_cast<Byte>(RT_RCDATA));
  Out.WriteByte(0);
  std::string Upper = ResourceName;
  std::transform(Upper.begin(), Upper.end(), Upper.begin(),
                 [](unsigned char C) { return static_cast<char>(std::toupper(C)); });
  // The extra byte is the terminating zero at which SkipResourceHeader stops.
  Out.WriteBytes(Upper.c_str(), Upper.size() + 1);
  Out.WriteByte(FormResourceFlags & 0xFF);
  Out.WriteByte(FormResourceFlags >> 8);
  // For the name TFORM1 the field lies 12 bytes into the header: 3 for the type, 7 for the name
  // with its zero, 2 for the flags.
  const Int64 SizeField = Stream.Position();
  Out.WriteCount(0);
  return SizeField;
}

void FixupResourceHeader(TStream& Stream, Int64 SizeFieldPosition) {
  const Int64 End = Stream.Position();
  Stream.SetPosition(SizeFieldPosition);
  // The 4 bytes of the field itself do not count as data: with the field at 12 and the end at 116,
  // the size is 100.
  TValueOutput(Stream).WriteCount(static_cast<std::size_t>(End - SizeFieldPosition - 4));
  // Returns to the end so that later writes append instead of overwriting the data.
  Stream.SetPosition(End);
}

void ReadResourceHeader(TStream& Stream) {
  // A header is at most two 256-byte names and ten bytes of fields.
  const Int64 Start = Stream.Position();
  // 600 bytes cover the largest header of 522, and a shorter stream is read to its end.
  std::vector<Byte> Head(static_cast<std::size_t>(std::min<Int64>(Stream.Size() - Start, 600)));
  Stream.ReadBuffer(Head.data(), static_cast<Integer>(Head.size()));
  TValueInput In(Head.data(), Head.size());
  const std::size_t Size = SkipResourceHeader(In);
  const Int64 DataStart = Start + static_cast<Int64>(In.Position());
  if (static_cast<Int64>(Size) > Stream.Size() - DataStart)
    throw EReadError("Invalid resource header: the size runs past the end of the stream");
  // The read above usually ran into the data, so the position is set back to where the data
  // starts.
  Stream.SetPosition(DataStart);
}

std::vector<Byte> BinaryToFormFile(const std::vector<Byte>& Binary, TFormFileKind Kind) {
  if (Kind == TFormFileKind::Binary) return Binary;
  if (Kind == TFormFileKind::Text) {
    const std::string Text = FormTreeToText(ReadFormTree(Binary.data(), Binary.size()));
    return std::vector<Byte>(Text.begin(), Text.end());
  }
  // The tree is needed for the class name in the header; the data itself is copied unchanged.
  // Malformed input raises here, before any output is made.
  const TFormObject Root = ReadFormTree(Binary.data(), Binary.size());
  TMemoryStream Out;
  const Int64 SizeField = WriteResourceHeader(Out, Root.ClassName);
  Out.WriteBuffer(Binary.data(), static_cast<Integer>(Binary.size()));
  FixupResourceHeader(Out, SizeField);
  return Out.Bytes();
}

} // namespace Platform
