#pragma once

#include "src/biz/PromoState.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Engine {
class Sprite;
class Texture2D;
} // namespace Engine

namespace PelkBiz {

class Content;

// The cross-promotion tile: shows the image that the service names and opens the promoted page when tapped.
// It owns its texture and sprite.
class Promo : public Engine::Behaviour {
public:
    using PromoCallback = Engine::Event<Promo*>;

    // Images are tiles: a larger answer or picture is a download error.
    static constexpr uint64_t MaxImageBytes = 1024 * 1024;
    static constexpr int MaxImageSide = 2048;
    static constexpr const char* TooLargeError =
        "Could not download image: the image is larger than 2048 pixels a side";

    PromoCallback::Sink OnComplete() { return m_OnComplete; }
    PromoCallback::Sink OnError() { return m_OnError; }
    // The content among the children, looked up on first use.
    PelkBiz::Content* Content();
    const std::string& Error() const { return m_Error; }
    const Engine::Asset<Engine::Texture2D>& Image() const { return m_Image; }
    const Engine::Asset<Engine::Sprite>& Sprite() const { return m_Sprite; }
    PromoState State() const { return m_State; }
    // The image address of the service's promotion data; none without the overlay, its service or the data.
    std::optional<std::string> ImageUrl() const;

    // From Unknown: loads the image, then readies the web view.
    void Load();
    // Stops the load, hides the content and lets go of the image and sprite.
    void Clear();
    void TurnContentOn(bool animated);
    void TurnContentOff(bool animated);

protected:
    void Awake() override;

private:
    Engine::Routine LoadRoutine();
    Engine::Routine ImageStep();
    Engine::Routine WebViewStep();
    void Fail(std::string error);
    // Puts the image on the tile's sprite renderer, or fails.
    void Show(Engine::Asset<Engine::Texture2D> image);

    PromoCallback m_OnComplete;
    PromoCallback m_OnError;
    Engine::Ref<PelkBiz::Content> m_Content;
    std::string m_Error;
    Engine::Asset<Engine::Texture2D> m_Image;
    Engine::Asset<Engine::Sprite> m_Sprite;
    PromoState m_State = PromoState::Unknown;
    // Counts Clear calls: a load that outlived one (a stopped step resumes it) goes no further.
    unsigned m_Generation = 0;
};

} // namespace PelkBiz
