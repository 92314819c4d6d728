/*
 * Creates UI objects and components and sets them up in one call, handing back a reference so that
 * the caller can go on configuring them. AddLabel builds on Stretched, which builds on Stretch.
 */
#include "content/UiFactory.h"

#include "engine/ui/RectTransform.h"

namespace Content {

Engine::SceneObject& UiFactory::Stretched(Engine::Scene& scene, Engine::SceneObject& parent,
                                          std::string_view name, const Engine::Padding& inset) {
    Engine::SceneObject& object = scene.CreateObject(name, &parent);
    Stretch(object.Transform(), inset);
    return object;
}

void UiFactory::Stretch(Engine::RectTransform& rect, const Engine::Padding& inset) {
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 0.5f});
    // With the anchors on the parent's corners the size is relative to the parent's, so insets
    // count as negative: left 10 and right 30 make the rectangle 40 narrower.
    rect.SetSizeDelta({-(inset.Left + inset.Right), -(inset.Top + inset.Bottom)});
    // Uneven insets shift the centre by half their difference: left 10 and right 30 move it by
    // -10. Y grows upwards, so here the bottom inset is the positive one.
    rect.SetAnchoredPosition({(inset.Left - inset.Right) * 0.5f, (inset.Bottom - inset.Top) * 0.5f});
}

Engine::Image& UiFactory::AddImage(Engine::SceneObject& object, Engine::Color tint, bool raycastTarget) {
    Engine::Image& image = object.AddComponent<Engine::Image>();
    image.SetTint(tint);
    image.SetRaycastTarget(raycastTarget);
    return image;
}

Engine::LayoutElement& UiFactory::AddLayoutElement(Engine::SceneObject& object, float preferredWidth,
                                                   float preferredHeight) {
    Engine::LayoutElement& element = object.AddComponent<Engine::LayoutElement>();
    element.SetPreferredWidth(preferredWidth);
    element.SetPreferredHeight(preferredHeight);
    return element;
}

Engine::LayoutElement& UiFactory::IgnoreLayout(Engine::SceneObject& object) {
    Engine::LayoutElement& element = object.AddComponent<Engine::LayoutElement>();
    element.SetIgnoreLayout(true);
    return element;
}

Engine::Label& UiFactory::AddLabel(Engine::Scene& scene, Engine::SceneObject& parent, std::string_view text,
                                   float fontSize, Engine::Color color, bool bold) {
    // The text gets a child object of its own, which leaves the parent free to carry a picture.
    Engine::SceneObject& object = Stretched(scene, parent, "Label");
    Engine::Label& label = object.AddComponent<Engine::Label>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetBold(bold);
    label.SetTint(color);
    label.SetAlignment(Engine::TextAnchor::MiddleCenter);
    return label;
}

} // namespace Content
