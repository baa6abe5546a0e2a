/*
 * Converts the station's task list to JSON text and back without a general JSON tree. Writer
 * appends to one string, with overloads of Value calling each other down from the list to its
 * numbers and texts. Reader walks a single position over the input, and the Read functions below
 * it pass it along, each consuming exactly one value and filling a record by member name. Any
 * mismatch throws through Reader::Fail, so no partial list is returned. Member names appear
 * separately on the two sides and have to stay the same in both.
 */
#include "station/TasksFile.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>
#include <vector>

using Engine::Vector3;

namespace {

// ---- Writing -------------------------------------------------------------------------------

class Writer {
 public:
  std::string out;

  void Null() { out.append("null"); }
  void Int(int v) {
    // The longest int, -2147483648, takes 11 characters, so the conversion cannot run out of room.
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
  }
  // The shortest text that reads back as the same float; whole values keep a ".0".
  void Float(float v) {
    // JSON has no number for these values, so they go out as quoted words; Reader::Float accepts
    // the same three.
    if (std::isnan(v)) return out.append("\"NaN\""), void();
    if (std::isinf(v)) return out.append(v > 0 ? "\"Infinity\"" : "\"-Infinity\""), void();
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
    out.append(text);
    // 250 comes out of to_chars as "250" and becomes "250.0", while a text such as "1e+20" already
    // shows that it is a float and stays as it is.
    if (text.find_first_of(".eE") == std::string_view::npos) out.append(".0");
  }
  void String(std::string_view s) {
    out.push_back('"');
    // Start of the stretch not yet copied. Plain characters are only passed over and then appended
    // in one go when an escape or the end is reached.
    std::size_t run = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      // Without the unsigned cast, bytes of multi-byte UTF-8 characters could be negative and be
      // taken for control characters; this way they pass through unchanged.
      const unsigned char c = static_cast<unsigned char>(s[i]);
      if (c >= 0x20 && c != '"' && c != '\\') continue;
      out.append(s.substr(run, i - run));
      run = i + 1;
      switch (c) {
        case '"': out.append("\\\""); break;
        case '\\': out.append("\\\\"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        case '\t': out.append("\\t"); break;
        case '\b': out.append("\\b"); break;
        case '\f': out.append("\\f"); break;
        default: {
          static constexpr char hex[] = "0123456789abcdef";
          const char esc[6] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
          out.append(esc, 6);
        }
      }
    }
    out.append(s.substr(run));
    out.push_back('"');
  }
  void Value(float v) { Float(v); }
  void Value(int v) { Int(v); }
  void Value(const std::string& s) { String(s); }
  // The constraint limits this template to enumerations, which are stored by their number.
  // Renumbering an enumerator therefore changes the meaning of files already written.
  template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
  void Value(E e) {
    Int(static_cast<int>(e));
  }
  template <class T>
  void Value(const std::optional<T>& v) {
    // Keeps an absent list apart from an empty one: the first is written as null, the second as
    // [].
    v ? Value(*v) : Null();
  }
  template <class T>
  void Value(const std::vector<T>& items) {
    out.push_back('[');
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i) out.push_back(',');
      Value(items[i]);
    }
    out.push_back(']');
  }
  template <class T>
  void Value(const std::shared_ptr<T>& item) {
    // The pointer is followed without a test, so the lists must not hold null entries.
    Value(*item);
  }
  void Value(const Vector3& v) {
    // The opening brace travels in the first member's lead and the commas in the later ones, so a
    // member put in front has to take over the brace.
    Member("{\"x\":", v.x);
    Member(",\"y\":", v.y);
    Member(",\"z\":", v.z);
    out.push_back('}');
  }
  void Value(const FillScreenData& f) {
    Member("{\"margin\":", f.margin);
    Member(",\"yoffset\":", f.yoffset);
    Member(",\"xoffset\":", f.xoffset);
    Member(",\"zoffset\":", f.zoffset);
    out.push_back('}');
  }
  void Value(const PieceRotationInfo& r) {
    Member("{\"piece\":", r.piecePath);
    Member(",\"pieceStartRotateTime\":", r.pieceStartRotateTime);
    Member(",\"pieceRotateSpeed\":", r.pieceRotateSpeed);
    out.push_back('}');
  }
  // A new field needs a line here and a branch in ReadRecord; without the branch, reading passes
  // over it and the default stays.
  void Value(const PieceMoveInfo& p) {
    Member("{\"moveDistance\":", p.moveDistance);
    Member(",\"pieceMoveTime\":", p.pieceMoveTime);
    Member(",\"direction\":", p.direction);
    Member(",\"originWorldPos\":", p.originWorldPos);
    Member(",\"originLocalPos\":", p.originLocalPos);
    Member(",\"pieceCaptureDistance\":", p.pieceCaptureDistance);
    Member(",\"combineDirection\":", p.combineDirection);
    Member(",\"pieceCompleteWaitTime\":", p.pieceCompleteWaitTime);
    Member(",\"cameraTransitionDuration\":", p.cameraTransitionDuration);
    Member(",\"stationViewStayDuration\":", p.stationViewStayDuration);
    Member(",\"transformPath\":", p.transformPath);
    Member(",\"pieceRotationInfos\":", p.pieceRotationInfos);
    Member(",\"pointsParentPath\":", p.pointsParentPath);
    Member(",\"speed\":", p.speed);
    Member(",\"carDistance\":", p.carDistance);
    Member(",\"carSlowStart\":", p.carSlowStart);
    Member(",\"carSlowEnd\":", p.carSlowEnd);
    Member(",\"slowSpeed\":", p.slowSpeed);
    Member(",\"fillScreenData\":", p.fillScreenData);
    out.push_back('}');
  }
  void Value(const MoveTask& t) {
    Member("{\"taskId\":", t.taskId);
    Member(",\"PieceMoveInfos\":", t.PieceMoveInfos);
    out.push_back('}');
  }

  // The member's name (with its separator and colon, as written) and its value.
  template <class T>
  void Member(std::string_view lead, const T& value) {
    // The lead is copied as it stands, without escaping, so it has to be valid JSON already.
    out.append(lead);
    Value(value);
  }
};

