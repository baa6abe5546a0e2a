/*
 * Turns numbered script requests into QZSDK and activity calls, and the SDK's texts back into
 * script callbacks. ChannelSdk picks the request. The ad requests depend on an earlier one: the
 * setup answer reaches OnAdConfig, which stores channelAd and ad_position, and loading or showing
 * answers "" until both are set. Ad and account-deletion answers pass through OnMainThreadGuarded
 * before they are parsed, while login and payment texts are relayed unparsed.
 */
#include "platform/SdkMgr.h"

#include <memory>

#include "engine/android/JavaSdkStandIns.h"
#include "engine/android/RegionInfo.h"
#include "engine/app/SystemInfo.h"
#include "engine/log/Log.h"
#include "platform/JsonText.h"
#include "platform/MainThreadHop.h"
#include "platform/QZSDK.h"

using Engine::Log;
using JsonText::Json;

std::optional<std::string> SdkMgr::channelAd;
std::optional<std::string> SdkMgr::ad_position;

namespace {

// ChannelSdk defaults the callback to an empty one, and calling an empty std::function would
// throw.
void Answer(const SdkMgr::Callback& callback, int type, const std::string& text) {
  if (callback) callback(type, text);
}

// The SDK's answers come in on whatever thread the SDK chose; state and scripts are touched
// on the main thread only. A failure here has no caller to go to, so it goes to the log.
void OnMainThreadGuarded(std::function<void()> step) {
  // The step is moved into the closure, which therefore owns it however late it runs. The try
  // block sits inside the closure so that it covers the step itself and not just the handing over.
  Platform::RunOnMainThread([step = std::move(step)] {
    try {
      step();
    } catch (const std::exception& e) {
      Log::Error(e.what());
    }
  });
}

// The presence test must come first: operator[] on a const JSON object has undefined behaviour for
// a missing key.
bool IsText(const Json& obj, const char* key) { return obj.contains(key) && obj[key].is_string(); }

}  // namespace

// Forgets the ad setup alone. The activity object is kept, and listeners already handed to QZSDK
// are not withdrawn here.
void SdkMgr::Reset() {
  channelAd.reset();
  ad_position.reset();
}

Engine::AndroidJavaClass& SdkMgr::VornActivity() {
  static std::unique_ptr<Engine::AndroidJavaClass> activity;
  // Made on first use and then kept. If the construction throws, the pointer stays null and the
  // next call tries again.
  if (!activity) {
    activity = std::make_unique<Engine::AndroidJavaClass>(Engine::JavaSdkStandIns::kActivityClass);
  }
  return *activity;
}

// Each handler gets its own request code so that it can hand it back to the callback, which lets
// one script function serve several requests. Codes 0 and 4 take no callback, and an unknown code
// is ignored without an answer.
void SdkMgr::ChannelSdk(int type, Callback callback) {
  switch (type) {
    case 0: InitHalvoSDK(); break;
    case 1: HalvoSDKLogin(1, std::move(callback)); break;
    case 2: IsShowIDCardView(2, std::move(callback)); break;
    case 3: ShowCardView(3, std::move(callback)); break;
    case 4: InitHalvoAD(); break;
    case 5: ShowHalvoAD(5, std::move(callback)); break;
    case 6: CancelAccountData(6, std::move(callback)); break;
    case 7: SetPayListener(7, std::move(callback)); break;
    case 8: LoadHalvoAD(8, std::move(callback)); break;
    default: break;
  }
}

void SdkMgr::InitHalvoSDK() { QZSDK::Instance().Init(); }

// One relay serves all three listener slots with the same type code, so the script has to tell the
// outcomes apart by the text. The listeners are set before the login is shown, so that they are in
// place when it answers.
void SdkMgr::HalvoSDKLogin(int type, Callback callback) {
  auto relay = [type, callback](const std::string& text) { Answer(callback, type, text); };
  QZSDK::Instance().SetListener(relay, relay, relay);
  QZSDK::Instance().showLogin();
}

// Answers before it returns, unlike the requests that wait for an SDK listener.
void SdkMgr::IsShowIDCardView(int type, Callback callback) {
  bool show = QZSDK::Instance().isShowIDCardView();
  Answer(callback, type, show ? "ok" : "");
}

