#include "Platform/Graphics/SceneRenderer.h"

#include <algorithm>

#include "Platform/Core/Scene.h"
#include "Platform/Graphics/Camera.h"
#include "Platform/Graphics/SpriteRenderer.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/ScreenMetrics.h"
#include "Platform/UI/UIWalker.h"

namespace Platform {

void SceneRenderer::Build(const Scene& scene, DrawList& list, bool layOut) {
    list.Clear();
    Vector2 screen = UI::ScreenMetrics::PixelSize(scene);
    Camera* camera = Camera::MainOf(scene);
    list.clearColor = camera ? camera->backgroundColor : Color::Black();
    if (camera) {
        AddSprites(scene, screen, list);
    }
    AddCanvases(scene, screen, list, layOut);
}

void SceneRenderer::AddSprites(const Scene& scene, Vector2 screen, DrawList& list) {
    Camera* camera = Camera::MainOf(scene);
    std::vector<SpriteRenderer*> renderers;
    for (SpriteRenderer* r : scene.FindObjectsOfType<SpriteRenderer>()) {
        if (r->enabled() && r->sprite && r->color.a > 0) {
            renderers.push_back(r);
        }
    }
    std::stable_sort(
        renderers.begin(), renderers.end(),
        [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
    for (SpriteRenderer* r : renderers) {
        Rect world = r->WorldBounds();
        Vector3 low = camera->WorldToScreenPoint({world.x, world.y, 0});
        Vector3 high = camera->WorldToScreenPoint({world.xMax(), world.yMax(), 0});
        Vector3 scale = r->transform().lossyScale();
        const Sprite& sprite = *r->sprite;
        DrawCommand c;
        c.texture = sprite.GetTexture().get();
        c.srcX = sprite.Rect().x;
        c.srcY = sprite.Rect().y;
        c.srcWidth = sprite.Rect().width;
        c.srcHeight = sprite.Rect().height;
        c.x = low.x;
        c.y = screen.y - high.y;
        c.width = high.x - low.x;
        c.height = high.y - low.y;
        c.flipX = r->flipX != (scale.x < 0);
        c.flipY = r->flipY != (scale.y < 0);
        c.color = r->color;
        list.Add(c);
    }
}

void SceneRenderer::AddCanvases(const Scene& scene, Vector2 screen, DrawList& list, bool layOut) {
    if (layOut) UI::LayoutRebuilder::RebuildAll(scene);
    UI::UIWalker::Walk(scene, [&](const UI::UINode& node) {
        if (node.alpha <= 0) {
            return;
        }
        for (UI::Graphic* g : node.object->GetComponents<UI::Graphic>()) {
            if (g->enabled()) {
                g->AppendDraw(node.toScreen, node.rect, node.alpha, screen.y, list);
            }
        }
    });
}

}  // namespace Platform
