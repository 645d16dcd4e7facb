/*
 * Moves the object in `player` to a fixed point when something tagged "Player" enters, and
 * remembers that point for destination().
 */
#include "Doors.h"

#include "engine/audio/AudioSource.h"

#include <stdexcept>

void Doors::checkData() const {
    // Registered as the type's check in reflect; the exception names the field to fill in.
    if (!player) {
        throw std::invalid_argument("field 'player': the door moves nobody");
    }
}

void Doors::OnTriggerEnter(dw::Object& other) {
    if (!other.compareTag("Player")) {
        return;
    }
    _destination = {x, y};
    // The object in `player`, not the one that came in.
    if (dw::Object* p = player.get()) {
        p->transform().setPosition({x, y, 0.0f});
    }
    // Optional, so a door without a sound still moves her.
    if (dw::AudioSource* s = doorSound.get()) {
        s->Play();
    }
}

void Doors::reflect(dw::TypeBuilder<Doors>& t) {
    t.field("player", &Doors::player)
        .field("y", &Doors::y)
        .field("x", &Doors::x)
        .field("doorSound", &Doors::doorSound)
        .check(&Doors::checkData);
}
