/*
 * Loads the tile's picture, puts it on the child content's sprite renderer and then waits for the
 * native web view. Load starts LoadRoutine, which awaits ImageStep and then WebViewStep; a step
 * reports failure through Fail, and the routine reads the resulting state to decide whether to go
 * on and which event to raise. The picture's address comes from the promotion data held by
 * Service, so that data must be there before Load, or the load ends in Error. Clear takes the tile
 * back to Unknown, the one state from which Load starts.
 */
#include "src/biz/Promo.h"

#include "src/biz/Content.h"
#include "src/biz/Controller.h"
#include "src/biz/Native.h"
#include "src/biz/Service.h"
#include "src/layout/Artboard.h"

#include "engine/core/math/Rect.h"
#include "engine/data/Files.h"
#include "engine/data/Reflect.h"
#include "engine/input/Screen.h"
#include "engine/net/DownloadHandlerTexture.h"
#include "engine/net/Url.h"
#include "engine/net/WebRequest.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/routine/NextFrame.h"

#include <span>

ENGINE_TYPE(PelkBiz::Promo, "PelkBiz.Promo") {
    type.Base<Engine::Behaviour>();
}

namespace PelkBiz {

void Promo::Awake() {
    if (auto* artboard = GetComponentInChildren<PelkLayout::Artboard>(true))
        artboard->Size = {static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())};
}

// The reference is looked up again while it is empty, and the result may still be null, so callers
// test it.
PelkBiz::Content* Promo::Content() {
    if (!m_Content) m_Content = GetComponentInChildren<PelkBiz::Content>(true);
    return m_Content.Get();
}

std::optional<std::string> Promo::ImageUrl() const {
    Controller* controller = Controller::Instance();
    PelkBiz::Service* service = controller ? controller->Service() : nullptr;
    if (!service || !service->PromoData()) return std::nullopt;
    return service->PromoData()->ImageUrl;
}

void Promo::Load() {
    if (m_State == PromoState::Unknown) StartRoutine(LoadRoutine());
}

// The generation goes up before the routines stop, because stopping a step can resume LoadRoutine,
// which must already see the new number to leave without raising an event.
void Promo::Clear() {
    ++m_Generation;
    StopAllRoutines();
    if (PelkBiz::Content* content = Content()) {
        content->Clear();
        // A sprite that something else has put on the renderer stays. The comparison needs
        // m_Sprite, so it comes before the reset below.
        if (auto* renderer = content->GetComponentInChildren<Engine::SpriteRenderer>(true))
            if (renderer->GetSprite() == m_Sprite) renderer->SetSprite(nullptr);
    }
    m_Error.clear();
    m_Image = nullptr;
    m_Sprite = nullptr;
    m_State = PromoState::Unknown;
}

void Promo::TurnContentOn(bool animated) {
    if (PelkBiz::Content* content = Content()) content->TurnOn(animated);
}

void Promo::TurnContentOff(bool animated) {
    if (PelkBiz::Content* content = Content()) content->TurnOff(animated);
}

// Records the failure but raises nothing: LoadRoutine raises OnError after the step has returned,
// so a step returns right after calling this.
void Promo::Fail(std::string error) {
    m_Error = std::move(error);
    m_State = PromoState::Error;
}

Engine::Routine Promo::LoadRoutine() {
    const unsigned generation = m_Generation;
    m_State = PromoState::Loading;
    co_await ImageStep();
    // Comes before the state is read: Clear leaves Unknown, which is not Error, so a cleared load
    // would otherwise go on to the web view and end as Complete.
    if (generation != m_Generation) co_return;
    if (m_State != PromoState::Error) co_await WebViewStep();
    if (generation != m_Generation) co_return;
    if (m_State == PromoState::Error) {
        m_OnError.Raise(this);
    } else {
        m_State = PromoState::Complete;
        m_OnComplete.Raise(this);
    }
}

