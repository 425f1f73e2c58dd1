/*
 * Offers one play method per combat sound over a shared set of clips. Each method passes its clip
 * and a fixed volume to PlayClip, so a sound's loudness in the mix is set here, apart from the
 * amplitude baked into its samples.
 */
#pragma once

#include "Engine/Audio/AudioSource.h"
#include "Scripts/AR_Raid_Prototype/Raid.h"

namespace ZuviQuest::ARRaid::Combat
{
/// The fight's seven sounds, computed when it wakes and played as overlapping one-shots.
class ARRaidAudioSynthesizer final : public SelfCreating<ARRaidAudioSynthesizer>
{
public:
    struct ClipSet
    {
        // OnAwake fills these with designated initializers, which C++ requires in declaration
        // order.
        AudioClipPtr Blaster, Hit, Crit, SweetSpot, Dodge, Stagger, Victory;
    };

    // The reference is valid only as long as this component.
    const ClipSet& Clips() const { return _clips; }
    void PlayClip(const AudioClipPtr& clip, float volumeScale);

    void PlayBlasterShot() { PlayClip(_clips.Blaster, 0.6f); }
    void PlayHit() { PlayClip(_clips.Hit, 0.55f); }
    void PlayCrit() { PlayClip(_clips.Crit, 0.8f); }
    void PlaySweetSpot() { PlayClip(_clips.SweetSpot, 0.85f); }
    void PlayDodge() { PlayClip(_clips.Dodge, 0.7f); }
    void PlayStagger() { PlayClip(_clips.Stagger, 0.75f); }
    void PlayVictory() { PlayClip(_clips.Victory, 0.9f); }

private:
    void OnAwake() override;

    Ref<AudioSource> _audioSource;
    ClipSet _clips;
};
} // namespace ZuviQuest::ARRaid::Combat
