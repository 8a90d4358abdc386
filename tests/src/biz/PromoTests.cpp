/*
 * Loads the promotion tile through the whole overlay, with a loopback server standing in for the
 * promotion service and the image host. The service must finish first, because its answer carries
 * the image address; the tile then fetches or reads the image, checks it and hands a sprite to its
 * renderer. Serve() sets what the server answers next, and LoadTile() runs both stages and returns
 * how often the tile completed and failed. Server handlers and tests share the answer fields under
 * m_Mutex. The last test covers the parents' button, which has nothing to fetch.
 */
#include "BizTest.h"
#include "ImageBombs.h"
#include "LoopbackServer.h"

#include "src/biz/Content.h"
#include "src/biz/Controller.h"
#include "src/biz/Native.h"
#include "src/biz/Parents.h"
#include "src/biz/Promo.h"
#include "src/biz/Service.h"
#include "src/biz/ServiceDebug.h"
#include "src/layout/Artboard.h"

#include "engine/core/GameObject.h"
#include "engine/core/ScopedConnection.h"
#include "engine/input/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

#include <atomic>
#include <fstream>
#include <mutex>

namespace {

using PelkBiz::Promo;
using PelkBiz::PromoState;

// Encodes a real image of the wanted size, so a test can recognise a picture by its dimensions or
// step just over the size limit.
std::string Png(int width, int height) {
    const std::vector<uint8_t> bytes = Engine::Texture2D::Create(width, height)->EncodeToPNG();
    return std::string(bytes.begin(), bytes.end());
}

// The overlay with its service, tile and parents' button; the service asks a loopback server, which also serves
// the tile's image at /tile.png.
class PromoTest : public Support::BizTest {
public:
    // Handlers are registered before the server starts, while the addresses are taken after it,
    // once the port is known. Development mode is what makes the service use the two addresses
    // stored here.
    void SetUp() override {
        BizTest::SetUp();
        auto& server = m_Server.Server();
        server.Post("/appList", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"apps":[],"web_service_version":1})", "application/json");
            response.set_header("Connection", "close");
        });
        server.Post("/api/titleTile", [this](const httplib::Request&, httplib::Response& response) {
            // Handlers run on the server's own threads. The answer is put together for each
            // request, so an address changed later by Serve() is picked up by the next load.
            std::lock_guard lock(m_Mutex);
            response.set_content(R"({"image_url":")" + m_ImageUrl + R"(","page_url":"https://promo.test/page"})",
                                 "application/json");
            response.set_header("Connection", "close");
        });
        server.Get("/tile.png", [this](const httplib::Request&, httplib::Response& response) {
            std::lock_guard lock(m_Mutex);
            ++m_ImageRequests;
            response.status = m_ImageStatus;
            response.set_content(m_Image, "image/png");
            response.set_header("Connection", "close");
        });
        // Only passes the client on; the test of redirects chooses the target.
        server.Get("/moved", [this](const httplib::Request&, httplib::Response& response) {
            std::lock_guard lock(m_Mutex);
            response.set_redirect(m_RedirectTarget);
            response.set_header("Connection", "close");
        });
        m_Server.Start();
        m_ImageUrl = m_Server.Url("/tile.png");
        PelkBiz::ServiceDebug::SetConfigUrl(m_Server.Url("/appList"));
        PelkBiz::ServiceDebug::SetPromoUrl(m_Server.Url("/api/titleTile"));
        WritePlatform(R"({"type": "PelkBiz.ServiceOptions", "id": 4, "fields": {"m_Mode": "Development"}})");
        WriteOverlay(
            R"({"name": "Native", "components": [{"type": "PelkBiz.Native"}]},
            {"name": "Service", "components": [{"type": "PelkBiz.Service"}]},
            {"name": "Promo", "components": [{"type": "PelkBiz.Promo"}], "children": [)" +
            Support::BizTest::ContentJson(R"({"type": "Engine.SpriteRenderer"})") + R"(]},
            {"name": "Parents", "components": [{"type": "PelkBiz.Parents"}], "children": [)" +
            Support::BizTest::ContentJson(R"({"type": "Engine.MeshFilter"}, {"type": "Engine.MeshRenderer"})") + "]}");
    }

    // An empty address keeps the current one, so a test can change the image alone. The settings
    // last until the next call or the end of the test.
    void Serve(int status, std::string image, std::string imageUrl = {}) {
        std::lock_guard lock(m_Mutex);
        m_ImageStatus = status;
        m_Image = std::move(image);
        if (!imageUrl.empty()) m_ImageUrl = std::move(imageUrl);
    }
    PelkBiz::Controller* Overlay() { return PelkBiz::Controller::Instance(); }
    // Null when there is no overlay, which is why tests assert it before using the tile.
    Promo* Tile() { return Overlay() ? Overlay()->Promo() : nullptr; }
    // Loads the service, then the tile; the number of OnComplete and OnError the tile raised.
    std::pair<int, int> LoadTile(bool shown = false) {
        PelkBiz::Service* service = Overlay()->Service();
        // A finished service ignores Load() until it is cleared, so clearing first makes this
        // helper repeatable within one test.
        service->Clear();
        service->Load();
        EXPECT_TRUE(StepUntil([&] { return service->IsLoaded(); }));
        EXPECT_EQ(service->State(), PelkBiz::ServiceState::Complete) << service->Error();
        return LoadOnlyTile(shown);
    }
    // With `shown` the tile's content is turned on before its image arrives.
    std::pair<int, int> LoadOnlyTile(bool shown = false) {
        Promo* tile = Tile();
        int complete = 0, error = 0;
        // Both handlers capture locals by reference; the scoped connections detach them on return,
        // before those locals disappear.
        const Engine::ScopedConnection completed = tile->OnComplete().Add([&](Promo* p) {
            EXPECT_EQ(p, tile);
            ++complete;
        });
        const Engine::ScopedConnection failed = tile->OnError().Add([&](Promo*) { ++error; });
        tile->Clear();
        // Has to come after Clear(), which resets the content's state and would undo it, and
        // before Load(), so that the image arrives while the tile is showing.
        if (shown) tile->TurnContentOn(false);
        tile->Load();
        // Waits for either outcome, so a failed load ends the wait as well, and a result of (1, 0)
        // also says that no error was raised before completion.
        EXPECT_TRUE(StepUntil([&] { return complete + error > 0; }));
        return {complete, error};
    }
    Engine::SpriteRenderer* TileRenderer() {
        // The argument includes inactive objects; a tile that is not showing has its content
        // switched off and would not be found otherwise.
        return Tile()->Content()->GetComponentInChildren<Engine::SpriteRenderer>(true);
    }

    Support::LoopbackServer m_Server;
    std::mutex m_Mutex;
    std::string m_ImageUrl;
    std::string m_RedirectTarget; // where "/moved" sends the client
    std::string m_Image = Png(4, 2);
    int m_ImageStatus = 200;
    // Counts requests for /tile.png only. Zero means the picture was never asked for, whatever
    // /moved or the service paths answered.
    int m_ImageRequests = 0;
};

