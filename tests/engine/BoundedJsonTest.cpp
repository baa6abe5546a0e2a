/*
 * Checks that JSON nested beyond a fixed depth is refused, by exception or as a discarded value,
 * and that describing a value does not reveal its contents. The catalogue reader is then given
 * documents that are too deep or too large and must answer with its own exception type.
 */
#include "engine/core/BoundedJson.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/catalog/CatalogException.h"
#include "engine/catalog/ResourceLocator.h"

namespace {

using Engine::BoundedJson::kMaxDepth;
using nlohmann::json;

// Nested(3) gives "[[[]]]", three levels with nothing inside.
std::string Nested(std::size_t depth, char open = '[', char close = ']') {
  return std::string(depth, open) + std::string(depth, close);
}

TEST(BoundedJson, DocumentsUpToTheDepthLimitReadAndDeeperOnesAreRefused) {
  EXPECT_NO_THROW(Engine::BoundedJson::Parse(Nested(kMaxDepth)));
  EXPECT_EQ(Engine::BoundedJson::Parse(R"({"a": [1, {"b": null}]})")["a"][1].count("b"), 1u);
  // One level too many tests the exact border; the huge ones test that refusal comes before the
  // nesting can exhaust the stack.
  for (const std::string& text : {Nested(kMaxDepth + 1), Nested(1000000),
                                  std::string(100000, '[') /* never closed */}) {
    EXPECT_THROW(Engine::BoundedJson::Parse(text), json::parse_error) << text.size();
    EXPECT_TRUE(Engine::BoundedJson::ParseOrDiscard(text).is_discarded()) << text.size();
  }
  // Objects count as levels too, and an ordered document is read the same way.
  std::string objects;
  // Running up to and including kMaxDepth opens one level more than allowed, matched by the
  // kMaxDepth + 1 closing braces.
  for (std::size_t i = 0; i <= kMaxDepth; ++i) objects += R"({"k":)";
  objects += "1" + std::string(kMaxDepth + 1, '}');
  EXPECT_THROW(Engine::BoundedJson::Parse<nlohmann::ordered_json>(objects), nlohmann::ordered_json::parse_error);
  EXPECT_THROW(Engine::BoundedJson::Parse("{"), json::parse_error);
}

TEST(BoundedJson, DescribeNeverPrintsTextsArraysOrObjects) {
  EXPECT_EQ(Engine::BoundedJson::Describe(json(12)), "12");
  EXPECT_EQ(Engine::BoundedJson::Describe(json(true)), "true");
  EXPECT_EQ(Engine::BoundedJson::Describe(json(nullptr)), "null");
  // The kind of value is named instead of its text, so a message built from this cannot leak it.
  EXPECT_EQ(Engine::BoundedJson::Describe(json("secret")), "a text");
  EXPECT_EQ(Engine::BoundedJson::Describe(json::array({1})), "an array");
  EXPECT_EQ(Engine::BoundedJson::Describe(json::object()), "an object");
}

TEST(BoundedJson, TheCatalogueRefusesDeepAndOversizedDocuments) {
  EXPECT_THROW(Engine::ResourceLocator::FromJson(R"({"assets": )" + Nested(100000) + "}", "catalog.json", "x"),
               Engine::CatalogException);
  std::string big = R"({"assets": []})";
  // Trailing spaces keep the JSON valid, so only its size, the limit plus 14 characters, can be
  // the reason for refusal.
  big.append(Engine::ResourceLocator::kMaxBytes, ' ');
  try {
    Engine::ResourceLocator::FromJson(big, "catalog.json", "x");
    ADD_FAILURE() << "an oversized catalogue was read";
  } catch (const Engine::CatalogException& e) {
    EXPECT_NE(std::string(e.what()).find("more than the 33554432"), std::string::npos) << e.what();
  }
}

}  // namespace
