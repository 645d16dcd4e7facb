/*
 * Reloads the active scene by its build index when a "Player" object enters.
 */
#include "RespawnPlayer.h"

#include "engine/core/Engine.h"

void RespawnPlayer::OnTriggerEnter(dw::Object& other) {
    if (other.compareTag("Player")) {
        dw::SceneManager& scenes = dw::engine().scenes();
        scenes.load(scenes.active().buildIndex());
    }
}
