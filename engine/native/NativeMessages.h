#pragma once

#include <string>

namespace Engine {

// Messages from the phone's plug-ins to the scene: a text for the method of that name on the object of that name.
// Post may be called from any thread; the message is delivered on the main thread at the start of the next frame
// (messages in the order they were posted): to the first active object with that name (GameObject::Find), on
// every component of it whose registered type has a method of that name taking one text (ENGINE_TYPE's
// .Method("Name", &Self::Name) with a const std::string& parameter). A message that reaches no method, or that
// cannot be queued, is logged as an error; a method that throws is logged with its component as context.
class NativeMessages {
public:
    static void Post(std::string objectName, std::string methodName, std::string text);
    // Delivers at once (main thread); false, with the error logged, when no method received it.
    static bool Deliver(const std::string& objectName, const std::string& methodName, const std::string& text);
};

} // namespace Engine
