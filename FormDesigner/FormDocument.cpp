/*
 * Turns the bytes of a form file into a live design form and back. Opening converts them to a bare
 * binary stream, notes the root's place, builds the form, alone or on its ancestors, and then
 * takes a snapshot. Comparing a later snapshot with that one decides whether the kept bytes are
 * handed back or the form is written anew. Writing anew streams the form, restores the file's own
 * place for the root, and converts the result to the file's kind and line ends.
 */
#include "FormDesigner/FormDocument.h"

#include "Host/FormLoader.h"
#include "Platform/Classes/ComponentStream.h"
#include "Platform/Classes/Reader.h"
#include "Platform/Classes/Writer.h"
#include "Platform/Core/Streams.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace TavrelDesigner {

using namespace Platform;

namespace {

// A new form as a designer starts one: named after its class, captioned with its name.
std::vector<Byte> NewFormBinary() {
  TFormObject Root;
  Root.ClassName = "TForm1";
  Root.Name = "Form1";
  Root.Properties = {{"Caption", TFormValue::String("Form1")},
                     {"ClientWidth", TFormValue::Integer(400)},
                     {"ClientHeight", TFormValue::Integer(300)}};
  TMemoryStream Out;
  WriteFormTree(Root, Out);
  return Out.Bytes();
}

// Whether the first line break of a text form is a line feed without a carriage return.
bool EndsLinesWithLineFeedsAlone(const std::vector<Byte>& Text) {
  const auto Feed = std::find(Text.begin(), Text.end(), Byte('\n'));
  // A line feed at the very start has no byte before it, so it counts as alone without looking at
  // Feed - 1; a text with no line feed at all gives false.
  return Feed != Text.end() && (Feed == Text.begin() || *(Feed - 1) != '\r');
}

std::optional<TFormValue> PropertyOf(const TFormObject& Object, const std::string& Name) {
  for (const TFormProperty& P : Object.Properties)
    if (P.Name == Name) return P.Value;
  return std::nullopt;
}

// Gives the record's property the value, or takes it out for none; a property the record
// lacks stays lacking.
void Restate(TFormObject& Object, const std::string& Name, const std::optional<TFormValue>& Value) {
  const auto It = std::find_if(Object.Properties.begin(), Object.Properties.end(),
                               [&](const TFormProperty& P) { return P.Name == Name; });
  if (It == Object.Properties.end()) return;
  if (Value)
    It->Value = *Value;
  else
    Object.Properties.erase(It);
}

bool FileExists(const std::string& FileName) {
  std::error_code Ignored;
  return std::filesystem::exists(FileName, Ignored);
}

} // namespace

TFormDocument::TFormDocument(std::string FileName, std::optional<std::vector<Byte>> FileBytes)
    : FFileName(std::move(FileName)) {
  if (FileBytes) {
    FFileBytes = std::move(*FileBytes);
  } else if (!FileExists(FFileName)) {
    // FFileBytes stays empty on this path, and that is how FileBytes and InFilePlace recognise a
    // form that was never saved.
    Open(NewFormBinary());
    return;
  } else {
    TMemoryStream File;
    File.LoadFromFile(FFileName);
    FFileBytes = File.Bytes();
  }
  FKind = DetectFormFileKind(FFileBytes);
  // Must stay false for the binary kinds: WrittenFile strips every byte 13 when this is set, and
  // in a binary file such a byte is data.
  FLineFeeds = FKind == TFormFileKind::Text && EndsLinesWithLineFeedsAlone(FFileBytes);
  Open(FormFileToBinary(FFileBytes));
}

void TFormDocument::Open(const std::vector<Byte>& Binary) {
  TavrelHost::RegisterFormClasses();
  const TFormObject Tree = ReadFormTree(Binary.data(), Binary.size());
  NotePlace(Tree);
  if (Tree.Flags & ffInherited) {
    FStored = TStoredProperties(Tree);
    OpenInherited(Binary, Tree);
  } else {
    Replace(ReadDesignForm({Binary}, nullptr));
  }
  // Taken from the finished form and not from the file, so anything the writer reorders or encodes
  // differently does not count as a change.
  FSavedSnapshot = Snapshot();
}

void TFormDocument::OpenInherited(const std::vector<Byte>& Binary, const TFormObject& Tree) {
  if (!FFileName.empty() && FFileName != "-") {
    try {
      std::vector<std::vector<Byte>> Streams;
      for (const std::string& File : AncestorFiles(FFileName, Tree.ClassName)) {
        TMemoryStream Stream;
        Stream.LoadFromFile(File);
        Streams.push_back(FormFileToBinary(Stream.Bytes()));
      }
      if (!Streams.empty()) {
        // Made before Binary joins the list, because InheritedPart takes the ancestors alone and
        // gets the file's own records through Tree. The design form is then read from the
        // ancestors first, with Binary on top.
        std::shared_ptr<TDesignForm> Against = InheritedPart(Streams, Tree);
        Streams.push_back(Binary);
        Replace(ReadDesignForm(Streams, std::move(Against)));
        return;
      }
    } catch (const Exception& E) {
      FAncestorError = E.Message();
    }
  }
  // Without its ancestors the form holds what its own records store.
  FStandIn = true;
  Replace(ReadDesignForm({Binary}, InheritedPart({}, Tree)));
}

