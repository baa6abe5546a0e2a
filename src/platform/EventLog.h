/*
 * Entry points for reporting analytics events, payments and sign-ins, callable without an object
 * because each method is static. Overloads are told apart by argument types alone, so the type
 * passed decides which form a call reaches.
 */
#pragma once
// Analytics events. This platform reports its analytics through the SDK's customised events
// instead, so every form accepts its arguments and does nothing.
#include <map>
#include <string>

class EventLog {
 public:
  // Numbering continues by one after Source9, so each SourceN equals N, up to Source30 = 30.
  enum class PaySource : int {
    AppStore = 1,
    支付宝 = 2,
    网银 = 3,
    财付通 = 4,
    移动 = 5,
    联通 = 6,
    电信 = 7,
    Paypal = 8,
    Source9 = 9, Source10, Source11, Source12, Source13, Source14, Source15, Source16, Source17,
    Source18, Source19, Source20, Source21, Source22, Source23, Source24, Source25, Source26,
    Source27, Source28, Source29, Source30,
  };
  using Attributes = std::map<std::string, std::string>;

  static void Event(const std::string& eventId);
  static void Event(const std::string& eventId, const std::string& label);
  static void Event(const std::string& eventId, const Attributes& attributes);
  static void Event(const std::string& eventId, const Attributes& attributes, int value);
  static void Pay(double cash, PaySource source, double coin);
  // A scoped enum does not convert to int by itself, so plain numbers land here and enumerators
  // take the form above.
  static void Pay(double cash, int source, double coin);
  static void Pay(double cash, PaySource source, const std::string& item, int amount, double price);
  static void ProfileSignIn(const std::string& uid);
  static void ProfileSignIn(const std::string& userId, const std::string& provider);
  static void ProfileSignOff();
};
