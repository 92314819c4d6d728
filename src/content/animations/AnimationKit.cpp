/*
 * Builds the animation curves, the clip tracks that write a sampled value onto a scene target, and
 * the animators that play the finished clips. A caller makes objects with Place or Point, adds
 * tracks to a clip through the setters, then passes the clip to PlayOnStart or PlayOnTrigger. Each
 * track's callback holds a Ref to its target and tests it on every call, so a clip may outlive
 * what it drives. Single-axis setters read the other axes back from the target, which lets several
 * tracks share one transform.
 */
#include "content/animations/AnimationKit.h"

#include <cmath>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace Content {

using Engine::AnimationCurve;

Engine::Transform3D& AnimationKit::Place(Engine::SceneObject& parent, std::string_view name) {
    return parent.GetScene().CreateObject(name, &parent).AddComponent<Engine::Transform3D>();
}

Engine::RectTransform& AnimationKit::Point(Engine::SceneObject& parent, std::string_view name) {
    Engine::SceneObject& object = parent.GetScene().CreateObject(name, &parent);
    Engine::RectTransform& rect = object.Transform();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    // With both anchors on the same point, the size delta is the whole size, so the rectangle is 0
    // by 0 and acts as a pivot for what is placed under it.
    rect.SetSizeDelta({0.0f, 0.0f});
    return rect;
}

Engine::RectTransform& AnimationKit::Point(Engine::SceneObject& parent, std::string_view name,
                                           Engine::Vector2 at) {
    Engine::RectTransform& rect = Point(parent, name);
    rect.SetAnchoredPosition(at);
    return rect;
}

// Zero slope at the start and twice the average slope at the end make a cubic Hermite segment an
// exact parabola, v0 + (v1 - v0) * u * u. From 1.1 to -0.1 over 2 seconds the end slope is -1.2,
// and the halfway value is 0.8. Equal times would divide by zero, so they get slope 0.
AnimationCurve AnimationKit::EaseIn(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? 2.0f * (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, slope, slope}});
}

