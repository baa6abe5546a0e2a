/*
 * Sets and reads shader properties on materials and property blocks. Names are turned into integer
 * ids that stay the same for the run, and both containers accept a name or, where tested, the id,
 * reaching the same value either way. Missing values read as zero or null instead of failing.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Texture2D.h"

using namespace Engine;

TEST(ShaderTest, PropertyIdsAreOnePerNameForTheRun) {
  int a = Shader::PropertyToID("_BaseColor");
  int b = Shader::PropertyToID("_OffsetSeconds");
  EXPECT_NE(a, b);
  EXPECT_EQ(a, Shader::PropertyToID(std::string("_BaseColor")));
  EXPECT_EQ(Shader::PropertyName(a), "_BaseColor");
  // An id that was never handed out gives an empty name rather than an error.
  EXPECT_EQ(Shader::PropertyName(-5), "");
  // Finding the same name twice gives the same shader, so shaders can be compared directly.
  EXPECT_EQ(Shader::Find("Game/FullScreen"), Shader::Find("Game/FullScreen"));
  EXPECT_EQ(Shader::Find(""), nullptr);
}

TEST(MaterialTest, ValuesByNameAndByIdAreTheSameValue) {
  Material m(Shader::Find("Lit"));
  int alpha = Shader::PropertyToID("_AddAlpha");
  m.SetFloat("_AddAlpha", 0.25f);
  EXPECT_FLOAT_EQ(m.GetFloat(alpha), 0.25f);
  m.SetFloat(alpha, 0.75f);
  EXPECT_FLOAT_EQ(m.GetFloat("_AddAlpha"), 0.75f);

  m.SetColor("_BaseColor", Color(1, 0.5f, 0, 1));
  EXPECT_EQ(m.GetVector("_BaseColor"), Vector4(1, 0.5f, 0, 1));  // colours are vectors
  m.SetVector("_BaseMap_ST", Vector4(2, 2, 0.5f, 0));
  EXPECT_EQ(m.GetVector("_BaseMap_ST"), Vector4(2, 2, 0.5f, 0));

  EXPECT_TRUE(m.HasProperty("_BaseColor"));
  EXPECT_FALSE(m.HasProperty("_DarkColor"));
  EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0);
  EXPECT_EQ(m.GetColor("_Missing"), Color(0, 0, 0, 0));
  // The property exists, but as a colour; asking for it as a float does not convert its first
  // component, which is 1.
  EXPECT_FLOAT_EQ(m.GetFloat("_BaseColor"), 0);  // another kind reads as zero
  EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);
}

TEST(MaterialTest, CopyIsIndependentAndKeepsEverything) {
  auto tex = std::make_shared<Texture2D>(4, 4);
  Material m(Shader::Find("Lit"));
  m.set_name("Glow");
  m.set_color(Color::red);
  m.set_mainTexture(tex);
  m.EnableKeyword("_EMISSION");
  m.set_renderQueue(3000);
  m.set_enableInstancing(true);

  // The copy gets an instance id of its own but takes over the rest, and the texture is shared,
  // not duplicated.
  Material copy(m);
  EXPECT_NE(copy.GetInstanceID(), m.GetInstanceID());
  EXPECT_EQ(copy.name(), "Glow");
  EXPECT_EQ(copy.shader(), m.shader());
  EXPECT_EQ(copy.color(), Color::red);
  EXPECT_EQ(copy.mainTexture(), tex);
  EXPECT_TRUE(copy.IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(copy.renderQueue(), 3000);
  EXPECT_TRUE(copy.enableInstancing());

  // Changes the copy after the fact and checks the original, which would show any shared colour or
  // keyword storage.
  copy.set_color(Color::blue);
  copy.DisableKeyword("_EMISSION");
  EXPECT_EQ(m.color(), Color::red);
  EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
}

TEST(MaterialPropertyBlockTest, KeepsValuesUntilOverwrittenOrCleared) {
  MaterialPropertyBlock block;
  EXPECT_TRUE(block.isEmpty());
  block.SetFloat("_StartFrame", 3);
  // The second write replaces the first, so 7 is read back, not 3.
  block.SetFloat("_StartFrame", 7);
  block.SetVector("_WorldPos", Vector4(1, 2, 3, 1));
  block.SetColor("_BaseColor", Color::green);
  EXPECT_FLOAT_EQ(block.GetFloat(Shader::PropertyToID("_StartFrame")), 7);
  EXPECT_EQ(block.GetVector("_WorldPos"), Vector4(1, 2, 3, 1));
  EXPECT_EQ(block.GetColor("_BaseColor"), Color::green);
  block.Clear();
  EXPECT_TRUE(block.isEmpty());
  EXPECT_FALSE(block.HasProperty("_WorldPos"));
}
