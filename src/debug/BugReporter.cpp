/*
 * Gathers a report from the subscribers of the creation event and uploads it as JSON.
 * SendBugReport prepares the text and the address, then hands both to the ExportAsync routine
 * under one key; IsSendingBugReport looks up that key, which keeps a second upload from starting.
 * The routine sorts the outcome into failed transfer, success or refused request and reports it
 * through the log alone.
 */
#include "src/debug/BugReporter.h"

#include "src/debug/BugReporterSettings.h"
#include "src/debug/json/ExportUploadResponse.h"
#include "src/debug/json/SystemInfo.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticResets.h"
#include "engine/data/Reflect.h"
#include "engine/net/DownloadHandlerBuffer.h"
#include "engine/net/WebRequest.h"

#include <optional>

ENGINE_TYPE(PelkDebug::BugReporter, "PelkDebug.BugReporter") {
    type.Base<Engine::Behaviour>();
}

namespace PelkDebug {

namespace {

Engine::Ref<BugReporter> s_Instance;

// The engine's transport code for an answer beyond the request's limit.
constexpr int AnswerTooLargeCode = 63;

} // namespace

ENGINE_STATIC_RESET(BugReporter::ResetStatics);

void BugReporter::ResetStatics() {
    s_Instance = nullptr;
}

BugReporter* BugReporter::Instance() {
    // The reference reads as null once the component is gone, so the next call builds a new
    // object.
    if (BugReporter* live = s_Instance.Get()) return live;
    Engine::GameObject* object = Engine::GameObject::Create(ObjectName);
    Engine::Object::DontDestroyOnLoad(object);
    s_Instance = object->AddComponent<BugReporter>();
    return s_Instance.Get();
}

PelkUtils::CoroutineHelper& BugReporter::Coroutines() {
    if (!m_CoroutineHelper) m_CoroutineHelper = std::make_unique<PelkUtils::CoroutineHelper>(this);
    return *m_CoroutineHelper;
}

bool BugReporter::IsSendingBugReport() const {
    // Reads the pointer directly instead of calling Coroutines(), so asking does not create the
    // helper.
    return m_CoroutineHelper && m_CoroutineHelper->IsRunningCoroutine(CoKeyExport);
}

BugReport BugReporter::CreateBugReport() {
    BugReport report;
    m_OnCreateBugReport.Raise(report);
    return report;
}

std::string BugReporter::GetExportUrl() {
    const std::optional<std::string> base = BugReporterSettings::SupportBaseUrl();
    return base ? Engine::Format(ExportPathFormat, *base) : std::string();
}

void BugReporter::SendBugReport() {
    if (IsSendingBugReport()) return;
    // Contributors run before the address is checked, so they are called even when nothing can be
    // sent.
    std::string data = CreateBugReport().ToJsonString();
    std::string url = GetExportUrl();
    if (url.empty()) {
        Engine::Log::Warning("[Export] Upload failed: status = no support address set", this);
        return;
    }
    // The routine takes both strings by value, so they live in its frame across the co_await,
    // after this method has returned.
    Coroutines().StartCoroutine(CoKeyExport, ExportAsync(std::move(data), std::move(url)));
}

Engine::Routine BugReporter::ExportAsync(std::string data, std::string url) {
    // Held by the routine only: it is released when the routine ends, also when it is stopped early (which
    // aborts a transfer still running).
    std::shared_ptr<Engine::WebRequest> request = Engine::WebRequest::Create(url, "POST");
    request->SetDownloadHandler(std::make_shared<Engine::DownloadHandlerBuffer>());
    request->SetUploadData(std::move(data));
    request->SetRequestHeader("Content-Type", "application/json");
    request->SetMaxResponseBytes(MaxAnswerBytes);
    Engine::Log::Info(Engine::Format("[Export] Starting upload to {0}...", url), this);
    co_await request->Send();

    // An oversized answer arrives as a network error, yet the server did reply, so it skips the
    // upload-failed branch and is handled as a response that did not parse.
    const bool tooLarge = request->IsNetworkError() && request->TransportCode() == AnswerTooLargeCode;
    // A redirect is never followed by an upload (its body would not go along): it is a failed upload.
    const bool redirected = request->IsHttpError() && request->ResponseCode() >= 300 && request->ResponseCode() < 400;
    // Other HTTP errors, such as 500, pass on to the parsing below, so an error title in their
    // body can be logged.
    if ((request->IsNetworkError() && !tooLarge) || redirected) {
        Engine::Log::Warning(Engine::Format("[Export] Upload failed: status = {0}", request->Error()), this);
        co_return;
    }
    const std::string& text = request->Text();
    const std::optional<Json::ExportUploadResponse> response =
        tooLarge ? std::nullopt : Json::ExportUploadResponse::Parse(text);
    // Success needs both status 1 in the body and HTTP code 200; status 1 with code 201 and no
    // error title is logged as a failed request with the raw text.
    if (response && response->status == 1 && request->ResponseCode() == 200)
        Engine::Log::Info("[Export] Upload complete", this);
    else if (response && !response->errorTitle.empty())
        Engine::Log::Info(Engine::Format("[Export] Request failed: error = {0}: {1}", response->errorTitle,
                                         response->errorDescription),
                          this);
    else
        Engine::Log::Info(Engine::Format("[Export] Request failed: data = {0}", text), this);
}

std::string BugReporter::GetSystemInfoDump() {
    return Json::SystemInfo::Default().GetFields();
}

} // namespace PelkDebug
