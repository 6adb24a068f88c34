// tavrel convert: converts a form file between its text and binary forms, or reads it with the
// generic reader and reports its component tree.
#include "Platform/Classes/FormResource.h"
#include "Platform/Classes/ObjectText.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Streams.h"
#include "apps/tavrel/Commands.h"

#include <optional>
#include <ostream>

namespace TavrelCli {

using namespace Platform;

namespace {

constexpr const char* ConvertUsage =
    "usage: tavrel convert FORM -o OUT [--text|--binary|--bare]\n"
    "       tavrel convert FORM --check\n\n"
    "Converts a form file (text, binary or binary with a resource header; recognised by its\n"
    "content) to the other kind, or reads it without component classes and lists its tree.\n"
    "  --text    write the text form\n"
    "  --binary  write the binary form with its resource header, as form files store it\n"
    "  --bare    write the bare binary stream (\"TPF0\" first)\n"
    "Without a kind, text becomes binary and binary becomes text.\n";

struct TConvertOptions {
  std::string Input;
  std::string Output;
  std::optional<TFormFileKind> Kind;
  bool Check = false;
};

// Returns an error text, or nothing when the arguments are complete.
std::optional<std::string> ParseArguments(const std::vector<std::string>& Args,
                                          TConvertOptions& Options) {
  for (std::size_t I = 0; I < Args.size(); ++I) {
    const std::string& A = Args[I];
    if (A == "-o") {
      if (I + 1 == Args.size()) return "-o needs a file name";
      Options.Output = Args[++I];
    } else if (A == "--check") {
      Options.Check = true;
    } else if (A == "--text" || A == "--binary" || A == "--bare") {
      const TFormFileKind Kind = A == "--text"     ? TFormFileKind::Text
                                 : A == "--binary" ? TFormFileKind::Resource
                                                   : TFormFileKind::Binary;
      if (Options.Kind && *Options.Kind != Kind) return "choose one of --text, --binary, --bare";
      Options.Kind = Kind;
    } else if (!A.empty() && A[0] == '-') {
      return "unknown option '" + A + "'";
    } else if (Options.Input.empty()) {
      Options.Input = A;
    } else {
      return "more than one form file given";
    }
  }
  if (Options.Input.empty()) return "no form file given";
  if (Options.Check && (!Options.Output.empty() || Options.Kind))
    return "--check writes no file; drop -o and the kind";
  if (!Options.Check && Options.Output.empty()) return "-o OUT or --check is required";
  return std::nullopt;
}

const char* KindName(TFormFileKind Kind) {
  switch (Kind) {
  case TFormFileKind::Text:
    return "text form";
  case TFormFileKind::Binary:
    return "binary form";
  case TFormFileKind::Resource:
    return "binary form with resource header";
  }
  return "";
}

void ReportObject(const TFormObject& Object, int Level, std::ostream& Out) {
  Out << std::string(static_cast<std::size_t>(Level) * 2, ' ')
      << ((Object.Flags & ffInline)      ? "inline "
          : (Object.Flags & ffInherited) ? "inherited "
                                         : "object ");
  if (!Object.Name.empty()) Out << Object.Name << ": ";
  Out << Object.ClassName;
  if (Object.Flags & ffChildPos) Out << " [" << Object.ChildPos.Int << "]";
  Out << " (" << Object.Properties.size()
      << (Object.Properties.size() == 1 ? " property)" : " properties)") << "\n";
  for (const auto& Child : Object.Children)
    ReportObject(Child, Level + 1, Out);
}

std::size_t CountObjects(const TFormObject& Object) {
  std::size_t Count = 1;
  for (const auto& Child : Object.Children)
    Count += CountObjects(Child);
  return Count;
}

std::vector<Byte> LoadFile(const std::string& FileName) {
  TMemoryStream Stream;
  Stream.LoadFromFile(FileName);
  return Stream.Bytes();
}

void SaveFile(const std::string& FileName, const std::vector<Byte>& Data) {
  TAtomicFileStream File(FileName);
  if (!Data.empty()) File.WriteBuffer(Data.data(), static_cast<Integer>(Data.size()));
  File.Commit();
}

} // namespace

int RunConvert(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err) {
  if (Args.size() == 1 && (Args[0] == "--help" || Args[0] == "-h")) {
    Out << ConvertUsage;
    return ExitOk;
  }
  TConvertOptions Options;
  if (const auto Problem = ParseArguments(Args, Options)) {
    Err << "tavrel convert: " << *Problem << "\n" << ConvertUsage;
    return ExitUsage;
  }
  std::string Stage = Options.Input;
  try {
    const std::vector<Byte> Data = LoadFile(Options.Input);
    const TFormFileKind InputKind = DetectFormFileKind(Data);
    if (Options.Check) {
      const TFormObject Root = ReadFormFile(Data);
      const std::size_t Count = CountObjects(Root);
      Out << Options.Input << ": " << KindName(InputKind) << ", " << Count
          << (Count == 1 ? " component" : " components") << "\n";
      ReportObject(Root, 0, Out);
      return ExitOk;
    }
    const TFormFileKind OutputKind = Options.Kind.value_or(
        InputKind == TFormFileKind::Text ? TFormFileKind::Resource : TFormFileKind::Text);
    const std::vector<Byte> Result = BinaryToFormFile(FormFileToBinary(Data), OutputKind);
    Stage = Options.Output;
    SaveFile(Options.Output, Result);
    return ExitOk;
  } catch (const Exception& E) {
    Err << "tavrel convert: " << Stage << ": " << E.Message() << "\n";
    return ExitUsage;
  } catch (const std::bad_alloc&) {
    Err << "tavrel convert: " << Stage << ": " << SOutOfMemory << "\n";
    return ExitUsage;
  }
}

} // namespace TavrelCli
