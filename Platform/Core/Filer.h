#pragma once
// TFiler: what TReader and TWriter share. A persistent object describes data beyond its
// published properties in DefineProperties by calling DefineProperty (values through the
// reader and writer) or DefineBinaryProperty (raw bytes through a stream); the writer calls
// the writing procedure only when HasData is true. Ancestor is the matching object of the
// ancestor form while an inherited form is written, so a stored test can compare with it.
// It sits beside TPersistent because persistent classes below the component model (pictures,
// channels) describe their data through it too; the readers and writers are the component
// model's.

#include "Platform/Core/Persistent.h"
#include "Platform/Core/Streams.h"

#include <functional>
#include <string>

namespace Platform {

class TComponent;
class TReader;
class TWriter;

using TReaderProc = std::function<void(TReader& Reader)>;
using TWriterProc = std::function<void(TWriter& Writer)>;
using TStreamProc = std::function<void(TStream& Stream)>;

class TFiler : public TObject {
public:
  TPersistent* Ancestor() const { return FAncestor; }
  void SetAncestor(TPersistent* Value) { FAncestor = Value; }
  TComponent* Root() const { return FRoot; }
  TComponent* LookupRoot() const { return FLookupRoot; }

  virtual void DefineProperty(const std::string& Name, const TReaderProc& ReadData,
                              const TWriterProc& WriteData, bool HasData) = 0;
  virtual void DefineBinaryProperty(const std::string& Name, const TStreamProc& ReadData,
                                    const TStreamProc& WriteData, bool HasData) = 0;

protected:
  // DefineProperties is protected in TPersistent; the filers call it through this.
  void CallDefineProperties(TPersistent* Instance) { Instance->DefineProperties(this); }

  TPersistent* FAncestor = nullptr;
  TComponent* FRoot = nullptr;
  TComponent* FLookupRoot = nullptr;
};

} // namespace Platform
