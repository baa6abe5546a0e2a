/*
 * Checks how script values turn into C++ arguments and how results come back, using tables of
 * expressions and their expected text. Members with a single signature convert whatever they are
 * given, while overloaded or checked ones first match the argument kinds and refuse a call that
 * fits no form. The tables keep these two behaviours apart, because the same value can be
 * converted by one member and rejected by another.
 */
#include "JsTestSupport.h"

namespace {

// One script expression and the text its result, or its error, must have.
struct Case {
  const char* expr;
  const char* expected;
};

class Conversion : public JsTest {};

TEST_F(Conversion, ArgumentsAndResultsOfEveryKind) {
  env->Eval("var K = host.Tests.Kinds;", "setup");
  // Narrow integers wrap: 70000 - 65536 = 4464 for Short, and 2 ** 31 becomes the lowest 32-bit
  // value. A typed array passes only the part it views, so subarray(1) of four bytes counts 3.
  const Case cases[] = {
      // 32-bit integers: truncated toward zero, modulo 2^32
      {"K.Int(3.9)", "3"},
      {"K.Int(-3.9)", "-3"},
      {"K.Int(2 ** 32 + 5)", "5"},
      {"K.Int(2 ** 31)", "-2147483648"},
      {"K.Int(NaN)", "0"},
      {"K.Int(Infinity)", "0"},
      {"K.Short(70000)", "4464"},
      {"K.UInt(-1)", "4294967295"},
      // floats rounded to single precision, doubles kept
      {"K.Float(0.1)", "0.10000000149011612"},
      {"K.Double(0.1)", "0.1"},
      // 64-bit integers as BigInt both ways
      {"typeof K.Long(5n)", "bigint"},
      {"K.Long(2n ** 63n - 1n)", "9223372036854775807"},
      {"K.Long(-(2n ** 63n))", "-9223372036854775808"},
      {"K.ULong(2n ** 64n - 1n)", "18446744073709551615"},
      {"K.Long(7.8)", "7"},
      // booleans, text, null text
      {"K.Bool(true)", "true"},
      {"K.Bool(0)", "false"},
      {"K.Str('héllo 中文')", "héllo 中文"},
      {"K.Str(null) === ''", "true"},
      {"K.Str(undefined) === ''", "true"},
      {"K.Str(12)", "12"},
      {"K.MaybeStr(null)", "null"},
      {"K.MaybeStr('x')", "x"},
      // enums as their integer value
      {"K.Mode(7)", "7"},
      {"K.Mode(1.9)", "1"},
      {"typeof K.Mode(1)", "number"},
      // bytes, maps, nothing, null objects
      {"K.Bytes(new Uint8Array([1, 2, 3]).buffer)", "3"},
      {"K.Bytes(new Uint8Array([1, 2, 3, 4]).subarray(1))", "3"},
      {"K.MakeBytes(4) instanceof ArrayBuffer", "true"},
      {"new Uint8Array(K.MakeBytes(4))[3]", "3"},
      {"K.Map({ b: 'x', a: 1 })", "a=1;b=x;"},
      {"JSON.stringify(K.MakeMap())", "{\"a\":1,\"b\":2}"},
      {"K.Nothing()", "undefined"},
      {"K.NullCounter()", "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(c.expr), c.expected) << c.expr;
}

TEST_F(Conversion, ArgumentKinds) {
  env->Eval("var K = host.Tests.Kinds;", "setup");
  // Kind reports the enum's number. A function that came from the host counts as a HostObject and
  // not as a Function, and an array is a plain Object.
  const std::pair<const char*, JS::ValueKind> cases[] = {
      {"undefined", JS::ValueKind::Undefined},
      {"null", JS::ValueKind::Null},
      {"true", JS::ValueKind::Boolean},
      {"1.5", JS::ValueKind::Number},
      {"'s'", JS::ValueKind::String},
      {"1n", JS::ValueKind::BigInt},
      {"() => 1", JS::ValueKind::Function},
      {"new ArrayBuffer(2)", JS::ValueKind::ArrayBuffer},
      {"new host.Tests.Counter()", JS::ValueKind::HostObject},
      {"new host.Tests.Vec(1, 2)", JS::ValueKind::HostObject},
      {"host.Tests.Hub.Ins().Doubler()", JS::ValueKind::HostObject},
      {"({})", JS::ValueKind::Object},
      {"[1]", JS::ValueKind::Object},
  };
  for (const auto& [expr, kind] : cases)
    EXPECT_EQ(Text(std::string("K.Kind(") + expr + ")"), std::to_string(static_cast<int>(kind))) << expr;
}

// Overloaded members accept only the kinds of a form; the first fitting form wins.
TEST_F(Conversion, OverloadChoiceAndMismatch) {
  env->Eval("var K = host.Tests.Kinds; var c = new host.Tests.Counter(1);", "setup");
  // Null and undefined fit a text parameter, so Pick(null) takes the string form with empty text.
  // The count matters too: one number selects the int form and two select the form that adds them,
  // 2 + 3 = 5.
  const Case cases[] = {
      {"K.Checked(1)", "int 1"},
      {"K.Checked(true)", "bool true"},
      {"c.Pick(4.5)", "int 4"},
      {"c.Pick('a')", "string a"},
      {"c.Pick(null)", "string "},
      {"c.Pick(undefined)", "string "},
      {"c.Pick(new host.Tests.Vec(6, 0))", "vec 6"},
      {"c.Pick(2, 3)", "two 5"},
      {"c.Wide(5n)", "10"},
      {"c.Wide('abc')", "3"},
      {"K.CheckedText(null, 1)", "text "},
      {"K.Where(new host.Tests.Vec(0, 8))", "vec 8"},
      {"K.Where(2, 3)", "ints 6"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(c.expr), c.expected) << c.expr;

  // Nothing is coerced to make a form fit: Wide takes 5n but not 5, and Pick refuses true although
  // it has an int form. Null does not stand in for a Vec either, and a class without script
  // constructors refuses with or without arguments.
  const Case mismatches[] = {
      {"K.Checked('x')", "invalid arguments to Checked"},
      {"K.Checked()", "invalid arguments to Checked"},
      {"c.Pick()", "invalid arguments to Pick"},
      {"c.Pick(1, 2, 3)", "invalid arguments to Pick"},
      {"c.Pick(true)", "invalid arguments to Pick"},
      {"c.Pick({})", "invalid arguments to Pick"},
      {"c.Pick(1, 'x')", "invalid arguments to Pick"},
      {"c.Wide(5)", "invalid arguments to Wide"},
      {"K.Where(null)", "invalid arguments to Where"},
      {"K.Where(c)", "invalid arguments to Where"},
      {"new host.Tests.Counter('x')", "invalid arguments to Tests.Counter constructor"},
      {"new host.Tests.Counter(1, 2)", "invalid arguments to Tests.Counter constructor"},
      {"new host.Tests.Node()", "invalid arguments to Tests.Node constructor"},
      {"new host.Tests.Node('a')", "invalid arguments to Tests.Node constructor"},
  };
  for (const auto& c : mismatches) EXPECT_EQ(Error(c.expr), c.expected) << c.expr;
}

// A member with one signature converts whatever stands at each position.
TEST_F(Conversion, SingleSignatureMembersAreNotChecked) {
  env->Eval("var c = new host.Tests.Counter(10);", "setup");
  // A missing argument arrives as undefined and converts to 0, so Add(1) gives 10 + 1 = 11 and
  // Add() leaves 11. Then '2' becomes 2 and true becomes 1, which makes 14.
  EXPECT_EQ(Text("c.Add(1)"), "11");
  EXPECT_EQ(Text("c.Add()"), "11");
  EXPECT_EQ(Text("c.Add('2', true)"), "14");
  EXPECT_EQ(Text("host.Tests.Kinds.Int()"), "0");
  EXPECT_EQ(Text("host.Tests.Kinds.Str() === ''"), "true");
}

}  // namespace
