#include "SpiderFall.h"

#include "BossSidekick.h"
#include "Data/Score.h"
#include "EnemyRoute.h"
#include "NestSpider.h"
#include "Rumble.h"
#include "SpiderId.h"

#include <algorithm>

#include "engine/camera/ImpulseSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Physics.h"

using DefaultNamespace::Score;

void SpiderFall::reflect(dw::TypeBuilder<SpiderFall>& t) {
    t.field("waypoints", &SpiderFall::waypoints)
        .field("spider", &SpiderFall::spider)
        .field("speed", &SpiderFall::speed)
        .field("web", &SpiderFall::web)
        .field("leftSpidies", &SpiderFall::leftSpidies)
        .field("rightSpidies", &SpiderFall::rightSpidies)
        .field("line", &SpiderFall::line)
        .field("lieSeconds", &SpiderFall::lieSeconds)
        .check(&SpiderFall::checkData)
        .op("ParentParent", &SpiderFall::ParentParent);
}

// `Update` indexes waypoints 0 and 1 without a check of its own, so two are required here.
void SpiderFall::checkData() const {
    Route::requireWaypoints(waypoints, 2, "waypoints");
    Route::require(spider, "spider");
}

void SpiderFall::Start() {
    dw::Object* s = spider.get();
    if (s == nullptr) {
        return;
    }
    _nestSpider = s->getComponent<NestSpider>();
    _bossSidekick = s->getComponent<BossSidekick>();
    _spiderId = s->getComponentInParent<SpiderId>();
    _boxCollider = s->getComponent<dw::BoxCollider2D>();
    _capsuleCollider = s->getComponent<dw::CapsuleCollider2D>();
}

void SpiderFall::ParentParent() {
    dw::Object* s = spider.get();
    if (s == nullptr) {
        return;
    }
    // The path stays where it is while the spider drops along it.
    Route::reparent(waypoints, s->parent());
    LandOnTheFloor(*s);
    s->setTag("Untagged");
    Route::showBool(*s, "falling", true);
    if (auto* box = s->getComponent<dw::BoxCollider2D>()) {
        box->setEnabled(false);
    }
    if (s->name() != "boss spider") {
        if (auto* capsule = s->getComponent<dw::CapsuleCollider2D>()) {
            capsule->setEnabled(false);
        }
    }
    if (s->name() == "spider" || s->name() == "boss spider") {
        if (dw::Object* thread = line.get()) {
            thread->destroy();
        }
    }
    if (s->name() == "boss spider") {
        // Their queen down, her companions run home and stay there.
        dw::engine().scenes().active().forEach([](dw::Object& o) {
            if (auto* sidekick = o.getComponent<BossSidekick>()) {
                sidekick->GiveUp();
            }
        });
    }
    if (object().name() == "spider") {
        RecordKill(*s);
    }
    _fallingWaypointsReady = true;
    _landed = false;
}

void SpiderFall::LandOnTheFloor(const dw::Object& s) {
    dw::Object* end = waypoints[1].get();
    auto* box = s.getComponent<dw::BoxCollider2D>();
    if (end == nullptr) {
        return;
    }
    const dw::Vec2 from = Route::at(s);
    // How far the scene lets it drop, measured at the first hit: the end of a fall moves with
    // a spider that comes back.
    if (_reach < 0.0f) {
        _reach = std::max(0.0f, from.y - Route::at(*end).y);
    }
    float y = from.y - _reach;
    const auto floor =
        dw::Physics::raycast(from, {0.0f, -1.0f}, _reach, dw::Physics::layerMask({"Ground"}));
    if (floor && box != nullptr) {
        // It comes to rest with the underside of its body on the floor.
        y = floor->point.y + (from.y - box->bounds().min().y);
    }
    end->transform().setPosition({from.x, y, end->transform().position().z});
}

void SpiderFall::RecordKill(dw::Object& s) {
    // Kept at once, so leaving during the fall keeps it; its id's frame step, which removes a
    // recorded spider, waits until the fall has played.
    _spiderId = s.getComponentInParent<SpiderId>();
    if (SpiderId* id = _spiderId.get()) {
        id->setEnabled(false);
        id->DestroyAndSave();
    }
}

void SpiderFall::Update() {
    if (_fallingWaypointsReady &&
        Route::reached(object(), waypoints[static_cast<std::size_t>(_currentWaypointIndex)])) {
        if (_currentWaypointIndex == 0) {
            _currentWaypointIndex = 1;
        } else {
            // Down on the floor: it lies there a moment before it is gone or gets up. A spider
            // heavy enough to shake the screen (the boss) lands with a thud.
            if (!_landed) {
                _landed = true;
                dw::Object* s = spider.get();
                if (auto* shake = s ? s->getComponent<dw::ImpulseSource>() : nullptr) {
                    shake->GenerateImpulse();
                    Rumble::shake();
                }
            }
            _lain += dw::engine().time().deltaTime();
            if (_lain >= lieSeconds) {
                _lain = 0.0f;
                EndOfFall();
            }
        }
    }
    Route::step(transform(), object(), waypoints[static_cast<std::size_t>(_currentWaypointIndex)],
                speed);
}

void SpiderFall::EndOfFall() {
    const std::string& name = object().name();
    dw::Object* s = spider.get();
    auto comeBack = [&] {
        Route::reparent(waypoints, s);
        s->setTag("Death");
        Route::showBool(*s, "falling", false);
        if (_boxCollider) {
            _boxCollider->setEnabled(true);
        }
        if (_capsuleCollider) {
            _capsuleCollider->setEnabled(true);
        }
    };
    if (name == "spider") {
        if (s != nullptr) {
            s->destroy();
        }
        // Recorded at the hit; now it may take away what carries it.
        if (_spiderId) {
            _spiderId->setEnabled(true);
        }
    } else if (name == "nest spider" && s != nullptr) {
        comeBack();
        if (_nestSpider) {
            _nestSpider->setEnabled(true);
            _nestSpider->SendBack();
        }
    } else if (name == "sidekick" && s != nullptr) {
        comeBack();
        if (_bossSidekick) {
            _bossSidekick->setEnabled(true);
            _bossSidekick->SendBack();
            _bossSidekick->Wait = true;
        }
    } else if (name == "boss spider") {
        for (const dw::ObjectRef* r : {&spider, &web, &leftSpidies, &rightSpidies}) {
            if (dw::Object* o = r->get()) {
                o->destroy();
            }
        }
        Score::IsDefeated = true;
    }
    setEnabled(false);
}