// Takes the common handler shape but uses neither argument, so the callback is not called.
void SdkMgr::ShowCardView(int, Callback) { QZSDK::Instance().showIDCardView(); }

void SdkMgr::InitHalvoAD() {
  // Made once: every later request hands the bridge the same two listeners.
  static const TextAction onConfig = [](const std::string& s) {
    // The text is captured by value, because the reference may no longer be valid when the main
    // thread runs the step.
    OnMainThreadGuarded([s] { OnAdConfig(s); });
  };
  static const TextAction onConfigFailed = [](const std::string& s) {
    OnMainThreadGuarded([s] { Log::Warning("load ad failed:" + s); });
  };
  QZSDK::Instance().initAd("1", onConfig, onConfigFailed);
}

// Expects "data" to be an array whose elements carry "ad_position" as a text that is itself a JSON
// object, keyed by position. For example, an inner text {"p1":{"ad_type":"1","channel_ad":"c9"}}
// sets ad_position to "p1" and channelAd to "c9".
void SdkMgr::OnAdConfig(const std::string& s) {
  Log::Warning("InitHalvoAD:" + s);
  Json config = JsonText::ParseObject(s);
  if (!config.contains("data")) {
    Log::Warning("init ad failed:" + s);
    return;
  }
  const Json& data = config["data"];
  // The throw ends in the guard of InitHalvoAD's listener, which logs it; an ad setup stored
  // earlier stays in force.
  if (!data.is_array()) throw std::runtime_error("ad setup: \"data\" is not an array");
  for (const Json& element : data) {
    if (!element.is_object()) {
      Log::Warning("init ad err 2");
      continue;
    }
    // Absent, unusable and empty positions all end in the same "err 4" branch, which skips this
    // element and goes on with the next.
    std::optional<std::string> positions;
    if (element.contains("ad_position")) {
      const Json& value = element["ad_position"];
      if (value.is_object() || value.is_array()) {
        throw std::runtime_error("ad setup: \"ad_position\" is not a text");
      }
      positions = JsonText::TextForm(value);
    }
    if (!positions || positions->empty()) {
      Log::Warning("init ad err 4");
      continue;
    }
    // A second parse is needed because the positions arrive as JSON inside a JSON text.
    Json entries = JsonText::ParseObject(*positions);
    for (const auto& [key, entry] : entries.items()) {
      if (!entry.is_object() || !entry.contains("ad_type")) continue;
      if (JsonText::TextForm(entry["ad_type"]) != "1") continue;
      // An entry without "channel_ad" clears channelAd while ad_position is still set; loading and
      // showing then count the setup as not done, since they need both.
      channelAd = entry.contains("channel_ad") ? JsonText::TextForm(entry["channel_ad"]) : std::nullopt;
      ad_position = key;
      Log::Warning("init ad success" + channelAd.value_or("") + " " + *ad_position);
      // Leaves the entries of this element only. The outer loop goes on, so a matching entry in a
      // later element replaces this one.
      break;
    }
  }
}

// The listener is set before the fetch, so that it is in place when the answer comes. It carries
// the type and the callback, as nothing else remembers who asked.
void SdkMgr::LoadHalvoAD(int type, Callback callback) {
  if (!channelAd || !ad_position) {
    Log::Warning("LoadHalvoAD: Ad hasn't init");
    Answer(callback, type, "");
    return;
  }
  QZSDK::Instance().SetAdListener([type, callback](const std::string& s) {
    OnMainThreadGuarded([type, callback, s] { OnLoadStatus(type, callback, s); });
  });
  QZSDK::Instance().fetchRewardAd(*ad_position, *channelAd);
}

