#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/stage/Transform3D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Content {

// What the win animations and the celebration's beats are made of: curves, property tracks that
// drive a rectangle, a graphic or a place on the 3D stage (each holds a handle, so a track whose
// target has gone does nothing), and the small state machines that play the clips.
class AnimationKit {
public:
    using Clip = Engine::AnimationClip;
    using ClipPtr = std::shared_ptr<Engine::AnimationClip>;
    using Curve = Engine::AnimationCurve;

    // --- curves between two keys
    static Curve Linear(float t0, float v0, float t1, float v1) { return Curve::Linear(t0, v0, t1, v1); }
    static Curve Ease(float t0, float v0, float t1, float v1) { return Curve::EaseInOut(t0, v0, t1, v1); }
    // Starts at rest and speeds up (a fall).
    static Curve EaseIn(float t0, float v0, float t1, float v1);
    // Starts fast and comes to rest.
    static Curve EaseOut(float t0, float v0, float t1, float v1);
    // Through the keys (time, value) smoothly, resting at the first and the last.
    static Curve Smooth(std::initializer_list<std::pair<float, float>> keys);
    static Curve Smooth(const std::vector<std::pair<float, float>>& keys);
    // One turn of a sine of `amplitude` over `period` seconds, starting `phase` turns in (for a
    // looping clip of that length).
    static Curve Wave(float period, float amplitude, float phase);

    // --- tracks
    static void AnchoredX(Clip& clip, Engine::RectTransform& rect, Curve curve);
    static void AnchoredY(Clip& clip, Engine::RectTransform& rect, Curve curve);
    // Both vertical anchors (a fraction of the parent's height), for moves across any screen height.
    static void AnchorY(Clip& clip, Engine::RectTransform& rect, Curve curve);
    static void Rotation(Clip& clip, Engine::RectTransform& rect, Curve curve);
    static void Scale(Clip& clip, Engine::RectTransform& rect, Curve curve);
    static void ScaleX(Clip& clip, Engine::RectTransform& rect, Curve curve);
    static void Alpha(Clip& clip, Engine::Graphic& graphic, Curve curve);
    // Shown while the curve is above one half.
    static void Shown(Clip& clip, Engine::SceneObject& object, Curve curve);
    // A pointer target while the curve is above one half.
    static void Catches(Clip& clip, Engine::Graphic& graphic, Curve curve);
    // One axis (0 x, 1 y, 2 z) of a place on the stage.
    static void Position3D(Clip& clip, Engine::Transform3D& place, int axis, Curve curve);
    static void Euler3D(Clip& clip, Engine::Transform3D& place, int axis, Curve curve);
    static void Scale3D(Clip& clip, Engine::Transform3D& place, Curve curve);

    // --- objects
    // A new child of `parent` with a place on the 3D stage.
    static Engine::Transform3D& Place(Engine::SceneObject& parent, std::string_view name);
    // A new child of `parent`: a rectangle of no size, anchored and pivoted at its middle, at `at`
    // from the parent's centre.
    static Engine::RectTransform& Point(Engine::SceneObject& parent, std::string_view name);
    static Engine::RectTransform& Point(Engine::SceneObject& parent, std::string_view name,
                                        Engine::Vector2 at);

    // --- state machines
    // Plays the clip from the object's first frame, then holds its last pose.
    static Engine::Animator& PlayOnStart(Engine::SceneObject& object, ClipPtr clip);
    // Holds the first pose of `clip` until the trigger comes, then plays it and holds its last pose.
    static Engine::Animator& PlayOnTrigger(Engine::SceneObject& object, ClipPtr clip,
                                           const std::string& trigger = "Start");
};

} // namespace Content