TDesignForm& TFormDocument::Restore(const std::vector<Byte>& Binary) {
  return Replace(Read(Binary));
}

// FSavedSnapshot and FPlaced are left as they are, so a form put back by Restore is still compared
// with the file as last read or saved.
TDesignForm& TFormDocument::Replace(std::unique_ptr<TDesignForm> Form) {
  FForm = std::move(Form);
  return *FForm;
}

std::unique_ptr<TDesignForm> TFormDocument::Read(const std::vector<Byte>& Binary) const {
  TavrelHost::RegisterFormClasses();
  // A snapshot is written without an ancestor and so is complete in one stream, even for an
  // inherited form. The current form's ancestor is handed on because Written needs it to store
  // only the differences.
  return ReadDesignForm({Binary}, FForm != nullptr ? FForm->Ancestor() : nullptr);
}

std::vector<Byte> TFormDocument::Snapshot() const {
  TMemoryStream Out;
  WriteComponent(Out, FForm.get());
  return Out.Bytes();
}

std::vector<Byte> TFormDocument::Written() const {
  const std::shared_ptr<TDesignForm>& Ancestor = FForm->Ancestor();
  if (Ancestor == nullptr) return Snapshot();
  TMemoryStream Out;
  TWriter Writer(Out);
  TDesignForm* const Root = FForm.get();
  // FStored files the root's properties under "", so the root is told by its address; looking it
  // up by its name would find nothing.
  const auto NameIn = [Root](const TComponent& C) { return &C == Root ? std::string() : C.Name(); };
  Writer.KeepStored = [this, NameIn](const TComponent& C, const std::string& Property) {
    return FStored.Contains(NameIn(C), Property);
  };
  if (FStandIn)
    Writer.KeptChildPos = [this, NameIn](const TComponent& C) {
      return FStored.ChildPos(NameIn(C));
    };
  Writer.WriteDescendent(Root, Ancestor.get());
  return Out.Bytes();
}

void TFormDocument::NotePlace(const TFormObject& Root) {
  FFilePlace.clear();
  // A property the file lacks is noted as an empty value and not skipped, so that Restate later
  // takes it out of the written record.
  for (const char* Name : {"Left", "Top", "ExplicitLeft", "ExplicitTop"})
    FFilePlace.emplace_back(Name, PropertyOf(Root, Name));
}

void TFormDocument::TakeAsUnchanged() {
  FSavedSnapshot = Snapshot();
  FPlaced = TPoint{FForm->Left(), FForm->Top()};
}

// The file's place is put back only while the form lies exactly where the designer put it. With
// FPlaced at (0, 0) and a file Left of 200, a form still at (0, 0) is written with 200; once moved
// to (10, 0) it keeps its new place.
std::vector<Byte> TFormDocument::InFilePlace(const std::vector<Byte>& Binary) const {
  // A new form has no place of its own until it is saved.
  if (FFileBytes.empty() || !FPlaced || FPlaced->X != FForm->Left() || FPlaced->Y != FForm->Top())
    return Binary;
  TFormObject Root = ReadFormTree(Binary.data(), Binary.size());
  for (const auto& [Name, Value] : FFilePlace)
    Restate(Root, Name, Value);
  TMemoryStream Out;
  WriteFormTree(Root, Out);
  return Out.Bytes();
}

std::vector<Byte> TFormDocument::WrittenFile() const {
  std::vector<Byte> Bytes = BinaryToFormFile(InFilePlace(Written()), FKind);
  if (FLineFeeds) Bytes.erase(std::remove(Bytes.begin(), Bytes.end(), Byte('\r')), Bytes.end());
  return Bytes;
}

std::vector<Byte> TFormDocument::FileBytes() const {
  // A new form has no bytes to hand back, so it is written out even when nothing in it has
  // changed.
  if (!FFileBytes.empty() && !Modified()) return FFileBytes;
  return WrittenFile();
}

void WriteFileAtomically(const std::string& FileName, const std::vector<Byte>& Bytes) {
  TAtomicFileStream File(FileName);
  if (!Bytes.empty()) File.WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
  File.Commit();
}

void TFormDocument::SaveAs(const std::string& FileName) {
  const std::vector<Byte> Bytes = WrittenFile();
  WriteFileAtomically(FileName, Bytes);
  // Renamed only after the write has succeeded; if that raises, the document still belongs to its
  // old file.
  FFileName = FileName;
  Saved(Bytes);
}

void TFormDocument::Save() {
  const std::vector<Byte> Bytes = FileBytes();
  WriteFileAtomically(FFileName, Bytes);
  Saved(Bytes);
}

// Bytes, snapshot and place have to change together, or FileBytes would return content that does
// not match the form. The place is read back from the bytes just written, since the live form may
// lie elsewhere.
void TFormDocument::Saved(const std::vector<Byte>& Bytes) {
  FFileBytes = Bytes;
  FSavedSnapshot = Snapshot();
  NotePlace(ReadFormFile(Bytes));
}

} // namespace TavrelDesigner
