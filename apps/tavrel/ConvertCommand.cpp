// tavrel convert: converts a form file between its text and binary forms, or reads it with the
// generic reader and reports its component tree.
#include "Platform/Classes/FormResource.h"
#include "Platform/Classes/ObjectText.h"
#include "Platform/Core/FileContent.h"
#include "Platform/Core/Streams.h"
#include "apps/tavrel/Arguments.h"
#include "apps/tavrel/CommandOptions.h"
#include "apps/tavrel/Commands.h"
#include "apps/tavrel/FileErrors.h"
#include "apps/tavrel/InputFiles.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <ostream>

namespace TavrelCli {

using namespace Platform;

namespace {

constexpr TCommandText ConvertText = {
    "convert",
    "convert a form file between text and binary, or check it",
    R"(Converts a form file (text, binary or binary with a resource header; recognised by its
content) to the other kind, or reads it without component classes and lists its tree.
Without a kind, an output ending in .txt is text; otherwise text becomes binary and binary
becomes text. FORM and OUT may be -, the standard input and output.)",
    R"(Examples:
  tavrel convert examples/demo.dfm -o demo.txt.dfm --text
  tavrel convert examples/demo.dfm --check)",
};

// Kind stays unset until a kind flag is given, and DefaultOutputKind then decides. Output may be
// empty only together with Check.
struct TConvertOptions {
  std::string Input;
  std::string Output;
  std::optional<TFormFileKind> Kind;
  bool Check = false;
};

const char* KindName(TFormFileKind Kind) {
  switch (Kind) {
  case TFormFileKind::Text:
    return "text form";
  case TFormFileKind::Binary:
    return "binary form";
  case TFormFileKind::Resource:
    return "binary form with resource header";
  }
  // Reached only by a value that matches none of the cases above.
  return "";
}

// Prints the object, then its children one level deeper, two spaces a level. A child with three
// properties gives "  object Button1: TButton (3 properties)"; an object without a name shows its
// class alone.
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

// Counts the object itself and everything below it, so the result is at least 1: a form with two
// childless controls gives 3.
std::size_t CountObjects(const TFormObject& Object) {
  std::size_t Count = 1;
  for (const auto& Child : Object.Children)
    Count += CountObjects(Child);
  return Count;
}

void SaveFile(const std::string& FileName, const std::vector<Byte>& Data) {
  TAtomicFileStream File(FileName);
  // An empty vector may have a null data pointer, so nothing is written for it; the empty file is
  // still committed.
  if (!Data.empty()) File.WriteBuffer(Data.data(), static_cast<Integer>(Data.size()));
  // Must come last: an exception from the write skips it, and the file is not completed with half
  // its data.
  File.Commit();
}

// Reads the whole tree before printing anything, so that a damaged file gives an error and no
// partial report.
void Check(const TConvertOptions& Options, const std::vector<Byte>& Data, std::ostream& Out) {
  const TFormObject Root =
      AgainstFile(InputDisplayName(Options.Input), [&] { return ReadFormFile(Data); });
  const std::size_t Count = CountObjects(Root);
  Out << InputDisplayName(Options.Input) << ": " << KindName(DetectFormFileKind(Data)) << ", "
      << Count << (Count == 1 ? " component" : " components") << "\n";
  ReportObject(Root, 0, Out);
}

