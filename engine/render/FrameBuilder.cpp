#include "engine/render/FrameBuilder.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameOverlay.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TileLayer.h"

#include <algorithm>
#include <cmath>

namespace dw {

namespace {

constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};

/// Target pixels (y down) of a rectangle given from the bottom-left of a target `height` high.
Rect flipped(Rect r, int height) {
    // The rectangle's top edge becomes its y: at height 600, y 0 with h 150 gives 600 - 0 - 150 =
    // 450.
    return {r.x, static_cast<float>(height) - r.y - r.h, r.w, r.h};
}

} // namespace

void FrameBuilder::build(Engine& engine, DrawList& out, int width, int height) {
    out_ = &out;
    out.reset(width, height);
    const Rect whole{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    out.clear(whole, kBlack);

    Camera* camera = Camera::main();
    canvas_ = fitCanvas(whole);
    if (camera != nullptr) {
        for (const auto& c : camera->object().components()) {
            if (auto* listener = dynamic_cast<CameraListener*>(c.get()); listener && c->enabled()) {
                callEntry(*c, EntryPoint::OnPreCull, [&] { listener->OnPreCull(*camera); });
            }
        }
        look(*camera, width, height);
        canvas_ = fitCanvas(clip_);
        out.clip(clip_);
        out.clear(clip_, camera->background);
        drawWorld(engine);
    } else {
        out.clip(canvas_);
    }
    for (const auto& system : engine.systems()) {
        if (auto* overlay = dynamic_cast<FrameOverlay*>(system.get())) {
            overlay->drawOverlay(engine, out, canvas_);
        }
    }
    out.clip({});
}

void FrameBuilder::buildWholeWorld(Engine& engine, DrawList& out, int width, int height) {
    out_ = &out;
    out.reset(width, height);
    Camera* camera = Camera::main();
    if (camera == nullptr) {
        return;
    }
    look(*camera, width, height);
    // Nothing is left out: a clip that holds the whole level.
    constexpr float kFar = 1.0e9f;
    clip_ = {-kFar, -kFar, 2.0f * kFar, 2.0f * kFar};
    drawWorld(engine);
}

void FrameBuilder::look(const Camera& camera, int width, int height) {
    const CameraView view = camera.view(width, height, camera.shake);
    clip_ = flipped(view.pixels, height);
    const float s = view.scale();
    toTarget_ = {s,
                 0.0f,
                 0.0f,
                 -s,
                 view.pixels.x + view.pixels.w / 2.0f - view.center.x * s,
                 static_cast<float>(height) - view.pixels.y - view.pixels.h / 2.0f +
                     view.center.y * s};
}

void FrameBuilder::drawWorld(Engine& engine) {
    world_.clear();
    for (Scene* scene : {&engine.scenes().active(), &engine.scenes().persistent()}) {
        for (const Object* root : scene->roots()) {
            gather(*root, Affine{});
        }
    }
    std::sort(world_.begin(), world_.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) {
            return a.layer < b.layer;
        }
        if (a.order != b.order) {
            return a.order < b.order;
        }
        return a.seq < b.seq;
    });
    for (const Item& item : world_) {
        if (dynamic_cast<const SpriteRenderer*>(item.component)) {
            drawSprite(item);
        } else {
            drawTiles(item);
        }
    }
}

void FrameBuilder::gather(const Object& object, const Affine& parent) {
    // Returning here leaves out the whole subtree, whatever its children's own flags say.
    if (!object.activeSelf()) {
        return;
    }
    const Affine world = parent * Affine::local(object.transform());
    for (const auto& c : object.components()) {
        if (!c->enabled()) {
            continue;
        }
        if (const auto* r = dynamic_cast<const SpriteRenderer*>(c.get())) {
            if (r->sprite && r->color.a > 0.0f) {
                // The size before the push serves as the sequence number, so it counts up in the
                // order of the walk.
                world_.push_back(
                    {r->sortingLayer.order(), r->orderInLayer, world_.size(), r, world});
            }
        } else if (const auto* t = dynamic_cast<const TileLayer*>(c.get())) {
            world_.push_back({t->sortingLayer.order(), t->orderInLayer, world_.size(), t, world});
        }
    }
    for (const Transform* child : object.transform().children()) {
        gather(child->object(), world);
    }
}

