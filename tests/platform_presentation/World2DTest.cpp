#include <gtest/gtest.h>

#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Graphics/BoxCollider2D.h"
#include "Platform/Graphics/Camera.h"
#include "Platform/Graphics/Physics2D.h"
#include "Platform/Graphics/SceneRenderer.h"
#include "Platform/Graphics/SoftwareRasterizer.h"
#include "Platform/Graphics/SpriteRenderer.h"
#include "Platform/Graphics/TexturePainter.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScreenMetrics.h"

using namespace Platform;

namespace {

// A 400 x 800 screen and a camera showing 10 world units of height: 80 pixels per unit.
struct World {
    HeadlessHost host;
    Camera* camera = nullptr;

    World() {
        host.Runtime().ScreenInfo().Resize(400, 800);
        auto& cameraObject = host.Scene().CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        camera = &cameraObject.AddComponent<Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = Color::Black();
    }

    SpriteRenderer& AddSprite(const char* name, std::shared_ptr<Sprite> sprite, Vector3 position) {
        auto& object = host.Scene().CreateObject(name);
        object.transform().SetPosition(position);
        auto& r = object.AddComponent<SpriteRenderer>();
        r.sprite = std::move(sprite);
        return r;
    }

    Texture Render() {
        DrawList list;
        SceneRenderer::Build(host.Scene(), list);
        Texture frame(400, 800);
        SoftwareRasterizer::Execute(list, frame);
        return frame;
    }
};

// 80 x 80 pixels at 80 pixels per unit: one world unit square; red left half, blue right half.
std::shared_ptr<Sprite> HalfAndHalf() {
    auto t = Texture::Create(80, 80);
    TexturePainter p(*t);
    p.FillRect(0, 0, 40, 80, Color::Red());
    p.FillRect(40, 0, 40, 80, Color::Blue());
    return Sprite::Create(t, 80);
}

// Screen point (origin bottom-left) to a pixel of the rendered frame (origin top-left).
Color32 PixelAt(const Texture& frame, float x, float y) {
    return frame.GetPixel(static_cast<int>(x), static_cast<int>(frame.Height() - 1 - y));
}

}  // namespace

TEST(Camera, ConvertsBetweenWorldAndScreenBothWays) {
    World w;
    w.camera->transform().SetPosition({1, 2, -10});
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    for (const Case& c : {Case{{1, 2, 0}, {200, 400, 10}}, Case{{0, 0, 0}, {120, 240, 10}},
                          Case{{3.5f, 7, 0}, {400, 800, 10}}, Case{{-1.5f, -3, 0}, {0, 0, 10}}}) {
        Vector3 s = w.camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3);
        Vector3 back = w.camera->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(back.x, c.world.x, 1e-4);
        EXPECT_NEAR(back.y, c.world.y, 1e-4);
        EXPECT_NEAR(back.z, 0, 1e-4);
    }
    EXPECT_EQ(Camera::main(), w.camera);
}

TEST(Physics2D, PointQueryFindsTheColliderUnderAWorldPoint) {
    World w;
    auto& board = w.host.Scene().CreateObject("Board");
    board.transform().SetPosition({0, 0.5f, 0});
    board.transform().SetLocalScale({2, 2, 1});
    auto& collider = board.AddComponent<BoxCollider2D>();
    collider.size = {3, 4};  // world box: x -3..3, y -3.5..4.5
    collider.offset = {0, 0};
    EXPECT_EQ(Physics2D::OverlapPoint({2.9f, 4.4f}), &collider);
    EXPECT_EQ(Physics2D::OverlapPoint({-3.1f, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, -3.6f}), nullptr);
    collider.offset = {1, 0};  // moves by offset x scale
    EXPECT_EQ(Physics2D::OverlapPoint({4.9f, 0}), &collider);
    collider.SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({4.9f, 0}), nullptr);
    collider.SetEnabled(true);
    board.SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({4.9f, 0}), nullptr);
}

