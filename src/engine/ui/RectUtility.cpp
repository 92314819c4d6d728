/*
 * Maps screen points into a rectangle through its inverse world map, taking screen points as world
 * points.
 */
#include "engine/ui/RectUtility.h"

#include "engine/ui/RectTransform.h"

namespace Engine {

bool RectUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                     Vector2& local) {
    return rect.InverseTransformPoint(screen, local);
}

bool RectUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen) {
    Vector2 local;
    // The order matters: `local` is filled only when the inverse exists.
    return rect.InverseTransformPoint(screen, local) && rect.LocalRect().Contains(local);
}

} // namespace Engine
