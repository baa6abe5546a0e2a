#pragma once
// Whole-file text as the file service reads it: a leading byte-order mark (UTF-8, UTF-16 or
// UTF-32, either byte order) selects the decoding and is dropped; no mark means UTF-8.
// The result is always UTF-8.
#include <span>
#include <string>

#include "foundation/Bytes.h"

std::string DecodeText(std::span<const std::uint8_t> bytes);

// Text encodings a caller may ask a text write for. Utf8 and the UTF-16 forms write their
// byte-order mark first; Utf8NoBom writes none.
enum class TextEncoding { Utf8NoBom, Utf8, Utf16LE, Utf16BE };

Bytes EncodeText(const std::string& utf8, TextEncoding encoding);