TEST_F(PromoTest, APngBecomesTheTilesSprite) {
    ASSERT_NE(Tile(), nullptr);
    const auto* artboard = Tile()->GetComponentInChildren<PelkLayout::Artboard>(true);
    // The artboard has taken the size of the screen before any image is loaded.
    EXPECT_EQ(artboard->Size, Engine::Vector2(static_cast<float>(Engine::Screen::Width()),
                                              static_cast<float>(Engine::Screen::Height())));
    EXPECT_EQ(LoadTile(), std::make_pair(1, 0));
    Promo* tile = Tile();
    EXPECT_EQ(tile->State(), PromoState::Complete);
    ASSERT_TRUE(tile->Image());
    EXPECT_EQ(tile->Image()->Width(), 4);
    ASSERT_TRUE(tile->Sprite());
    EXPECT_EQ(tile->Sprite()->GetRect().width, 4.0f);
    EXPECT_EQ(tile->Sprite()->GetRect().height, 2.0f);
    EXPECT_EQ(tile->Sprite()->Pivot(), Engine::Vector2(1, 0));
    // At one pixel per unit the 4 by 2 picture also measures 4 by 2 units.
    EXPECT_EQ(tile->Sprite()->PixelsPerUnit(), 1.0f);
    EXPECT_EQ(TileRenderer()->GetSprite(), tile->Sprite());
    EXPECT_TRUE(Overlay()->Native()->PromoWebViewReady());
    // The tile was not showing: it stays hidden with its new image.
    EXPECT_EQ(tile->Content()->State(), PelkBiz::ContentState::Off);
    EXPECT_FALSE(tile->Content()->GetGameObject()->ActiveSelf());

    // Clearing also takes the sprite off the renderer, not just out of the tile, and sets the
    // content back to Unknown, which is distinct from the Off it had after loading.
    tile->Clear();
    EXPECT_EQ(tile->State(), PromoState::Unknown);
    EXPECT_FALSE(tile->Image());
    EXPECT_FALSE(tile->Sprite());
    EXPECT_FALSE(TileRenderer()->GetSprite());
    EXPECT_EQ(tile->Content()->State(), PelkBiz::ContentState::Unknown);
}

