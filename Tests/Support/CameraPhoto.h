#pragma once

#include "Engine/Render/Color32.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Testing
{
/// How a phone's camera sees a printed QR code: where it lies, how it is turned and tilted, and what the lens, the
/// light and the sensor do to it.
struct CameraShot
{
    int Width = 960;
    int Height = 540;
    /// How many pixels a module covers where the code's centre is.
    float ModulePixels = 6;
    /// The code's centre, as a share of the frame's width and height.
    float CentreX = 0.5f;
    float CentreY = 0.5f;
    /// In the frame's plane.
    float TurnDegrees = 0;
    /// The paper leans back by this much, so that its far side looks smaller.
    float TiltDegrees = 0;
    /// The lens's softness, as a Gaussian's sigma in pixels.
    float Blur = 0;
    /// Ink and paper, 0..1, before the light falls on them. Ink brighter than paper is a code shown light on dark.
    float Ink = 0.1f;
    float Paper = 0.9f;
    /// 1 in good light; less in a dim room, where the sensor's noise also grows.
    float Exposure = 1;
    /// A reflection of a lamp, 0..1, somewhere on the code.
    float Glare = 0;
    /// The sensor's noise, as a share of full brightness.
    float Noise = 0;
    /// A busy scene around the paper in place of a plain table.
    bool Clutter = false;
    std::uint32_t Seed = 1;
};

/// The frame that the camera delivers: `Width` × `Height` colours, bottom row first as in a texture. Deterministic
/// for the same text and shot.
std::vector<Engine::Color32> TakePhoto(std::string_view text, const CameraShot& shot);

/// A fixed mix of shots from easy to hard, as players take them: small codes across the room, tilted and blurred
/// ones, dim rooms, lamps that shine on the paper, and clutter around it.
std::vector<CameraShot> EverydayShots(int count, std::uint32_t seed);

/// Payloads of the kinds that players show each other, one per `index`.
std::string EverydayPayload(int index);
} // namespace Testing
