#pragma once
// The entry points that read and write whole components: bare binary streams, streams with
// the form-resource header, and form files of any kind recognised by their content.

#include "Platform/Core/Streams.h"

#include <memory>
#include <string>

namespace Platform {

class TComponent;

// Reads the root record at the stream's position into Instance, which the caller keeps, or into
// a new instance of the stored class.
TComponent* ReadComponent(TStream& Stream, TComponent* Instance);
std::unique_ptr<TComponent> ReadComponent(TStream& Stream);
void WriteComponent(TStream& Stream, TComponent* Instance);
// Writes only what differs from Ancestor, an instance of the form Instance inherits from.
void WriteDescendent(TStream& Stream, TComponent* Instance, TComponent* Ancestor);

// The same with the form-resource header in front (named after the class, upper case).
TComponent* ReadComponentRes(TStream& Stream, TComponent* Instance);
std::unique_ptr<TComponent> ReadComponentRes(TStream& Stream);
void WriteComponentRes(TStream& Stream, const std::string& ResName, TComponent* Instance);
void WriteDescendentRes(TStream& Stream, const std::string& ResName, TComponent* Instance,
                        TComponent* Ancestor);

// Reads a form file of any kind (text, bare binary, binary with resource header) from the
// stream's position to its end.
TComponent* ReadComponentFile(TStream& Stream, TComponent* Instance);
std::unique_ptr<TComponent> ReadComponentFile(TStream& Stream);

} // namespace Platform