TEST_F(PromoTest, AShowingTileKeepsShowingWithTheNewImage) {
    ASSERT_NE(Tile(), nullptr);
    // The content is turned on before loading and must still be on afterwards, unlike in the test
    // above, where it ends as Off.
    EXPECT_EQ(LoadTile(true), std::make_pair(1, 0));
    EXPECT_EQ(Tile()->Content()->State(), PelkBiz::ContentState::On);
    EXPECT_EQ(TileRenderer()->GetSprite(), Tile()->Sprite());
}

TEST_F(PromoTest, ImagesThatFail) {
    // The expected texts are compared as beginnings, because the message for an undecodable image
    // goes on with further detail. 2049 pixels is one over the limit on a single side, and the
    // last body is one byte over the transfer limit.
    const struct {
        int status;
        std::string body;
        std::string error;
    } cases[] = {
        {404, "", "Could not download image: HTTP error 404 Not Found"},
        {200, "not an image", "Could not load image into texture: "},
        {200, Png(2049, 1), "Could not download image: the image is larger than 2048 pixels a side"},
        // A few dozen bytes declaring 20000 x 20000: refused on its header, before anything is decoded.
        {200, Support::ImageBombs::Png(20000, 20000),
         "Could not download image: the image is larger than 2048 pixels a side"},
        {200, std::string(Promo::MaxImageBytes + 1, 'x'), "Could not download image: Answer exceeds the size limit"},
    };
    ASSERT_NE(Tile(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        Serve(c.status, c.body);
        EXPECT_EQ(LoadTile(), std::make_pair(0, 1));
        EXPECT_EQ(Tile()->State(), PromoState::Error);
        // Searching backwards from position 0 can only match at the start, so a result of 0 means
        // "begins with".
        EXPECT_EQ(Tile()->Error().rfind(c.error, 0), 0u) << Tile()->Error();
        EXPECT_FALSE(TileRenderer()->GetSprite());
    }
}

// Every hop of a redirected image passes the same allow-list as the address itself.
TEST_F(PromoTest, ARedirectedImageStaysOnAllowedHosts) {
    ASSERT_NE(Tile(), nullptr);
    const struct {
        std::string target;
        bool shown;
    } cases[] = {
        {m_Server.Url("/tile.png", "localhost"), true},
        {"/tile.png", true},
        {m_Server.Url("/tile.png", "127.0.0.2"), false},
        {m_Server.Url("/tile.png", "[::1]"), false},
        {"http://127.0.0.1:" + std::to_string(m_Server.Port()) + "@evil.test/tile.png", false},
        {"http://promo.test/tile.png", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        {
            // The braces release the mutex before Serve() locks it again; std::mutex is not
            // recursive, and holding it across that call would block for good.
            std::lock_guard lock(m_Mutex);
            m_RedirectTarget = c.target;
            m_ImageRequests = 0;
        }
        // The address the tile is given is itself allowed, so the outcome depends on the redirect
        // target alone.
        Serve(200, Png(4, 2), m_Server.Url("/moved"));
        if (c.shown) {
            EXPECT_EQ(LoadTile(), std::make_pair(1, 0));
            EXPECT_EQ(m_ImageRequests, 1);
        } else {
            EXPECT_EQ(LoadTile(), std::make_pair(0, 1));
            EXPECT_EQ(Tile()->Error(), "Could not download image: Redirect refused");
            EXPECT_FALSE(TileRenderer()->GetSprite());
            // The redirect is refused before it is followed, not after the picture has come in.
            EXPECT_EQ(m_ImageRequests, 0);
        }
    }
}

TEST_F(PromoTest, APackagedImageBombIsRefusedOnItsHeader) {
    Write("Promo/tile.png", Support::ImageBombs::Png(20000, 20000));
    // The placeholder stands for the packaged assets folder. An image read from there meets the
    // same size limit and the same message as a downloaded one.
    Serve(200, Png(4, 2), "%streamingAssetsPath%/Promo/tile.png");
    ASSERT_NE(Tile(), nullptr);
    EXPECT_EQ(LoadTile(), std::make_pair(0, 1));
    EXPECT_EQ(Tile()->Error(), "Could not download image: the image is larger than 2048 pixels a side");
}

TEST_F(PromoTest, WithoutPromotionDataTheImageCannotBeHad) {
    ASSERT_NE(Tile(), nullptr);
    EXPECT_EQ(Tile()->ImageUrl(), std::nullopt);
    // Skips the service on purpose: without its data there is no address, and the tile must end in
    // an error and not wait for one.
    EXPECT_EQ(LoadOnlyTile(), std::make_pair(0, 1));
    EXPECT_EQ(Tile()->Error(), "Could not download image: there is no image address");
    EXPECT_EQ(m_ImageRequests, 0);
}

TEST_F(PromoTest, APackagedImageIsReadNotDownloaded) {
    const std::string png = Png(3, 3);
    Write("Promo/tile.png", png);
    Serve(200, Png(4, 2), "%streamingAssetsPath%/Promo/tile.png");
    ASSERT_NE(Tile(), nullptr);
    EXPECT_EQ(LoadTile(), std::make_pair(1, 0));
    ASSERT_TRUE(Tile()->Image());
    // The packaged picture is 3 wide and the served one 4, so the width tells which of them was
    // used.
    EXPECT_EQ(Tile()->Image()->Width(), 3);
    EXPECT_EQ(m_ImageRequests, 0);
}

TEST_F(PromoTest, TheParentsButtonCompletesAtOnce) {
    PelkBiz::Parents* parents = Overlay()->Parents();
    ASSERT_NE(parents, nullptr);
    int complete = 0, error = 0;
    parents->OnComplete().Add([&](PelkBiz::Parents*) { ++complete; });
    parents->OnError().Add([&](PelkBiz::Parents*) { ++error; });
    parents->Load();
    // Checked without a single step in between: Load() raises the event before it returns. Loading
    // again while complete raises nothing.
    EXPECT_EQ(complete, 1);
    EXPECT_EQ(parents->State(), PelkBiz::ParentsState::Complete);
    parents->Load();
    EXPECT_EQ(complete, 1);
    parents->TurnContentOn(false);
    EXPECT_EQ(parents->Content()->State(), PelkBiz::ContentState::On);
    // Clear() also hides the content that was just turned on, and a later Load() would start from
    // Unknown again.
    parents->Clear();
    EXPECT_EQ(parents->State(), PelkBiz::ParentsState::Unknown);
    EXPECT_EQ(parents->Content()->State(), PelkBiz::ContentState::Unknown);
    EXPECT_FALSE(parents->Content()->GetGameObject()->ActiveSelf());
    parents->FireError();
    EXPECT_EQ(error, 1);
}

} // namespace
