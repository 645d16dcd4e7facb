#pragma once

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// An engine that builds draw lists without drawing (its UI system draws the canvas), a
// 1280 x 720 screen and a main camera at the origin showing 1000 world units from top to
// bottom (0.72 pixels per unit).
class RenderFixture : public ::testing::Test {
protected:
    RenderFixture()
        : render(engine.addSystem(std::make_unique<dw::RenderSystem>())),
          ui(engine.addSystem(std::make_unique<dw::UiSystem>(engine))),
          scene(engine.scenes().createEmpty("Render test")) {
        dw::setScreenSize(1280, 720);
        dw::Object& cam = scene.createObject("Main Camera");
        cam.setTag("MainCamera");
        camera = &cam.addComponent<dw::Camera>();
    }
    ~RenderFixture() override { dw::setScreenSize(1280, 720); }

    dw::SpriteRenderer& sprite(const std::string& name, const std::string& sprite,
                               dw::Vec2 at = {}) {
        dw::Object& o = scene.createObject(name);
        o.transform().setPosition(dw::Vec3(at));
        auto& r = o.addComponent<dw::SpriteRenderer>();
        r.sprite = dw::SpriteRef(&dw::SpriteLibrary::get(sprite));
        return r;
    }

    const dw::DrawList& frame() {
        engine.step();
        return render.lastFrame();
    }

    dw::Engine engine;
    dw::RenderSystem& render;
    dw::UiSystem& ui;
    dw::Scene& scene;
    dw::Camera* camera = nullptr;
};
