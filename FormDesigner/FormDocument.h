#pragma once
// TFormDocument: a form file opened for design. It keeps the kind of file it came from (text,
// binary, binary with resource header) and the bytes last read or written, and writes the form
// back in that kind. A form that the writer streams exactly as it did when the file was last
// read or saved has not changed, and saving it writes the very bytes it came from, whatever
// the writer would reorder or re-encode.
//
// An inherited form (its root record flagged inherited) is written against its ancestor (see
// FormAncestor.h): it stays inherited, and a change stores the changed property alone.

#include "FormDesigner/DesignForm.h"
#include "FormDesigner/FormAncestor.h"
#include "Platform/Classes/FormResource.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TavrelDesigner {

// Writes a whole file, replacing the old one only once every byte is written.
void WriteFileAtomically(const std::string& FileName, const std::vector<Platform::Byte>& Bytes);

class TFormDocument {
public:
  // Reads FileName; a file that does not exist opens as a new, empty form (to be written as
  // text). Errors of the file or of the reader are raised. FileBytes, when given, is the file's
  // content read already (from the standard input, say), opened in its place.
  explicit TFormDocument(std::string FileName,
                         std::optional<std::vector<Platform::Byte>> FileBytes = std::nullopt);

  TDesignForm& Form() const { return *FForm; }
  const std::string& FileName() const { return FFileName; }
  Platform::TFormFileKind Kind() const { return FKind; }

  // The form as the writer streams it now (bare binary).
  std::vector<Platform::Byte> Snapshot() const;
  // Replaces the form by a new one read from a snapshot, in design state; the old form is
  // freed. Returns the new form.
  TDesignForm& Restore(const std::vector<Platform::Byte>& Snapshot);
  // The two halves of Restore: reading a snapshot into a new form in design state (errors of
  // the reader are raised, and nothing has changed then), and putting it in the old one's place.
  std::unique_ptr<TDesignForm> Read(const std::vector<Platform::Byte>& Snapshot) const;
  TDesignForm& Replace(std::unique_ptr<TDesignForm> Form);

  // The form as it is now counts as unchanged (a new place for its window that the designer
  // chose, not the user); saving it unchanged still writes the file's own bytes, and saving it
  // changed writes the file's own place while the form stays where the designer put it.
  void TakeAsUnchanged();
  // Why the ancestors that the units beside an inherited form name could not be read; the form
  // is then written against its own inherited records. Empty when they were read, or when
  // none is named.
  const std::string& AncestorError() const { return FAncestorError; }
  // Whether the form differs from the file as last read or saved.
  bool Modified() const { return Snapshot() != FSavedSnapshot; }
  // The file's content for the form as it is now.
  std::vector<Platform::Byte> FileBytes() const;
  // Writes FileBytes to the file, replacing it only once the whole file is written.
  void Save();
  // Saves under another name (in the same kind), which the document then has.
  void SaveAs(const std::string& FileName);

private:
  void Open(const std::vector<Platform::Byte>& Binary);
  // Reads an inherited form onto the forms it derives from (see AncestorFiles), or, when there
  // are none or they do not load, alone.
  void OpenInherited(const std::vector<Platform::Byte>& Binary, const Platform::TFormObject& Tree);
  // The bare binary stream the file holds for the form as it is now: for an inherited form
  // only what differs from its ancestor, and what the file stored.
  std::vector<Platform::Byte> Written() const;
  // Binary with the root's Left and Top as the file has them, while the form lies where the
  // designer placed it.
  std::vector<Platform::Byte> InFilePlace(const std::vector<Platform::Byte>& Binary) const;
  // The file's content for the form as it is now, written anew.
  std::vector<Platform::Byte> WrittenFile() const;
  // What the file holds now.
  void Saved(const std::vector<Platform::Byte>& Bytes);
  // The place the file gives the form's root.
  void NotePlace(const Platform::TFormObject& Root);

  std::string FFileName;
  Platform::TFormFileKind FKind = Platform::TFormFileKind::Text;
  // A text file whose lines end in LF alone is written so again (new files get CR LF).
  bool FLineFeeds = false;
  std::vector<Platform::Byte> FFileBytes;     // as last read or written; empty for a new form
  std::vector<Platform::Byte> FSavedSnapshot; // the writer's stream of the form at that time
  TStoredProperties FStored;                  // what an inherited form's file stored
  bool FStandIn = false; // the ancestor is made of the file's own inherited records
  std::string FAncestorError;
  // The root's place (Left, Top, ExplicitLeft, ExplicitTop) as the file stores it (absent: not
  // stored), and where the designer placed the form instead.
  std::vector<std::pair<std::string, std::optional<Platform::TFormValue>>> FFilePlace;
  std::optional<Platform::TPoint> FPlaced;
  std::unique_ptr<TDesignForm> FForm;
};

} // namespace TavrelDesigner