Engine::Routine Promo::ImageStep() {
    const std::optional<std::string> url = ImageUrl();
    if (!url || url->empty()) {
        Fail("Could not download image: there is no image address");
        co_return;
    }
    // The slash keeps out a sibling folder with the same beginning: for "/data/app", the address
    // "/data/app2/a.png" does not match "/data/app/".
    const std::string packaged = Service::StreamingAssetsPath() + "/";
    if (url->rfind(packaged, 0) == 0) {
        // A packaged image is read from the app's own data, not downloaded.
        std::string error;
        const std::optional<std::string> bytes = Engine::Files::Read(*url, &error);
        if (!bytes) {
            Fail("Could not download image: " + error);
            co_return;
        }
        // The same limit as for a download: 1048576 bytes still pass, 1048577 fail.
        if (bytes->size() > MaxImageBytes) {
            Fail("Could not download image: Answer exceeds the size limit");
            co_return;
        }
        const std::span imageBytes(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
        std::string problem;
        // The sides are read from the header first, so an oversized picture is refused before its
        // pixels are decoded. An unreadable header leaves the texture null and ends in the error
        // below.
        const std::optional<Engine::ImageHeader> header = Engine::ImageHeader::Read(imageBytes, problem);
        if (header && (header->width > MaxImageSide || header->height > MaxImageSide)) {
            Fail(TooLargeError);
            co_return;
        }
        Engine::Asset<Engine::Texture2D> image = header ? Engine::Texture2D::FromImageBytes(imageBytes) : nullptr;
        if (!image) {
            Fail("Could not load image into texture: the file is not a PNG or JPEG image");
            co_return;
        }
        Show(std::move(image));
        co_return;
    }
    std::shared_ptr<Engine::WebRequest> request = Engine::WebRequest::GetTexture(*url);
    request->SetMaxResponseBytes(MaxImageBytes);
    // ParsePromoAnswer checked the first address alone; a redirect could lead elsewhere, so its
    // target has to pass the same rule.
    request->SetRedirectCheck([](const Engine::Url& target) { return Service::IsAllowedAddress(target.Text()); });
    auto* handler = request->GetDownloadHandler<Engine::DownloadHandlerTexture>();
    if (handler) handler->SetMaxSide(MaxImageSide);
    co_await request->Send();
    if (request->IsNetworkError() || request->IsHttpError()) {
        Fail("Could not download image: " + request->Error());
        co_return;
    }
    // Asked before the texture is, so that an oversized picture gets its own message and not the
    // one about decoding.
    if (handler && handler->IsTooLarge()) {
        Fail(TooLargeError);
        co_return;
    }
    Engine::Asset<Engine::Texture2D> image = handler ? handler->Texture() : nullptr;
    if (!image) {
        Fail("Could not load image into texture: " +
             (request->Error().empty() ? std::string("no texture was decoded") : request->Error()));
        co_return;
    }
    Show(std::move(image));
}

// The sprite spans the whole texture: 640 by 480 gives Rect(0, 0, 640, 480). Without a content the
// image and sprite are still kept and the load does not fail.
void Promo::Show(Engine::Asset<Engine::Texture2D> image) {
    m_Image = std::move(image);
    try {
        m_Sprite = Engine::Sprite::Create(
            m_Image, Engine::Rect(0, 0, static_cast<float>(m_Image->Width()), static_cast<float>(m_Image->Height())),
            {1, 0}, 1.0f);
    } catch (const std::exception& error) {
        m_Sprite = nullptr;
        Fail(std::string("Could not create sprite: ") + error.what());
        return;
    }
    PelkBiz::Content* content = Content();
    if (!content) return;
    if (auto* renderer = content->GetComponentInChildren<Engine::SpriteRenderer>(true)) renderer->SetSprite(m_Sprite);
    const ContentState state = content->State();
    // Content in one of these three states is put to off without animation; in any other state it
    // is left as it is.
    if (state == ContentState::Unknown || state == ContentState::TurnOff || state == ContentState::Off)
        content->TurnOff(false);
}

// Without a native bridge the step ends without an error, so the load completes on the image
// alone. Otherwise it calls the bridge and checks it once a frame; the error is read before the
// ready flag, so an error wins when both are set.
Engine::Routine Promo::WebViewStep() {
    Controller* controller = Controller::Instance();
    PelkBiz::Native* native = controller ? controller->Native() : nullptr;
    if (!native) co_return;
    while (true) {
        native->OnPromoWebViewReadyToShow();
        if (!native->PromoWebViewError().empty()) {
            Fail(native->PromoWebViewError());
            co_return;
        }
        if (native->PromoWebViewReady()) co_return;
        co_await Engine::NextFrame();
    }
}

} // namespace PelkBiz