// Only the two fetch results are answered. A status without a text "ad_status", or with another
// value, leaves the callback uncalled.
void SdkMgr::OnLoadStatus(int type, const Callback& callback, const std::string& s) {
  Log::Warning("LoadHalvoAD:" + s);
  Json status = JsonText::ParseObject(s);
  if (!IsText(status, "ad_status")) return;
  // A reference into `status`, valid as long as that object lives and is not changed.
  const std::string& adStatus = status["ad_status"].get_ref<const std::string&>();
  if (adStatus == "adFetchSuccess") {
    Log::Warning("LoadHalvoAD:adFetchSuccess");
    Answer(callback, type, "ok");
  } else if (adStatus == "adFetchFail") {
    Log::Warning("LoadHalvoAD:adFetchFail");
    Answer(callback, type, "");
  }
}

// Checks the setup and sets its listener as LoadHalvoAD does, but it does not check that an ad was
// loaded. Only the position is passed on; channelAd just has to be present.
void SdkMgr::ShowHalvoAD(int type, Callback callback) {
  if (!channelAd || !ad_position) {
    Log::Warning("ShowHalvoAD: Ad hasn't init");
    Answer(callback, type, "");
    return;
  }
  QZSDK::Instance().SetAdListener([type, callback](const std::string& s) {
    OnMainThreadGuarded([type, callback, s] { OnShowStatus(type, callback, s); });
  });
  QZSDK::Instance().showRewardAd(*ad_position);
}

// Each status is handled on its own, with no memory of earlier ones for the same ad. A missing
// "ad_status" is answered with "", whereas one that is not a text is ignored.
void SdkMgr::OnShowStatus(int type, const Callback& callback, const std::string& s) {
  Log::Warning("ShowHalvoAD:" + s);
  Json status = JsonText::ParseObject(s);
  if (!status.contains("ad_status")) {
    Log::Warning("ShowHalvoAD: isHasAdStatus is Null");
    Answer(callback, type, "");
    return;
  }
  if (!status["ad_status"].is_string()) return;
  const std::string& adStatus = status["ad_status"].get_ref<const std::string&>();
  // The spelling is the one compared with the SDK's text, so it must stay exactly as it is.
  if (adStatus == "adShowCmplete") {
    bool hasComplete = status.contains("is_complete");
    // This text form serves the log line only.
    std::string complete = hasComplete ? JsonText::TextForm(status["is_complete"]).value_or("") : "";
    Log::Warning("ShowHalvoAD:adShowCmplete " + complete);
    bool rewarded = IsText(status, "ad_type") && status["ad_type"] == "reward" && hasComplete &&
                    status["is_complete"].is_boolean();
    if (rewarded) {
      Log::Warning("ShowHalvoAD:adShowSuccess");
      Answer(callback, type, "ok");
    } else {
      Answer(callback, type, "");
    }
  } else if (adStatus == "adShowSuccess") {
    // Logged without an answer: a successful start of the ad does not settle the request.
    Log::Warning("ShowHalvoAD:adShowSuccess");
  } else if (adStatus == "adShowFail") {
    Log::Warning("ShowHalvoAD:adShowFail");
    Answer(callback, type, "");
  } else if (adStatus == "adClose") {
    Log::Warning("ShowHalvoAD:adClose");
    Answer(callback, type, "");
  }
}

void SdkMgr::CancelAccountData(int type, Callback callback) {
  QZSDK::Instance().cancelAccountData([type, callback](const std::string& s) {
    OnMainThreadGuarded([type, callback, s] { OnCancelAnswer(type, callback, s); });
  });
}

// Catches its own failures instead of leaving them to OnMainThreadGuarded, which would only log
// them: an unreadable answer must still reach the script as "".
void SdkMgr::OnCancelAnswer(int type, const Callback& callback, const std::string& s) {
  try {
    Json answer = JsonText::ParseObject(s);
    // Only an integer 0 counts as success; "0" as a text, 0.0 or a missing code gives "".
    if (answer.contains("code") && answer["code"].is_number_integer() && answer["code"] == 0) {
      Log::Warning("CancelAccountData:Cancel Success");
      Answer(callback, type, "ok");
    } else {
      Answer(callback, type, "");
    }
  } catch (const std::exception& e) {
    Log::Error(std::string("An error occurred: ") + e.what());
    Answer(callback, type, "");
  }
}