void FrameBuilder::drawSprite(const Item& item) {
    const auto& r = static_cast<const SpriteRenderer&>(*item.component);
    const Sprite& s = *r.sprite.get();
    const Vec2 size = s.worldSize();
    float l = -s.pivot.x * size.x;
    float rt = (1.0f - s.pivot.x) * size.x;
    const float b = -s.pivot.y * size.y;
    const float t = (1.0f - s.pivot.y) * size.y;
    // Negating both edges mirrors about the pivot, not the picture's middle: pivot 0.25 and width
    // 4 give -1 and 3, flipped 1 and -3.
    if (r.flipX) {
        l = -l;
        rt = -rt;
    }
    const Affine m = toTarget_ * item.world;
    Quad q{&s, {m.apply({l, t}), m.apply({rt, t}), m.apply({rt, b}), m.apply({l, b})}, r.color};
    if (!outside(q, clip_)) {
        out_->quad(q);
    }
}

void FrameBuilder::drawTiles(const Item& item) {
    const auto& layer = static_cast<const TileLayer&>(*item.component);
    if (layer.columns <= 0 || layer.rows <= 0 || layer.color.a <= 0.0f) {
        return;
    }
    const Affine m = toTarget_ * item.world;
    const float tw = layer.tileSize.x;
    const float th = layer.tileSize.y;
    int c0 = 0, c1 = layer.columns - 1, r0 = 0, r1 = layer.rows - 1;
    // Only the cells the viewport can show, when the grid is not turned.
    if (m.b == 0.0f && m.c == 0.0f && m.a != 0.0f && m.d != 0.0f) {
        const float x0 = m.a * layer.origin.x + m.tx;
        const float cw = m.a * tw;
        const float y0 = m.d * layer.origin.y + m.ty;
        const float rh = -m.d * th;
        // Turns a pixel span into the cell indices a to z, clamped to the grid. For 0 to 800 with
        // start -100 and step 64 the quotients 1.56 and 14.06 give cells 1 to 15. A mirrored grid
        // has a negative step, hence the swap. A grid wholly off the viewport can leave a > z, and
        // the loops then draw nothing.
        auto range = [](float lo, float hi, float start, float step, int count, int& a, int& z) {
            float i0 = (lo - start) / step;
            float i1 = (hi - start) / step;
            if (i0 > i1) {
                std::swap(i0, i1);
            }
            a = std::max(0, static_cast<int>(std::floor(i0)));
            z = std::min(count - 1, static_cast<int>(std::ceil(i1)));
        };
        // The rounding outwards may take in a cell too many at the edge; the `outside` test below
        // drops it.
        range(clip_.x, clip_.x + clip_.w, x0, cw, layer.columns, c0, c1);
        range(clip_.y, clip_.y + clip_.h, y0, rh, layer.rows, r0, r1);
    }
    for (int row = r0; row <= r1; ++row) {
        // Rows count downwards from the origin, so row 0 has its top edge at origin.y.
        const float top = layer.origin.y - static_cast<float>(row) * th;
        const float bottom = layer.origin.y - static_cast<float>(row + 1) * th;
        for (int col = c0; col <= c1; ++col) {
            const int id = layer.tileAt(col, row);
            // A negative id marks an empty cell.
            if (id < 0) {
                continue;
            }
            const float left = layer.origin.x + static_cast<float>(col) * tw;
            const float right = layer.origin.x + static_cast<float>(col + 1) * tw;
            Quad q{&layer.tileSprite(id),
                   {m.apply({left, top}), m.apply({right, top}), m.apply({right, bottom}),
                    m.apply({left, bottom})},
                   layer.color};
            if (!outside(q, clip_)) {
                out_->quad(q);
            }
        }
    }
}

} // namespace dw
