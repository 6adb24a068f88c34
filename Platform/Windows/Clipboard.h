#pragma once
// TClipboard: the system clipboard as programs see it, holding text. It reaches the installed
// backend, so the text is shared with other programs wherever the backend has a system
// clipboard.

#include <string>

namespace Platform {

class TClipboard {
public:
  std::string AsText() const;
  void SetAsText(const std::string& Text);
  bool HasText() const { return !AsText().empty(); }
};

// The clipboard of the installed backend.
TClipboard& Clipboard();

} // namespace Platform
