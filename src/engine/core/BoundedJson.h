#pragma once
// Reading JSON that comes from outside the program (servers, files on the device, content).
// Such a document may nest arrays and objects without end; copying, comparing or printing a
// value recurses once per level, so a deep enough document ends the process. Parse refuses a
// document nested deeper than kMaxDepth with a parse error, and Describe names a value's kind
// for error texts instead of printing the value whole.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace Engine::BoundedJson {

// Levels of arrays and objects a document may open; the records the host reads need a handful.
inline constexpr std::size_t kMaxDepth = 64;

namespace detail {

template <class BasicJson>
class DepthLimitedSax : public nlohmann::detail::json_sax_dom_parser<BasicJson> {
  using Base = nlohmann::detail::json_sax_dom_parser<BasicJson>;

 public:
  DepthLimitedSax(BasicJson& result, std::size_t maxDepth) : Base(result, true), maxDepth_(maxDepth) {}

  bool start_object(std::size_t elements) {
    Open();
    return Base::start_object(elements);
  }
  bool end_object() {
    --depth_;
    return Base::end_object();
  }
  bool start_array(std::size_t elements) {
    Open();
    return Base::start_array(elements);
  }
  bool end_array() {
    --depth_;
    return Base::end_array();
  }

 private:
  void Open() {
    if (++depth_ > maxDepth_)
      throw BasicJson::parse_error::create(
          101, 0, "syntax error: the document nests deeper than " + std::to_string(maxDepth_) + " levels",
          nullptr);
  }

  std::size_t maxDepth_;
  std::size_t depth_ = 0;
};

}  // namespace detail

// The parsed document; a malformed or too deeply nested one raises BasicJson::parse_error.
// Comments are not allowed (as with BasicJson::parse).
template <class BasicJson = nlohmann::json, class Input>
BasicJson Parse(Input&& input, std::size_t maxDepth = kMaxDepth) {
  BasicJson result;
  detail::DepthLimitedSax<BasicJson> sax(result, maxDepth);
  BasicJson::sax_parse(std::forward<Input>(input), &sax);
  return result;
}

// As Parse, but a failure gives a discarded value (is_discarded()) instead of an exception.
template <class BasicJson = nlohmann::json, class Input>
BasicJson ParseOrDiscard(Input&& input, std::size_t maxDepth = kMaxDepth) {
  try {
    return Parse<BasicJson>(std::forward<Input>(input), maxDepth);
  } catch (const typename BasicJson::exception&) {
    return BasicJson(BasicJson::value_t::discarded);
  }
}

// A short description of a value for error texts: numbers, booleans and null as written,
// texts, arrays and objects by their kind only (they may be of any size or depth).
template <class BasicJson>
std::string Describe(const BasicJson& value) {
  switch (value.type()) {
    case BasicJson::value_t::string: return "a text";
    case BasicJson::value_t::array: return "an array";
    case BasicJson::value_t::object: return "an object";
    case BasicJson::value_t::binary: return "binary data";
    case BasicJson::value_t::discarded: return "no value";
    default: return value.dump();
  }
}

}  // namespace Engine::BoundedJson
