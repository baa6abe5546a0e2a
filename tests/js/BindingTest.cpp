/*
 * Runs short scripts against the host.Tests classes and compares the results, as text, with what
 * the C++ side should give. A setup script usually declares globals with var, and the Text and
 * Error calls after it read and change those same objects, so the order of expectations within a
 * test matters. Together the tests follow a host object through construction, calls, errors and
 * copying up to its destruction.
 */
#include "JsTestSupport.h"

namespace {

class Binding : public JsTest {};

TEST_F(Binding, ConstructorsMethodsAndProperties) {
  env->Eval("var c = new host.Tests.Counter(3); var d = new host.Tests.Counter();", "setup");
  EXPECT_EQ(Text("c.value"), "3");
  EXPECT_EQ(Text("d.value"), "0");
  // Add returns the new total, 3 + 1 + 2 = 6, and leaves d alone, as each script object has its
  // own host object.
  EXPECT_EQ(Text("c.Add(1, 2)"), "6");
  EXPECT_EQ(Text("(c.value = 41, c.value + 1)"), "42");
  EXPECT_EQ(Text("(c.label = 'mine', c.label)"), "mine");
  EXPECT_EQ(Text("c.Text"), "Counter(41)");
  // Text has no setter, so the write is dropped without an error.
  EXPECT_EQ(Text("(c.Text = 'ignored', c.Text)"), "Counter(41)");
  EXPECT_EQ(Text("c instanceof host.Tests.Counter"), "true");
  EXPECT_EQ(Text("host.Tests.Counter.name"), "Counter");
  EXPECT_EQ(Text("(host.Tests.Counter.Instances = 4, host.Tests.Counter.Created())"), "4");
}

TEST_F(Binding, HostExceptionsReachScriptsWithTheirText) {
  env->Eval("var c = new host.Tests.Counter(1);", "setup");
  EXPECT_EQ(Error("c.Fail()"), "c# exception:counter broke,stack:  at Tests.Counter.Fail");
  // a receiver that is missing or of another class is a null reference
  const std::string nullRef = "c# exception:Object reference not set to an instance of an object.,stack:";
  EXPECT_EQ(Error("host.Tests.Counter.prototype.Describe.call({})"), nullRef + "  at Tests.Counter.Describe");
  EXPECT_EQ(Error("host.Tests.LoudCounter.prototype.Shout.call(c)"), nullRef + "  at Tests.LoudCounter.Shout");
  // a host exception that carries its own stack keeps it
  env->DeclareShape<void(int)>();
  // The error goes from a script handler through the host's Raise and back into a script. The trip
  // must keep the stack of the original throw, which is why the text still names setup:1.
  env->Eval("var hub = host.Tests.Hub.Ins(); hub.Add((v) => { throw new Error('in handler ' + v); });", "setup");
  std::string text = Error("hub.Raise(3)");
  EXPECT_TRUE(text.starts_with("c# exception:Error: in handler 3,stack:Error: in handler 3")) << text;
  EXPECT_NE(text.find("setup:1"), std::string::npos) << text;
}

TEST_F(Binding, SubclassesAndDynamicClasses) {
  env->Eval("var c = new host.Tests.Counter(1); var l = new host.Tests.LoudCounter();", "setup");
  EXPECT_EQ(Text("l instanceof host.Tests.Counter"), "true");
  EXPECT_EQ(Text("(l.Add(2, 3), l.Shout())"), "LOUD 5");
  EXPECT_EQ(Text("c.Same(l)"), "false");
  EXPECT_EQ(Text("l.Same(l)"), "true");
  // a subclass object handed out as its base still has its own class on the script side
  EXPECT_EQ(Text("host.Tests.Kinds.LoudAsBase().Shout()"), "LOUD 0");
}

TEST_F(Binding, ValueTypesAreCopies) {
  // Shift adds the counter's 10 to x and returns a new Vec, so w.x is 11 while v.x stays 1.
  env->Eval("var c = new host.Tests.Counter(10); var v = new host.Tests.Vec(1, 2); var w = c.Shift(v);", "s");
  EXPECT_EQ(Text("w.x"), "11");
  EXPECT_EQ(Text("w.y"), "2");
  EXPECT_EQ(Text("v.x"), "1");
  EXPECT_EQ(Text("v === w"), "false");
  EXPECT_EQ(Text("(v.y = 7.5, v.y)"), "7.5");
  EXPECT_EQ(Text("c.Shift(v).y"), "7.5");
}

TEST_F(Binding, ByReferenceArgumentsAreWrittenBack) {
  // A by-reference argument needs a holder object: Swap reads 9 from r.value and writes the
  // counter's old 4 back into it.
  env->Eval("var c = new host.Tests.Counter(4); var r = host.ref(9); c.Swap(r);", "setup");
  EXPECT_EQ(Text("r.value"), "4");
  EXPECT_EQ(Text("c.value"), "9");
  EXPECT_EQ(Text("Object.keys(host.ref(1)).join()"), "value");
}

TEST_F(Binding, OneScriptObjectPerLiveHostObject) {
  EXPECT_EQ(Text("host.Tests.Hub.Ins() === host.Tests.Hub.Ins()"), "true");
  EXPECT_EQ(Text("host.Tests.Node.Make('a') === host.Tests.Node.First()"), "true");
  env->Eval("var c = new host.Tests.Counter(); host.Tests.Hub.Ins().Track(c);", "setup");
  EXPECT_EQ(Text("c.Same(c)"), "true");
}

TEST_F(Binding, ObjectsDestroyedByTheHostReadAsGone) {
  env->Eval("var n = host.Tests.Node.Make('first');", "setup");
  EXPECT_EQ(Text("n.name"), "first");
  // Clearing the list destroys the node on the host while the script still holds n, so reading n
  // must raise an error and not touch freed memory.
  Tests::Node::All().clear();
  EXPECT_EQ(Error("n.name"),
            "c# exception:Object reference not set to an instance of an object.,stack:  at Tests.Node.name");
  EXPECT_EQ(Text("host.Tests.Node.First()"), "null");
  // a new object, even at the old address, gets a new script object; the old one stays dead
  EXPECT_EQ(Text("host.Tests.Node.Make('second').name"), "second");
  EXPECT_EQ(Text("host.Tests.Node.First() === n"), "false");
  EXPECT_NE(Error("n.name"), "no exception");
}

TEST_F(Binding, MemberTablesAreBuiltOnFirstUse) {
  EXPECT_FALSE(env->IsTypeLoaded(JS::TypeOf<Tests::Node>()));
  EXPECT_FALSE(env->IsTypeLoaded(JS::TypeOf<Tests::Counter>()));
  // Merely naming the class in a script builds its table, and only its own: Node stays unloaded.
  EXPECT_EQ(Text("typeof host.Tests.Counter"), "function");
  EXPECT_TRUE(env->IsTypeLoaded(JS::TypeOf<Tests::Counter>()));
  EXPECT_FALSE(env->IsTypeLoaded(JS::TypeOf<Tests::Node>()));
}

TEST_F(Binding, TheEnvironmentRegistersOnlyItsRegistry) {
  JS::BindingRegistry registry;
  const JS::Registrar<Tests::Vec> onlyVec("Tests.Vec", [] { return JS::ClassBuilder<Tests::Vec>().Build(); },
                                          registry);
  // This second environment is given the local registry, so the classes registered elsewhere, such
  // as Counter, do not appear in it.
  JS::ScriptEnvironment own(loader, -1, &registry);
  EXPECT_EQ(own.Eval<std::string>("Object.keys(host.Tests).join()", "t"), "Vec");
}

}  // namespace
