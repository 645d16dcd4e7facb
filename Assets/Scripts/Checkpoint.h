#pragma once

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

#include <cstdint>

class ManageData;
class PlayerLife;
class SpiritChecki;

/// A checkpoint: the heroine touching it (or the level starting, for the first of a level)
/// heals her, numbers it as the active one, saves and makes it the restart point.
class Checkpoint : public dw::Component {
public:
    dw::ComponentRef<ManageData> manageData;
    dw::ComponentRef<dw::Animator> anim;
    dw::ComponentRef<dw::AudioSource> checkpointSound;
    /// Activates itself when the level starts.
    bool firstCheckpointOfLevel = false;

    static constexpr int IsActive = dw::Animator::stringToHash("IsActive");

    void Start() override;
    void Update() override;
    void OnTriggerEnter(dw::Object& other) override;

    /// The number this checkpoint got when last activated; -1 before.
    std::int32_t selfInt() const { return _selfInt; }

    static void reflect(dw::TypeBuilder<Checkpoint>& t);

private:
    void checkData() const;
    void Activate();
    void MarkRestartPoint();

    std::int32_t _selfInt = -1;
    dw::ComponentRef<SpiritChecki> _spiritChecki;
    dw::ComponentRef<PlayerLife> _playerLife;
};
