/*
 * Passes a native material to a script function that sets and reads its values by name, then reads
 * the same material from C++. Both sides work on one shared object, so the script's writes must
 * show up natively.
 */
#include "ScriptEval.h"
// Materials from the script side.
#include <gtest/gtest.h>

#include "engine/js/Callback.h"
#include "engine/render/Material.h"

namespace {
class RenderBindings : public ::testing::Test, public ScriptEval {};

TEST_F(RenderBindings, ScriptsReadAndWriteMaterialValuesByName) {
  auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Game/Lit"));
  material->SetColor("_BaseColor", Engine::Color(1, 0.5f, 0, 1));
  Env().DeclareShape<std::string(std::shared_ptr<Engine::Material>)>();
  auto script = Eval<JS::Callback<std::string(std::shared_ptr<Engine::Material>)>>(
      "(m) => { m.SetFloat('_Alpha', 0.25); m.EnableKeyword('_GLOW'); m.renderQueue = 3000; m.SetColor('_Rim', new host.Engine.Color(0, 0, 1));"
      " return [m.HasProperty('_Alpha'), m.HasProperty('_Dark'), m.GetFloat('_Alpha'), m.GetColor('_BaseColor').g,"
      " m.IsKeywordEnabled('_GLOW')].join(); }");
  // The values 0.25 and 0.5 are exact in binary, so their text carries no rounding digits. The
  // green part of 0.5 was set from C++ before the call.
  EXPECT_EQ(script(material), "true,false,0.25,0.5,true");
  EXPECT_FLOAT_EQ(material->GetFloat("_Alpha"), 0.25f);
  EXPECT_TRUE(material->IsKeywordEnabled("_GLOW"));
  // A plain property in scripts, the queue is read through a method here.
  EXPECT_EQ(material->renderQueue(), 3000);
  EXPECT_EQ(material->GetColor("_Rim"), Engine::Color::blue);
}
}  // namespace
