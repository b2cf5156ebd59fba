/*
 * Counts the DrawingKeys objects alive, tells one listener when that count leaves zero or returns
 * to it, and packs pointer keys into key texts and back.
 */
#include "platform/keyboard/drawing_keys.h"

namespace dos {
namespace {

int drawing = 0;
void (*listener)(bool) = nullptr;

constexpr char kPointerScanCode = '\xFF';
constexpr std::size_t kPointerKeyBytes = 5;

void Tell() {
  if (listener != nullptr) listener(drawing > 0);
}

}  // namespace

bool DrawingKeysOn() { return drawing > 0; }

DrawingKeys::DrawingKeys() {
  // The count is already 1 when Tell reads it, so the listener hears true; a second, nested object
  // tells nothing.
  if (drawing++ == 0) Tell();
}

DrawingKeys::~DrawingKeys() {
  if (--drawing == 0) Tell();
}

// Replaces the listener set before and does not report the present state to the new one.
void OnDrawingKeysChange(void (*onChange)(bool on)) { listener = onChange; }

std::string PointerKeyText(const PointerKey& key) {
  // Built from a list of characters, as a C string would end at the leading zero.
  return {'\0', kPointerScanCode, static_cast<char>(key.kind), static_cast<char>(key.col), static_cast<char>(key.row)};
}

std::optional<PointerKey> ParsePointerKey(std::string_view key) {
  if (key.size() != kPointerKeyBytes || key[0] != '\0' || key[1] != kPointerScanCode) return std::nullopt;
  const auto kind = static_cast<PointerKey::Kind>(key[2]);
  if (kind != PointerKey::Kind::kPress && kind != PointerKey::Kind::kDrag && kind != PointerKey::Kind::kRelease) return std::nullopt;
  return PointerKey{kind, static_cast<unsigned char>(key[3]), static_cast<unsigned char>(key[4])};
}

}  // namespace dos
