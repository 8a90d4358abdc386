#pragma once

#include "CallTrace.h"

#include "src/app/content/ContentInfo.h"

#include <string>

namespace AppTest {

// A content whose navigator hooks are recorded in the call trace as "<name>.<Hook>".
class FlyingContent : public PelkApp::Content::ContentInfo {
public:
    void OnProjectNavigatorWillActivateContent() override { Record("WillActivate"); }
    void OnProjectNavigatorDidActivateContent() override { Record("DidActivate"); }
    void OnProjectNavigatorWillDeactivateContent() override { Record("WillDeactivate"); }
    void OnProjectNavigatorDidDeactivateContent() override { Record("DidDeactivate"); }

private:
    void Record(const char* hook) const { Support::CallTrace::Record(Name() + "." + hook); }
};

// Derived from a listed content's type: never matches it in type lookups.
class FlyingContentVariant : public FlyingContent {};

class PuzzleContent : public FlyingContent {};

} // namespace AppTest