// ---- Reading -------------------------------------------------------------------------------

class Reader {
 public:
  // Only a view is kept, so the text must outlive the reader.
  explicit Reader(std::string_view text) : s_(text) {}

  [[noreturn]] void Fail(const std::string& what) const {
    // The offset counts bytes from zero in the text the reader was given, after Read has removed a
    // byte-order mark.
    throw TasksFileError("tasks file: " + what + " at offset " + std::to_string(pos_));
  }

  void SkipSpace() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\n' || s_[pos_] == '\r' || s_[pos_] == '\t')) ++pos_;
  }
  // Moves past white space but not past the character it returns, so callers may look repeatedly.
  // The end of the text shows as '\0', which matches no expected character and so ends in a
  // failure where a value or bracket is due.
  char Peek() {
    SkipSpace();
    return pos_ < s_.size() ? s_[pos_] : '\0';
  }
  void Expect(char c) {
    if (Peek() != c) Fail(std::string("expected '") + c + "'");
    ++pos_;
  }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++pos_;
    return true;
  }
  bool TakeNull() {
    if (Peek() != 'n') return false;
    // No other JSON value begins with n, so anything but null is an error here rather than a
    // reason to try another reading.
    if (s_.compare(pos_, 4, "null") != 0) Fail("expected null");
    pos_ += 4;
    return true;
  }
  void End() {
    if (Peek() != '\0') Fail("unexpected text after the task list");
  }

  // Calls member(key) for each member of an object; member reads the value.
  template <class F>
  void Object(F&& member) {
    Expect('{');
    if (Take('}')) return;
    do {
      // This test also refuses a trailing comma: in {"a":1,} the loop comes round and finds the
      // closing brace instead of a name.
      if (Peek() != '"') Fail("expected a member name");
      const std::string key = String();
      Expect(':');
      // The callback has to consume the value, by Skip if it does not want it; otherwise the next
      // comma or brace is looked for in the wrong place. A repeated name calls it again.
      member(key);
    } while (Take(','));
    Expect('}');
  }
  template <class F>
  void Array(F&& element) {
    Expect('[');
    if (Take(']')) return;
    // After a comma another element is required, so [1,] fails inside the element's own reader.
    do element();
    while (Take(','));
    Expect(']');
  }

  std::string String() {
    Expect('"');
    std::string out;
    for (;;) {
      const std::size_t start = pos_;
      while (pos_ < s_.size() && s_[pos_] != '"' && s_[pos_] != '\\') {
        // Raw control characters are not allowed inside JSON texts; Writer escapes them, so its
        // output passes.
        if (static_cast<unsigned char>(s_[pos_]) < 0x20) Fail("control character in a text");
        ++pos_;
      }
      out.append(s_.substr(start, pos_ - start));
      if (pos_ >= s_.size()) Fail("unterminated text");
      // Steps over the character that ended the run: a quote finishes the text, a backslash leads
      // on to the escape.
      if (s_[pos_++] == '"') return out;
      if (pos_ >= s_.size()) Fail("unterminated escape");
      const char e = s_[pos_++];
      switch (e) {
        case '"': out.push_back('"'); break;
        case '\\': out.push_back('\\'); break;
        case '/': out.push_back('/'); break;
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case 'u': AppendUtf8(out, CodePoint()); break;
        default: Fail("bad escape in a text");
      }
    }
  }
  std::optional<std::string> OptionalString() {
    if (TakeNull()) return std::nullopt;
    return String();
  }

  float Float() {
    const char c = Peek();
    if (c == '"') {
      const std::string word = String();
      if (word == "NaN") return NAN;
      if (word == "Infinity") return INFINITY;
      if (word == "-Infinity") return -INFINITY;
      Fail("expected a number");
    }
    const std::size_t start = pos_;
    // The strict scan comes first because from_chars alone would also take forms such as ".5" or
    // "inf", which JSON does not have.
    ScanNumber();
    float value = 0;
    // Parsed straight into a float, so the shortest form written by Writer::Float gives back the
    // same value.
    auto r = std::from_chars(s_.data() + start, s_.data() + pos_, value);
    if (r.ec == std::errc::result_out_of_range) Fail("number out of range");
    if (r.ec != std::errc() || r.ptr != s_.data() + pos_) Fail("bad number");
    return value;
  }
  int Int() {
    // Called only to skip white space, so that start lies on the number's first character.
    Peek();
    const std::size_t start = pos_;
    ScanNumber();
    std::int64_t value = 0;
    auto r = std::from_chars(s_.data() + start, s_.data() + pos_, value);
    if (r.ec != std::errc() || r.ptr != s_.data() + pos_) {
      // Integers written as 3.0 or 3e0 are taken when they are whole.
      double d = 0;
      auto rd = std::from_chars(s_.data() + start, s_.data() + pos_, d);
      // For 3.0 the integer parse stops at the point, and the second parse gives a whole 3, which
      // is taken; 3.5 differs from its floor and fails.
      if (rd.ec != std::errc() || rd.ptr != s_.data() + pos_ || d != std::floor(d)) Fail("expected an integer");
      // Checked before the cast, because converting a double outside the range of int is
      // undefined.
      if (d < INT32_MIN || d > INT32_MAX) Fail("integer out of range");
      return static_cast<int>(d);
    }
    // The 64-bit parse lets a value such as 3000000000 arrive intact and be refused here instead
    // of wrapping.
    if (value < INT32_MIN || value > INT32_MAX) Fail("integer out of range");
    return static_cast<int>(value);
  }
  std::optional<Vector3> OptionalVector() {
    if (TakeNull()) return std::nullopt;
    // A component that the object leaves out keeps what Vector3 starts with.
    Vector3 v;
    Object([&](const std::string& key) {
      if (key == "x") v.x = Float();
      else if (key == "y") v.y = Float();
      else if (key == "z") v.z = Float();
      else Skip();
    });
    return v;
  }

  // Passes over one value of any kind.
  void Skip(int depth = 0) {
    // Each nested object or array adds a level of recursion, so the limit bounds the stack used
    // for members nobody reads.
    if (depth > 512) Fail("nesting too deep");
    switch (Peek()) {
      case '{': Object([&](const std::string&) { Skip(depth + 1); }); break;
      case '[': Array([&] { Skip(depth + 1); }); break;
      case '"': String(); break;
      case 't': Word("true"); break;
      case 'f': Word("false"); break;
      case 'n': Word("null"); break;
      // Whatever is left must be a number; a stray character or the end of the text fails there as
      // "expected a value".
      default: ScanNumber();
    }
  }

 private:
  void Word(std::string_view w) {
    // Only the word's own letters are compared; in "truex" the x is refused afterwards, where a
    // comma or closing bracket is due.
    if (s_.compare(pos_, w.size(), w) != 0) Fail("unexpected value");
    pos_ += w.size();
  }
  // A JSON number's extent (strict form), leaving pos_ after it.
  void ScanNumber() {
    const std::size_t start = pos_;
    // Passes over a run of digits and tells whether there was at least one, since JSON wants a
    // digit before the point, after it and in the exponent.
    auto digits = [&] {
      const std::size_t from = pos_;
      while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
      return pos_ > from;
    };
    if (pos_ < s_.size() && s_[pos_] == '-') ++pos_;
    if (!digits()) Fail("expected a value");
    // Refuses leading zeros while only the sign and whole part have been scanned. "-0" has length
    // 2 and passes, "-012" has length 4 and fails, and 0.5 counts only its single 0.
    if (s_[start + (s_[start] == '-')] == '0' && pos_ - start > 1u + (s_[start] == '-')) Fail("bad number");
    if (pos_ < s_.size() && s_[pos_] == '.') {
      ++pos_;
      if (!digits()) Fail("bad number");
    }
    if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
      ++pos_;
      if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
      if (!digits()) Fail("bad number");
    }
  }
  unsigned Hex4() {
    // Tested once for all four digits, so the loop can index without looking at the end again.
    if (pos_ + 4 > s_.size()) Fail("bad \\u escape");
    unsigned v = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = s_[pos_++];
      v <<= 4;
      if (c >= '0' && c <= '9') v |= unsigned(c - '0');
      else if (c >= 'a' && c <= 'f') v |= unsigned(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') v |= unsigned(c - 'A' + 10);
      else Fail("bad \\u escape");
    }
    return v;
  }
  unsigned CodePoint() {
    unsigned cp = Hex4();
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      if (s_.compare(pos_, 2, "\\u") != 0) Fail("lone surrogate in a text");
      pos_ += 2;
      const unsigned low = Hex4();
      if (low < 0xDC00 || low > 0xDFFF) Fail("lone surrogate in a text");
      // Joins a surrogate pair, ten bits from each half: D83D and DE00 give 0x10000 + 0xF400 +
      // 0x200 = 0x1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
      Fail("lone surrogate in a text");
    }
    return cp;
  }
  // Picks one to four bytes by the size of the code point; U+00E9 becomes C3 A9. CodePoint has
  // already refused lone surrogates, which have no valid UTF-8 form.
  static void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }

  std::string_view s_;
  std::size_t pos_ = 0;
};

