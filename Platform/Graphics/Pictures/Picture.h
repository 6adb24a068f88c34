#pragma once
// TPicture: a container for one graphic of any registered class (or none). It owns its graphic,
// raises OnChange when the graphic changes or is replaced, chooses the class of a file by its
// content, and stores itself in form streams as the graphic's class name followed by the
// graphic's data.
//
// Only registered classes can be held: the stored form names the class, and reading it back
// must be able to make one.

#include "Platform/Graphics/Pictures/Graphic.h"

#include <memory>
#include <string>

namespace Platform {

class TPicture : public TPersistent {
public:
  TPicture();
  ~TPicture() override;

  // The graphic, nullptr when the picture is empty.
  TGraphic* Graphic() const { return FGraphic.get(); }
  // Holds a copy of Value (a new graphic of its class), or nothing for nullptr.
  void SetGraphic(const TGraphic* Value);
  Integer Width() const { return FGraphic ? FGraphic->Width() : 0; }
  Integer Height() const { return FGraphic ? FGraphic->Height() : 0; }

  // From a TPicture, a TGraphic or nullptr (which empties the picture).
  void Assign(const TPersistent* Source) override;

  // The class is chosen by the file's first bytes, not by its name; an unknown format raises
  // EInvalidGraphic. A failed load leaves the picture
  // as it was.
  void LoadFromFile(const std::string& FileName);
  void LoadFromStream(TStream& Stream);
  // Nothing is written for an empty picture.
  void SaveToFile(const std::string& FileName);

  // The form-stream data: a short string (length byte, then the class name; empty for no
  // graphic), then the graphic's ReadData/WriteData bytes.
  void ReadData(TStream& Stream);
  void WriteData(TStream& Stream);

  TNotifyEvent OnChange;

protected:
  // The form property "Data" (ReadData/WriteData), stored where the picture holds a graphic
  // that differs from the ancestor's.
  void DefineProperties(TFiler* Filer) override;

private:
  void Replace(std::unique_ptr<TGraphic> Graphic);
  void Changed(TObject* Sender);

  std::unique_ptr<TGraphic> FGraphic;
};

} // namespace Platform