// Mirror image of EaseIn: the double slope sits on the first key and the last key is flat.
AnimationCurve AnimationKit::EaseOut(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? 2.0f * (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationKit::Smooth(std::initializer_list<std::pair<float, float>> list) {
    // The explicit vector selects the other overload; passing the list itself would call this one
    // again without end.
    return Smooth(std::vector<std::pair<float, float>>(list));
}

AnimationCurve AnimationKit::Wave(float period, float amplitude, float phase) {
    constexpr int STEPS = 12;
    constexpr float TURN = 6.2831853f;
    std::vector<AnimationCurve::Key> keys;
    // The loop includes STEPS, giving 13 keys. The last lies a full turn after the first, with the
    // same value and slope, so a looping clip joins without a jump.
    for (int i = 0; i <= STEPS; ++i) {
        const float t = period * static_cast<float>(i) / STEPS;
        const float angle = TURN * (static_cast<float>(i) / STEPS + phase);
        // This is the derivative of the sine with respect to time, so the curve follows the wave
        // between keys too. A period of zero or less gets flat keys instead of a division by zero.
        const float slope = period > 0.0f ? amplitude * TURN / period * std::cos(angle) : 0.0f;
        keys.push_back({t, amplitude * std::sin(angle), slope, slope});
    }
    return AnimationCurve(std::move(keys));
}

// Each inner key takes the slope of the line between its two neighbours, while the end keys stay
// flat. For (0, 0), (1, 4), (4, 8) the middle tangent is 8 / 4 = 2. Two points therefore give a
// plain ease in and out. Points must come in time order, since they are not sorted here.
AnimationCurve AnimationKit::Smooth(const std::vector<std::pair<float, float>>& points) {
    std::vector<AnimationCurve::Key> keys;
    for (std::size_t i = 0; i < points.size(); ++i) {
        float tangent = 0.0f;
        if (i > 0 && i + 1 < points.size()) {
            const auto& a = points[i - 1];
            const auto& b = points[i + 1];
            tangent = b.first != a.first ? (b.second - a.second) / (b.first - a.first) : 0.0f;
        }
        keys.push_back({points[i].first, points[i].second, tangent, tangent});
    }
    return AnimationCurve(std::move(keys));
}

void AnimationKit::AnchoredX(Clip& clip, Engine::RectTransform& rect, Curve curve) {
    clip.AddTrack(std::move(curve), [r = Engine::Ref<Engine::RectTransform>(&rect)](float v) {
        if (r) {
            r->SetAnchoredPosition({v, r->AnchoredPosition().Y});
        }
    });
}

void AnimationKit::AnchoredY(Clip& clip, Engine::RectTransform& rect, Curve curve) {
    clip.AddTrack(std::move(curve), [r = Engine::Ref<Engine::RectTransform>(&rect)](float v) {
        if (r) {
            r->SetAnchoredPosition({r->AnchoredPosition().X, v});
        }
    });
}

void AnimationKit::AnchorY(Clip& clip, Engine::RectTransform& rect, Curve curve) {
    clip.AddTrack(std::move(curve), [r = Engine::Ref<Engine::RectTransform>(&rect)](float v) {
        if (r) {
            // Both anchors get the same height, so a vertical stretch would collapse; each keeps
            // its own X.
            r->SetAnchors({r->AnchorMin().X, v}, {r->AnchorMax().X, v});
        }
    });
}

void AnimationKit::Rotation(Clip& clip, Engine::RectTransform& rect, Curve curve) {
    clip.AddTrack(std::move(curve), [r = Engine::Ref<Engine::RectTransform>(&rect)](float v) {
        if (r) {
            r->SetLocalRotation(v);
        }
    });
}

// Writes both axes, so it replaces what a ScaleX track has set on the same rectangle.
void AnimationKit::Scale(Clip& clip, Engine::RectTransform& rect, Curve curve) {
    clip.AddTrack(std::move(curve), [r = Engine::Ref<Engine::RectTransform>(&rect)](float v) {
        if (r) {
            r->SetLocalScale({v, v});
        }
    });
}

void AnimationKit::ScaleX(Clip& clip, Engine::RectTransform& rect, Curve curve) {
    clip.AddTrack(std::move(curve), [r = Engine::Ref<Engine::RectTransform>(&rect)](float v) {
        if (r) {
            r->SetLocalScale({v, r->LocalScale().Y});
        }
    });
}

void AnimationKit::Alpha(Clip& clip, Engine::Graphic& graphic, Curve curve) {
    clip.AddTrack(std::move(curve), [g = Engine::Ref<Engine::Graphic>(&graphic)](float v) {
        if (g) {
            Engine::Color tint = g->Tint();
            // Clamped because a smoothed curve can overshoot its keys; the colour channels are
            // written back as read.
            tint.A = v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v;
            g->SetTint(tint);
        }
    });
}

void AnimationKit::Shown(Clip& clip, Engine::SceneObject& object, Curve curve) {
    clip.AddTrack(std::move(curve), [o = Engine::Ref<Engine::SceneObject>(&object)](float v) {
        if (o) {
            // The comparison is strict, so a value of exactly one half hides the object.
            o->SetActive(v > 0.5f);
        }
    });
}

void AnimationKit::Catches(Clip& clip, Engine::Graphic& graphic, Curve curve) {
    clip.AddTrack(std::move(curve), [g = Engine::Ref<Engine::Graphic>(&graphic)](float v) {
        if (g) {
            g->SetRaycastTarget(v > 0.5f);
        }
    });
}

namespace {

// Works on a copy and returns it. Any axis other than 0 or 1 writes Z, with no range check.
Engine::Vector3 WithAxis(Engine::Vector3 v, int axis, float value) {
    (axis == 0 ? v.X : axis == 1 ? v.Y : v.Z) = value;
    return v;
}

} // namespace

void AnimationKit::Position3D(Clip& clip, Engine::Transform3D& place, int axis, Curve curve) {
    clip.AddTrack(std::move(curve), [p = Engine::Ref<Engine::Transform3D>(&place), axis](float v) {
        if (p) {
            p->SetLocalPosition(WithAxis(p->LocalPosition(), axis, v));
        }
    });
}

void AnimationKit::Euler3D(Clip& clip, Engine::Transform3D& place, int axis, Curve curve) {
    clip.AddTrack(std::move(curve), [p = Engine::Ref<Engine::Transform3D>(&place), axis](float v) {
        if (p) {
            p->SetLocalEulerAngles(WithAxis(p->LocalEulerAngles(), axis, v));
        }
    });
}

void AnimationKit::Scale3D(Clip& clip, Engine::Transform3D& place, Curve curve) {
    clip.AddTrack(std::move(curve), [p = Engine::Ref<Engine::Transform3D>(&place)](float v) {
        if (p) {
            p->SetLocalScale({v, v, v});
        }
    });
}

Engine::Animator& AnimationKit::PlayOnStart(Engine::SceneObject& object, ClipPtr clip) {
    auto controller = std::make_shared<Engine::AnimatorController>();
    // The transition refers to its target by name before that state is added, so the two strings
    // must match.
    controller->AddState("Play", std::move(clip)).AddTransition("Done").AfterExitTime();
    // A state without a clip has no tracks to write, which leaves the targets in the pose Play
    // ended on.
    controller->AddState("Done");
    auto& animator = object.AddComponent<Engine::Animator>();
    animator.SetController(std::move(controller));
    return animator;
}

// The clip must not be null, as its tracks are read here. That reading has to come before the clip
// is moved into the Play state.
Engine::Animator& AnimationKit::PlayOnTrigger(Engine::SceneObject& object, ClipPtr clip,
                                              const std::string& trigger) {
    // The waiting state samples the clip at 0 and stays there.
    auto waiting = std::make_shared<Engine::AnimationClip>();
    waiting->Length = 1.0f;
    for (const Engine::AnimationClip::Track& track : clip->Tracks) {
        // Samples at the first key's own time, so a track whose keys begin late waits at its
        // starting value. A curve with no keys waits at 0.
        const float first =
            track.Curve.Keys().empty() ? 0.0f : track.Curve.Evaluate(track.Curve.Keys().front().Time);
        // A single flat key holds the value constant, and the copied Apply drives the same target
        // as the real track.
        waiting->Tracks.push_back({AnimationCurve({{0.0f, first, 0.0f, 0.0f}}), track.Apply});
    }
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddState("Wait", std::move(waiting)).AddTransition("Play").OnTrigger(trigger);
    controller->AddState("Play", std::move(clip)).AddTransition("Done").AfterExitTime();
    controller->AddState("Done");
    auto& animator = object.AddComponent<Engine::Animator>();
    animator.SetController(std::move(controller));
    return animator;
}

} // namespace Content
