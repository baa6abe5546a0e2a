#include <gtest/gtest.h>

#include "engine/android/AndroidJavaClass.h"
#include "engine/android/AndroidJavaProxy.h"
#include "engine/android/JavaBridge.h"
#include "engine/android/JavaSdkStandIns.h"

using namespace Engine;

class JavaBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override { JavaBridge::Reset(); }
  void TearDown() override { JavaBridge::Reset(); }
};

TEST_F(JavaBridgeTest, ClassesResolveToTheirStandInsAndUnknownOnesFail) {
  AndroidJavaClass activity(JavaSdkStandIns::kActivityClass);
  activity.CallStatic("setVibrator", 10);
  EXPECT_EQ(JavaSdkStandIns::Activity()->MethodNames(), std::vector<std::string>{"setVibrator"});
  try {
    AndroidJavaClass missing("com.example.Missing");
    // FAIL returns from the test rather than throwing, so the handler below does not swallow it.
    FAIL() << "looked up an unknown class";
  } catch (const AndroidJavaException& e) {
    EXPECT_STREQ(e.what(), "java.lang.ClassNotFoundException: com.example.Missing");
  }
  auto own = std::make_shared<JavaStandIn>("com.example.Own");
  own->SetResult("answer", 42);
  // From here on the name resolves to this very object, so its scripted result is returned and its
  // record holds the arguments, each with its own kind.
  JavaBridge::RegisterClass("com.example.Own", own);
  EXPECT_EQ(AndroidJavaClass("com.example.Own").CallStatic("answer", "q", 1.5f).AsInt(), 42);
  EXPECT_EQ(own->Calls()[0].args, (std::vector<JavaValue>{JavaValue("q"), JavaValue(1.5f)}));
}

TEST_F(JavaBridgeTest, StaticObjectFieldsMayBeNullAndMissingFieldsFail) {
  AndroidJavaClass bridge(JavaSdkStandIns::kBridgeClass);
  auto object = bridge.GetStaticObject(JavaSdkStandIns::kBridgeField);
  ASSERT_TRUE(object);
  object->Call("showLogin");
  EXPECT_EQ(JavaSdkStandIns::BridgeObject()->MethodNames(), std::vector<std::string>{"showLogin"});
  // A field that exists but holds null gives nullptr, which is a normal answer; a field that does
  // not exist throws.
  JavaSdkStandIns::SetBridgeObjectNull();
  EXPECT_EQ(bridge.GetStaticObject(JavaSdkStandIns::kBridgeField), nullptr);
  EXPECT_THROW(bridge.GetStatic("noSuchField"), AndroidJavaException);
}

namespace {
// Turns a throwing read into false so it can be compared with the expected kind. Any other
// exception type passes through and fails the test.
template <class Read>
bool Reads(Read read) {
  try {
    read();
    return true;
  } catch (const AndroidJavaException&) {
    return false;
  }
}
}  // namespace

TEST_F(JavaBridgeTest, ResultsAreReadByTheirKind) {
  const JavaValue values[] = {JavaValue(true), JavaValue(3), JavaValue(std::int64_t{4}), JavaValue(1.5f),
                              JavaValue(2.5), JavaValue("s"), JavaValue(JavaValue::Bytes{1, -2}),
                              JavaValue(nullptr)};
  // Comparing two booleans checks both directions: the reader must accept its own kind and must
  // also throw for the others.
  for (const auto& v : values) {
    SCOPED_TRACE(v.Describe());
    auto k = v.kind();
    EXPECT_EQ(k == JavaValue::Kind::Boolean, Reads([&] { v.AsBool(); }));
    EXPECT_EQ(k == JavaValue::Kind::Int, Reads([&] { v.AsInt(); }));
    EXPECT_EQ(k == JavaValue::Kind::Float, Reads([&] { v.AsFloat(); }));
    // Strings read null as empty.
    EXPECT_EQ(k == JavaValue::Kind::String || k == JavaValue::Kind::Null, Reads([&] { v.AsString(); }));
  }
  // Java bytes are signed, so -2 has to come back as -2 and not as 254.
  EXPECT_EQ(JavaValue(JavaValue::Bytes{1, -2}).AsBytes()->at(1), -2);
  EXPECT_EQ(JavaValue(nullptr).AsBytes(), nullptr);
}

TEST_F(JavaBridgeTest, ScriptedFailuresAndHooks) {
  auto activity = JavaSdkStandIns::Activity();
  std::vector<std::string> hooked;
  activity->SetHook([&](const JavaCall& call) { hooked.push_back(call.method); });
  activity->SetFailure("GetMemory", "java.lang.RuntimeException: no");
  AndroidJavaClass cls(JavaSdkStandIns::kActivityClass);
  EXPECT_THROW(cls.CallStatic("GetMemory"), AndroidJavaException);
  activity->ClearFailure("GetMemory");
  EXPECT_FLOAT_EQ(cls.CallStatic("GetMemory").AsFloat(), 4096.0f);
  EXPECT_EQ(hooked, std::vector<std::string>{"GetMemory"});  // a failing call runs no hook
  EXPECT_EQ(activity->CallsOf("GetMemory").size(), 2u);       // but is recorded
}

namespace {
class EchoProxy : public AndroidJavaProxy {
 public:
  EchoProxy() : AndroidJavaProxy("com.example.Echo") {}
  // A call without arguments makes at(0) throw std::out_of_range.
  JavaValue Invoke(const std::string& method, const std::vector<JavaValue>& args) override {
    return method + ":" + args.at(0).AsString();
  }
};
}  // namespace

TEST_F(JavaBridgeTest, ProxiesAnswerJavaCallsAndHaveNoFields) {
  auto proxy = std::make_shared<EchoProxy>();
  // Wrapping the proxy makes it callable like any Java object: Call("say", "hi") ends up in Invoke
  // and yields "say:hi".
  AndroidJavaObject asJava(proxy);
  EXPECT_EQ(asJava.Call("say", "hi").AsString(), "say:hi");
  EXPECT_THROW(asJava.Get("x"), AndroidJavaException);
  EXPECT_THROW(AndroidJavaObject(nullptr), AndroidJavaException);
}
