#pragma once
// Messages from the Java side to a named scene object: one method name and one text. They
// are delivered on the main thread, in the order sent, at the next drain of the main-thread
// queue, by calling SendMessage(method, text) on the object (its components receive the text
// as a std::string in OnMessage).
#include <string>

namespace Engine {

class AndroidMessages {
 public:
  // Thread-safe; the Java side's entry.
  static void Send(std::string objectName, std::string methodName, std::string text);
  // Delivers at once (main thread only). False when no active object of that name exists
  // or none of its components took the message.
  static bool Deliver(const std::string& objectName, const std::string& methodName,
                      const std::string& text);
};

}  // namespace Engine
