/*
 * Empty bodies; the static callback is defined here but never called.
 */
#include "platform/RewardAd.h"

RewardAd::AdEvent RewardAd::OnAdEvent;

RewardAd::RewardAd(const std::string&) {}
void RewardAd::DebugAd() {}
void RewardAd::LoadAd() {}
void RewardAd::LoadCustomSdk() {}
void RewardAd::Show() {}
void RewardAd::Destroy() {}
