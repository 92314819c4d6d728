#pragma once

#include <string_view>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace Content {

// Small steps the scene builders repeat: rectangles, pictures, labels, layout settings.
class UiFactory {
public:
    // A child rectangle stretched over its parent, inset by the padding.
    static Engine::SceneObject& Stretched(Engine::Scene& scene, Engine::SceneObject& parent,
                                          std::string_view name, const Engine::Padding& inset = {});
    static void Stretch(Engine::RectTransform& rect, const Engine::Padding& inset = {});

    static Engine::Image& AddImage(Engine::SceneObject& object, Engine::Color tint, bool raycastTarget);
    static Engine::LayoutElement& AddLayoutElement(Engine::SceneObject& object, float preferredWidth,
                                                   float preferredHeight);
    // A layout element the parent's group leaves alone.
    static Engine::LayoutElement& IgnoreLayout(Engine::SceneObject& object);
    // Four bars of `width` along the inside of `frame`'s edges. Bars rather than a picture: they
    // stay sharp at any size the frame grows to.
    static void AddEdgeBars(Engine::Scene& scene, Engine::SceneObject& frame, float width,
                            Engine::Color color);

    // Controls the size of its children on both axes; expands them across (and along, if asked).
    template <class Group>
    static Group& AddGroup(Engine::SceneObject& object, float spacing, bool expandWidth, bool expandHeight,
                           Engine::TextAnchor alignment = Engine::TextAnchor::UpperLeft) {
        Group& group = object.AddComponent<Group>();
        group.SetSpacing(spacing);
        group.SetChildControlWidth(true);
        group.SetChildControlHeight(true);
        group.SetChildForceExpandWidth(expandWidth);
        group.SetChildForceExpandHeight(expandHeight);
        group.SetChildAlignment(alignment);
        return group;
    }

    static Engine::Label& AddLabel(Engine::Scene& scene, Engine::SceneObject& parent, std::string_view text,
                                   float fontSize, Engine::Color color, bool bold);

    struct CaptionedButton {
        Engine::Button& Button;
        Engine::Label& Label;
    };
    // A button of `size` for its parent's layout group, its face a rounded panel of `fill` with the
    // bar's edge, and a bold caption in the bar's colour over it. Sized up front as the group will
    // lay it out, so that its face is painted right the first time.
    static CaptionedButton AddPanelButton(Engine::Scene& scene, Engine::SceneObject& parent,
                                          std::string_view name, std::string_view text, Engine::Vector2 size,
                                          Engine::Color fill, float fontSize);
};

} // namespace Content