PieceRotationInfo ReadRotation(Reader& r) {
  PieceRotationInfo info;
  r.Object([&](const std::string& key) {
    // The file's name for this member is "piece", unlike the field; null leaves the path without a
    // value.
    if (key == "piece") info.piecePath = r.OptionalString();
    else if (key == "pieceStartRotateTime") info.pieceStartRotateTime = r.Float();
    else if (key == "pieceRotateSpeed") info.pieceRotateSpeed = r.Float();
    else r.Skip();
  });
  return info;
}

FillScreenData ReadFillScreen(Reader& r) {
  FillScreenData d;
  r.Object([&](const std::string& key) {
    if (key == "margin") d.margin = r.Float();
    else if (key == "yoffset") d.yoffset = r.Float();
    else if (key == "xoffset") d.xoffset = r.Float();
    else if (key == "zoffset") d.zoffset = r.Float();
    else r.Skip();
  });
  return d;
}

std::shared_ptr<PieceMoveInfo> ReadRecord(Reader& r) {
  // Starts from the record's defaults, and only members present in the text replace them.
  // Enumeration numbers are cast without a look at whether an enumerator exists for them.
  auto p = std::make_shared<PieceMoveInfo>();
  r.Object([&](const std::string& key) {
    if (key == "moveDistance") p->moveDistance = r.Float();
    else if (key == "pieceMoveTime") p->pieceMoveTime = r.Float();
    else if (key == "direction") p->direction = static_cast<MoveDirection>(r.Int());
    else if (key == "originWorldPos") p->originWorldPos = r.OptionalVector();
    else if (key == "originLocalPos") p->originLocalPos = r.OptionalVector();
    else if (key == "pieceCaptureDistance") p->pieceCaptureDistance = r.Float();
    else if (key == "combineDirection") p->combineDirection = static_cast<CombineDirection>(r.Int());
    else if (key == "pieceCompleteWaitTime") p->pieceCompleteWaitTime = r.Float();
    else if (key == "cameraTransitionDuration") p->cameraTransitionDuration = r.Float();
    else if (key == "stationViewStayDuration") p->stationViewStayDuration = r.Float();
    else if (key == "transformPath") p->transformPath = r.OptionalString().value_or("");
    else if (key == "pieceRotationInfos") {
      if (r.TakeNull()) {
        p->pieceRotationInfos.reset();
      } else {
        // Creates a fresh empty list before reading, so [] yields an empty list rather than none,
        // and a repeated member replaces the earlier list instead of adding to it.
        p->pieceRotationInfos.emplace();
        r.Array([&] { p->pieceRotationInfos->push_back(ReadRotation(r)); });
      }
    } else if (key == "pointsParentPath") p->pointsParentPath = r.OptionalString();
    else if (key == "speed") p->speed = r.Float();
    else if (key == "carDistance") p->carDistance = r.Float();
    else if (key == "carSlowStart") p->carSlowStart = r.Int();
    else if (key == "carSlowEnd") p->carSlowEnd = r.Int();
    else if (key == "slowSpeed") p->slowSpeed = r.Float();
    else if (key == "fillScreenData") {
      if (r.TakeNull()) p->fillScreenData.reset();
      else p->fillScreenData = ReadFillScreen(r);
    } else {
      r.Skip();
    }
  });
  return p;
}

