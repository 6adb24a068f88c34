/*
 * Passes each call straight to the backend and stores no text, so a read fetches the current
 * content.
 */
#include "Platform/Windows/Clipboard.h"

#include "Platform/Windows/Backend.h"

namespace Platform {

std::string TClipboard::AsText() const {
  return Backend().ClipboardText();
}

void TClipboard::SetAsText(const std::string& Text) {
  Backend().SetClipboardText(Text);
}

TClipboard& Clipboard() {
  static TClipboard Instance;
  return Instance;
}

} // namespace Platform