TEST(SpriteRendering, SpritesDrawAtTheirPlaceInOrderMirroredAndTinted) {
    World w;
    auto sprite = HalfAndHalf();
    w.AddSprite("Plain", sprite, {-1, 0, 0});
    auto& mirrored = w.AddSprite("Mirrored", sprite, {1, 0, 0});
    mirrored.transform().SetLocalScale({-1, 1, 1});
    auto& flipped = w.AddSprite("Flipped", sprite, {1, 2, 0});
    flipped.flipX = true;
    auto& tinted = w.AddSprite("Tinted", sprite, {-1, 2, 0});
    tinted.color = Color{1, 1, 1, 0.5f};
    auto& low = w.AddSprite("Low", sprite, {0, -2, 0});
    low.sortingOrder = 4;
    auto& high = w.AddSprite("High", sprite, {0.5f, -2, 0});  // created later, drawn under
    high.sortingOrder = 3;

    Texture frame = w.Render();
    // Plain sprite centred on world (-1, 0) = screen (120, 400): red at its left, blue at its right.
    EXPECT_EQ(PixelAt(frame, 100, 400), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(frame, 140, 400), (Color32{0, 0, 255, 255}));
    // Negative scale and flipX both mirror: blue on the left.
    EXPECT_EQ(PixelAt(frame, 260, 400), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(frame, 300, 400), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(frame, 260, 560), (Color32{0, 0, 255, 255}));
    // Half-transparent red over the black background.
    EXPECT_NEAR(PixelAt(frame, 100, 560).r, 128, 1);
    // Order 4 lies over order 3 where they overlap (screen x 200..240 at y 240).
    EXPECT_EQ(PixelAt(frame, 230, 240), (Color32{0, 0, 255, 255}));  // Low's blue half
    EXPECT_EQ(PixelAt(frame, 250, 240), (Color32{0, 0, 255, 255}));  // High's blue half, uncovered
    EXPECT_EQ(PixelAt(frame, 205, 240), (Color32{0, 0, 255, 255}));  // Low's blue half over High's red
    // Nothing elsewhere.
    EXPECT_EQ(PixelAt(frame, 20, 20), (Color32{0, 0, 0, 255}));
}

TEST(UiRendering, AlphaGroupFadesItsWholeSubtreeOverTheWorld) {
    World w;
    w.AddSprite("Backdrop", HalfAndHalf(), {-1, 0, 0});
    auto& canvasObject = w.host.Scene().CreateObject("Canvas");
    auto& canvas = canvasObject.AddComponent<UI::Canvas>();
    canvas.scaleMode = UI::Canvas::ScaleMode::ConstantPixelSize;
    auto& popup = w.host.Scene().CreateObject("Popup", canvasObject);
    popup.AddComponent<UI::RectTransform>().SetSizeDelta({400, 200});
    auto& group = popup.AddComponent<UI::CanvasGroup>();
    auto& panel = w.host.Scene().CreateObject("Panel", popup);
    panel.AddComponent<UI::RectTransform>().SetSizeDelta({100, 100});
    panel.AddComponent<UI::Image>().color = Color::White();

    group.alpha = 0.25f;
    Texture faded = w.Render();
    EXPECT_NEAR(PixelAt(faded, 220, 400).r, 64, 1);  // white at 1/4 over black
    Color32 overSprite = PixelAt(faded, 155, 400);   // the panel's left edge lies over the sprite's blue
    EXPECT_NEAR(overSprite.r, 64, 1);
    EXPECT_EQ(overSprite.b, 255);
    group.alpha = 0.0f;
    Texture hidden = w.Render();
    EXPECT_EQ(PixelAt(hidden, 220, 400), (Color32{0, 0, 0, 255}));
    group.alpha = 1.0f;
    panel.transform().SetLocalScale({-1, 1, 1});
    EXPECT_EQ(PixelAt(w.Render(), 220, 400), (Color32{255, 255, 255, 255}));
}

TEST(UiRendering, ImageShowsItsOverrideSpriteAndTakesTheSpritesNativeSize) {
    World w;
    auto& canvasObject = w.host.Scene().CreateObject("Canvas");
    canvasObject.AddComponent<UI::Canvas>().scaleMode = UI::Canvas::ScaleMode::ConstantPixelSize;
    auto& object = w.host.Scene().CreateObject("Result", canvasObject);
    auto& rt = object.AddComponent<UI::RectTransform>();
    rt.Set({0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {}, {0, 0});  // stretched vertically, centred
    auto& image = object.AddComponent<UI::Image>();
    image.sprite = Sprite::Create(Texture::Create(120, 60, Color32{0, 255, 0, 255}), 100);
    image.SetNativeSize();
    EXPECT_EQ(rt.sizeDelta(), (Vector2{120, 60}));
    EXPECT_EQ(rt.anchorMax(), (Vector2{0.5f, 0}));  // no longer stretched: the lower anchor holds
    rt.SetAnchorMin({0.5f, 0.5f});
    rt.SetAnchorMax({0.5f, 0.5f});
    Texture plain = w.Render();
    EXPECT_EQ(PixelAt(plain, 200, 400), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(plain, 200, 440), (Color32{0, 0, 0, 255}));  // 60 high: ends 30 above the centre

    image.overrideSprite = Sprite::Create(Texture::Create(4, 4, Color32{255, 255, 0, 255}), 100);
    image.color = Color{1, 1, 1, 0.5f};
    EXPECT_NEAR(PixelAt(w.Render(), 200, 400).g, 128, 1);
    EXPECT_EQ(PixelAt(w.Render(), 200, 400).b, 0);
    // The result image of a game Black won, turned for the far player: scaled by (-1, -1).
    image.overrideSprite = nullptr;
    image.color = Color::White();
    auto halves = HalfAndHalf();
    image.sprite = halves;
    image.SetNativeSize();  // 80 x 80
    object.transform().SetLocalScale({-1, -1, 1});
    Texture turned = w.Render();
    EXPECT_EQ(PixelAt(turned, 180, 400), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(turned, 220, 400), (Color32{255, 0, 0, 255}));
}
