/*
 * Creates scene objects and components with the settings that the scene builders share. The larger
 * helpers are put together from the smaller ones: a panel button takes its layout size, face image
 * and caption from them, and a caption is a label on a stretched child. A change to Stretch
 * therefore also moves the labels and button captions.
 */
#include "content/UiFactory.h"

#include "content/PanelPicture.h"
#include "content/SceneValues.h"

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
    // With the anchors on the parent's corners the size delta is added to the parent's size, so
    // the insets count negative: Left 10 and Right 30 in a parent 200 wide give -40, a width of
    // 160.
    rect.SetSizeDelta({-(inset.Left + inset.Right), -(inset.Top + inset.Bottom)});
    // Unequal insets move the middle by half their difference: Left 10 and Right 30 shift it by
    // -10, which puts the edges at 10 and 170. Y grows upwards, so a larger bottom inset moves the
    // rectangle up.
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

void UiFactory::AddEdgeBars(Engine::Scene& scene, Engine::SceneObject& frame, float width,
                            Engine::Color color) {
    struct Bar {
        const char* Name;
        Engine::Vector2 AnchorMin, AnchorMax, Pivot, Size;
    };
    // Each bar is anchored along one whole edge with its pivot on that edge, so it grows inwards
    // from there. The zero in its size adds nothing to the stretched length; the other number is
    // the thickness.
    const Bar bars[] = {{"Top", {0, 1}, {1, 1}, {0.5f, 1}, {0, width}},
                        {"Bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, width}},
                        {"Left", {0, 0}, {0, 1}, {0, 0.5f}, {width, 0}},
                        {"Right", {1, 0}, {1, 1}, {1, 0.5f}, {width, 0}}};
    for (const Bar& bar : bars) {
        Engine::SceneObject& object = scene.CreateObject(bar.Name, &frame);
        Engine::RectTransform& rect = object.Transform();
        rect.SetAnchors(bar.AnchorMin, bar.AnchorMax);
        rect.SetPivot(bar.Pivot);
        rect.SetSizeDelta(bar.Size);
        rect.SetAnchoredPosition({0.0f, 0.0f});
        AddImage(object, color, false);
    }
}

Engine::Label& UiFactory::AddLabel(Engine::Scene& scene, Engine::SceneObject& parent, std::string_view text,
                                   float fontSize, Engine::Color color, bool bold) {
    // The text gets a child object of its own, so that it can lie over a parent that already
    // carries an image, as in AddPanelButton.
    Engine::SceneObject& object = Stretched(scene, parent, "Label");
    Engine::Label& label = object.AddComponent<Engine::Label>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetBold(bold);
    label.SetTint(color);
    label.SetAlignment(Engine::TextAnchor::MiddleCenter);
    return label;
}

UiFactory::CaptionedButton UiFactory::AddPanelButton(Engine::Scene& scene, Engine::SceneObject& parent,
                                                     std::string_view name, std::string_view text,
                                                     Engine::Vector2 size, Engine::Color fill,
                                                     float fontSize) {
    Engine::SceneObject& object = scene.CreateObject(name, &parent);
    object.Transform().SetSizeDelta(size);
    AddLayoutElement(object, size.X, size.Y);
    // The colour comes from the panel picture's fill, so the tint stays white. The face is a
    // raycast target because the button needs something that the pointer can hit.
    Engine::Image& face = AddImage(object, Engine::Color::White(), true);
    PanelPicture& panel = object.AddComponent<PanelPicture>();
    panel.Target = &face;
    panel.Fill = fill;
    panel.Edge = SceneValues::BAR_BUTTON_EDGE;
    Engine::Button& button = object.AddComponent<Engine::Button>();
    // The button's state acts on the face, which is why the face has to exist before this step.
    button.SetTargetGraphic(Engine::Ref<Engine::Graphic>(&face));
    Engine::Label& label = AddLabel(scene, object, text, fontSize, SceneValues::BAR_LABEL_COLOR, true);
    return {button, label};
}

} // namespace Content