std::shared_ptr<MoveTask> ReadTask(Reader& r) {
  auto task = std::make_shared<MoveTask>();
  r.Object([&](const std::string& key) {
    if (key == "taskId") {
      task->taskId = r.Int();
    } else if (key == "PieceMoveInfos") {
      if (r.TakeNull()) {
        task->PieceMoveInfos.reset();
      } else {
        // As with the rotation list, null means no list and [] an empty one, so both survive
        // writing and reading back.
        task->PieceMoveInfos.emplace();
        r.Array([&] { task->PieceMoveInfos->push_back(ReadRecord(r)); });
      }
    } else {
      r.Skip();
    }
  });
  return task;
}

}  // namespace

std::string TasksFile::Write(const MoveTaskList& tasks) {
  Writer w;
  // A rough size that saves reallocations; the string still grows when tasks need more.
  w.out.reserve(64 + tasks.size() * 560);
  w.Value(tasks);
  // A member of a local object is not moved on return by itself, so the explicit move avoids
  // copying the whole text.
  return std::move(w.out);
}

MoveTaskList TasksFile::Read(std::string_view text) {
  // A file written with a byte-order mark reads the same.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  Reader r(text);
  MoveTaskList tasks;
  // Looking ahead gives a clearer message than the bracket test in Array would, and a bare null is
  // refused as well.
  if (r.Peek() != '[') r.Fail("expected a task list");
  r.Array([&] {
    if (r.Peek() != '{') r.Fail("expected a task");
    tasks.push_back(ReadTask(r));
  });
  // Without this, text after the closing bracket would go unnoticed.
  r.End();
  return tasks;
}
