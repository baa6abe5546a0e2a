/*
 * Parses HTML colour strings into float colours and remaps UVs in place for pictures stored
 * turned; neither keeps any state.
 */
#include "engine/ui/ToolSet.h"

#include <cctype>

namespace Engine::UI {

namespace {
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return l >= 'a' && l <= 'f' ? l - 'a' + 10 : -1;
}

// The byte at two digits, or -1.
int Byte(std::string_view text, std::size_t at) {
  // Reads two characters unchecked, so the caller must test the length first.
  const int hi = Hex(text[at]), lo = Hex(text[at + 1]);
  return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}
}  // namespace

Color ToolSet::ConvertFromHtmlColor(std::string_view text) {
  if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return Color(0, 0, 0, 1);
  const bool alpha = text.size() == 9;
  // Alpha comes first in the long form: "#80FF0000" takes alpha from index 1 and red from index 3.
  const std::size_t start = alpha ? 3 : 1;
  const int a = alpha ? Byte(text, 1) : 255;
  const int r = Byte(text, start), g = Byte(text, start + 2), b = Byte(text, start + 4);
  if (a < 0 || r < 0 || g < 0 || b < 0) return Color(0, 0, 0, 1);
  return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

void ToolSet::RotateUV(std::vector<Vector2>& uv, const Rect& base) {
  const float w = base.width, h = base.height;
  if (w == 0 || h == 0) return;
  for (Vector2& p : uv) {
    // Both are taken before p is overwritten: in a rect (0, 0, 4, 2), (1, 0) becomes (4, 0.5).
    const float s = (p.x - base.x) / w, t = (p.y - base.y) / h;
    p = Vector2(base.x + (1 - t) * w, base.y + s * h);
  }
}

}  // namespace Engine::UI
