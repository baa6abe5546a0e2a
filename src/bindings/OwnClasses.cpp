#include "bindings/OwnClasses.h"

namespace Bindings {

const std::vector<std::string>& OwnClasses() {
  static const std::vector<std::string> names = {
      // Files, storage, tables and helpers.
      "FileUtils", "Storage", "ReadCsv", "Tools",
      // Host core and script runtime.
      "GameManager", "JS.JsBehaviour", "VornSettings", "ServerData", "DevicePerformanceUtil", "TimerManager",
      "SoundMgr", "SceneHelper", "GameObjectHelper",
      // Asset loading.
      "LoadMgr",
      // Battle presentation.
      "EffectMgr", "Attachable", "TowerProxy", "MonsterProxy", "Vorn.Skill.BulletAsset", "MapHexColorChang",
      "BoneFlyAnimation", "FxBeam", "BulletMgr", "MonsterDie", "DragMgr", "ParticleLevel", "BeamMgr",
      // Rendering features and interface effects.
      "RenderImage", "DrawCard", "BackgroundPictureFeature", "PlayVideoOnWuix", "MainPageFresnelEffect",
      "FlashImage", "FlashCircle", "DistortionFeature", "CameraGyroscope",
      // Space station.
      "SpaceStationManager", "StationSelector", "StationTask",
      // Game-server connection.
      "Quivel.DotNetClient.QuivelClient",
      // Platform services.
      "SdkMgr", "EventLog", "FirebaseEvent", "RewardAd", "PayManager", "AppleHelper", "SdkHelper",
      "TranslationManager",
  };
  return names;
}

}  // namespace Bindings
