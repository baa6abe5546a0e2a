#pragma once
// The colour a task marker carries; how it is shown is the scripts' business.
#include <optional>
#include <string_view>

enum class PieceColor : int { Grey = 0, Red = 1, Yellow = 2, Green = 3, Black = 4, Brown = 5 };

// The colour of that name, in any letter case, or of that decimal value; nothing otherwise.
std::optional<PieceColor> ParsePieceColor(std::string_view text);