// All four payment outcomes share one relay and one type code, so the text alone distinguishes
// them.
void SdkMgr::SetPayListener(int type, Callback callback) {
  auto relay = [type, callback](const std::string& text) { Answer(callback, type, text); };
  QZSDK::Instance().setPayListener(relay, relay, relay, relay);
}

// The try block also covers creating the activity object inside VornActivity, so that failure
// gives -1 too.
float SdkMgr::GetMemory() {
  try {
    return VornActivity().CallStatic("GetMemory").AsFloat();
  } catch (const std::exception&) {
    return -1;
  }
}

// Falls back to the engine's identifier when the activity returns null or an empty text. An
// exception from the call is not caught here, unlike in GetMemory.
std::string SdkMgr::getDeviceId() {
  Engine::JavaValue id = VornActivity().CallStatic("getDeviceId");
  if (id.IsNullOrEmptyString()) return Engine::SystemInfo::deviceUniqueIdentifier();
  return id.AsString();
}

void SdkMgr::Vibrate() { VornActivity().CallStatic("setVibrator", 10); }

std::string SdkMgr::getRegionInfo() { return Engine::RegionInfo::current(); }

std::string SdkMgr::getIpv6(const std::string& mHost) { return mHost + "&&ipv4"; }

std::string SdkMgr::GetPhoneNotchInfo() { return QZSDK::Instance().getPhoneNotchInfo(); }

void SdkMgr::ShowAgreement(const std::string& str) { QZSDK::Instance().showPrivacyAgreement(str); }

// Only the nested "currency_balance_info" varies; the other fields are constants. An id of 7 with
// the name "a" gives {"event_id":7,"event_name":"a"} there.
std::string SdkMgr::GetCustomizeEventObj(const std::optional<std::string>& eventName, int eventId) {
  Json balance;
  balance["event_id"] = eventId;
  balance["event_name"] = eventName ? Json(*eventName) : Json();
  Json obj;
  obj["server_id"] = 1;
  obj["server_name"] = "1";
  obj["role_id"] = "-1";
  obj["role_name"] = "-1";
  for (const char* key : {"role_create_time", "role_level", "party_id", "vip_level", "vip_remain",
                          "history_recharge", "vip_type"}) {
    obj[key] = 0;
  }
  obj["currency_balance_info"] = std::move(balance);
  // With its default settings dump throws on text that is not valid UTF-8, so the event name must
  // be valid.
  return obj.dump();
}

void SdkMgr::CustomizeEvent(int eventId, const std::string& customizeEvent) {
  QZSDK::Instance().customizeEvent(eventId, customizeEvent);
}

void SdkMgr::InitBugly(const std::string&, const std::string&) {}
void SdkMgr::UmengInit(const std::string&, const std::string&, const std::string&) {}
void SdkMgr::LoadRewardedAd(const std::string&) {}
void SdkMgr::ShowRewardedAd(const std::string&) {}
void SdkMgr::DestroyAd() {}
void SdkMgr::AppStoreInit() {}
void SdkMgr::WeChatInit(const std::string&, const std::string&) {}
void SdkMgr::FaceBookInit() {}
// Here and in the functions below that take a callback, it is dropped uncalled, so a caller must
// not wait for it.
void SdkMgr::GoogleLogin(TextCallback) {}
void SdkMgr::FaceBookLogin(TextCallback) {}
void SdkMgr::facebookSignOut() {}
void SdkMgr::googleSignOut() {}
void SdkMgr::WeChatLogin(TextCallback) {}
void SdkMgr::WeChatShareText(const std::string&, int, IntCallback) {}
void SdkMgr::WeChatShareImage(const std::string&, const std::string&, int, IntCallback) {}
void SdkMgr::WeChatShareWepPage(const std::string&, const std::string&, const std::string&,
                                const std::string&, int, IntCallback) {}
void SdkMgr::GamePay(const std::string&, int, IntCallback) {}
void SdkMgr::CopyToClipboard(const std::string&) {}
// Null for every request, so the caller has to test the result before using it.
RewardAd* SdkMgr::CreateAd(const std::string&, bool) { return nullptr; }
bool SdkMgr::isWeChatInstalled() { return false; }
std::string SdkMgr::getShemesArgs() { return ""; }
