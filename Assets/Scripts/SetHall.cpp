/*
 * Gives seven audio sources one of two sets of clips, as an object tagged "Player" enters or
 * leaves the trigger. Both handlers go through swap, which writes the whole set at once and keeps
 * no record of which set is in use. Nothing is set at the start, so until the first crossing the
 * sources keep the clips they came with.
 */
#include "SetHall.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

void SetHall::swap(bool hall) {
    // Rows run source, hall clip, normal clip. Both clips have the same type, so exchanging them
    // in a row still compiles and puts the echo outside the hall. A new sound needs a row here and
    // its three fields in reflect.
    const struct {
        const dw::ComponentRef<dw::AudioSource>& source;
        const dw::AudioClip* hall;
        const dw::AudioClip* normal;
    } sounds[] = {
        {footstep1, footstep1Hall, footstep1Normal},
        {footstep2, footstep2Hall, footstep2Normal},
        {footstep3, footstep3Hall, footstep3Normal},
        {jumpSnd, jumpSndHall, jumpSndNormal},
        {jumpSnd2, jumpSnd2Hall, jumpSnd2Normal},
        {landingSnd, landingSndHall, landingSndNormal},
        {call, callHall, callNormal},
    };
    for (const auto& s : sounds) {
        // An unset source is skipped and the rest still switch.
        if (dw::AudioSource* source = s.source.get()) {
            source->setClip(hall ? s.hall : s.normal);
        }
    }
}

// Only she switches them: a spider walking out must not take the echo from her steps.
void SetHall::OnTriggerEnter(dw::Object& other) {
    if (other.compareTag("Player")) {
        swap(true);
    }
}

void SetHall::OnTriggerExit(dw::Object& other) {
    if (other.compareTag("Player")) {
        swap(false);
    }
}

void SetHall::reflect(dw::TypeBuilder<SetHall>& t) {
    t.field("footstep1", &SetHall::footstep1)
        .field("footstep2", &SetHall::footstep2)
        .field("footstep3", &SetHall::footstep3)
        .field("jumpSnd", &SetHall::jumpSnd)
        .field("jumpSnd2", &SetHall::jumpSnd2)
        .field("landingSnd", &SetHall::landingSnd)
        .field("call", &SetHall::call)
        .field("footstep1Hall", &SetHall::footstep1Hall)
        .field("footstep2Hall", &SetHall::footstep2Hall)
        .field("footstep3Hall", &SetHall::footstep3Hall)
        .field("jumpSndHall", &SetHall::jumpSndHall)
        .field("jumpSnd2Hall", &SetHall::jumpSnd2Hall)
        .field("landingSndHall", &SetHall::landingSndHall)
        .field("callHall", &SetHall::callHall)
        .field("footstep1Normal", &SetHall::footstep1Normal)
        .field("footstep2Normal", &SetHall::footstep2Normal)
        .field("footstep3Normal", &SetHall::footstep3Normal)
        .field("jumpSndNormal", &SetHall::jumpSndNormal)
        .field("jumpSnd2Normal", &SetHall::jumpSnd2Normal)
        .field("landingSndNormal", &SetHall::landingSndNormal)
        .field("callNormal", &SetHall::callNormal);
}