bool EndsInTxt(const std::string& FileName) {
  // Without this test size() - 4 would wrap round for a shorter name and substr would throw.
  if (FileName.size() < 4) return false;
  std::string Extension = FileName.substr(FileName.size() - 4);
  // Ignores case, so "FORM.TXT" counts. The parameter is unsigned char because tolower is
  // undefined for negative values, which plain char may give for non-ASCII bytes.
  std::transform(Extension.begin(), Extension.end(), Extension.begin(),
                 [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
  return Extension == ".txt";
}

// Without --text, --binary or --bare: text for an output named *.txt, else the other kind than
// the input's.
TFormFileKind DefaultOutputKind(const std::string& Output, const std::vector<Byte>& Data) {
  // A binary form written to out.dfm becomes text, and so does a text form written to out.txt;
  // only text going to another name falls through to the binary kind.
  if (EndsInTxt(Output) || DetectFormFileKind(Data) != TFormFileKind::Text)
    return TFormFileKind::Text;
  return TFormFileKind::Resource;
}

// Every conversion passes through the binary form, even text to text, so the input is always
// parsed and never just copied. The result is complete before the output is opened, and errors up
// to there name the input, later ones the output.
void Convert(const TConvertOptions& Options, const std::vector<Byte>& Data) {
  const TFormFileKind OutputKind = Options.Kind.value_or(DefaultOutputKind(Options.Output, Data));
  const std::vector<Byte> Result = AgainstFile(InputDisplayName(Options.Input), [&] {
    return BinaryToFormFile(FormFileToBinary(Data), OutputKind);
  });
  AgainstFile(Options.Output == StandardStreamName ? "standard output" : Options.Output,
              [&] { SaveFile(Options.Output, Result); });
}

int RunConvert(const TConvertOptions& Options, std::ostream& Out) {
  // -o cannot simply be declared required, since --check excludes it; the choice between them is
  // tested here, before the input is read.
  if (!Options.Check && Options.Output.empty())
    throw EArgumentError("-o OUT or --check is required");
  const std::string InputName = InputDisplayName(Options.Input);
  const std::vector<Byte> Data = AgainstFile(InputName, [&] { return ReadInput(Options.Input); });
  // Done ahead of the branch, so that checking and converting refuse the same content.
  Platform::CheckFormContent(Data, InputName);
  if (Options.Check)
    Check(Options, Data, Out);
  else
    Convert(Options, Data);
  return ExitOk;
}

} // namespace

// The options are shared for the same reason as in the other commands: parser callbacks write to
// them after this function returns.
TCommand AddConvertCommand(CLI::App& Program) {
  const auto Options = std::make_shared<TConvertOptions>();
  CLI::App* Command = AddCommandParser(Program, ConvertText);
  Command->add_option("FORM", Options->Input, "the form file to read (- for the standard input)")
      ->required();
  CLI::Option* Output = AddOutputOption(*Command, Options->Output, "the form file to write");
  const struct {
    const char* Flag;
    TFormFileKind Kind;
    const char* Help;
  } Kinds[] = {
      {"--text", TFormFileKind::Text, "write the text form"},
      {"--binary", TFormFileKind::Resource,
       "write the binary form with its resource header, as form files store it"},
      {"--bare", TFormFileKind::Binary, "write the bare binary stream (\"TPF0\" first)"},
  };
  // Each new flag excludes the ones before it, and CLI11 makes an exclusion mutual, so three flags
  // give all three pairs: binary with text, bare with text, bare with binary.
  std::vector<CLI::Option*> KindFlags;
  for (const auto& Kind : Kinds) {
    // The lambda copies the kind, because the array and the loop variable are gone by the time the
    // parser calls it.
    CLI::Option* Flag = Command->add_flag_callback(
        Kind.Flag, [Options, Kind = Kind.Kind] { Options->Kind = Kind; }, Kind.Help);
    for (CLI::Option* Other : KindFlags)
      Flag->excludes(Other);
    KindFlags.push_back(Flag);
  }
  CLI::Option* CheckFlag = Command->add_flag(
      "--check", Options->Check, "read the file without its classes and list its component tree");
  // A check writes nothing, so a target or a kind beside it is refused as a contradiction.
  CheckFlag->excludes(Output);
  for (CLI::Option* Flag : KindFlags)
    CheckFlag->excludes(Flag);
  return {Command,
          [Options](std::ostream& Out, std::ostream&) { return RunConvert(*Options, Out); }};
}

} // namespace TavrelCli
