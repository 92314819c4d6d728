#pragma once

namespace Content {

// When a picture painted for a size in window pixels should be painted again: once a new size
// has held for a moment, so that a window being resized is not repainted on every frame.
class RepaintSettle {
public:
    explicit RepaintSettle(double settleSeconds) : settleSeconds(settleSeconds) {}

    // True when (width, height) differs from the painted size and has held for the settle time by
    // `now`. A size that equals the painted one forgets any size that was pending.
    bool Due(int width, int height, double now) {
        if (width == paintedWidth && height == paintedHeight) {
            pendingWidth = pendingHeight = 0;
            return false;
        }
        if (width != pendingWidth || height != pendingHeight) {
            pendingWidth = width;
            pendingHeight = height;
            pendingSince = now;
            return false;
        }
        return now - pendingSince >= settleSeconds;
    }

    void Painted(int width, int height) {
        paintedWidth = width;
        paintedHeight = height;
        pendingWidth = pendingHeight = 0;
        ++paintCount;
    }

    // The clock time at which a pending size will have held long enough; negative when none is
    // pending. An Update that waits for it asks the scene for a frame then.
    double DueAt() const {
        return pendingWidth != 0 || pendingHeight != 0 ? pendingSince + settleSeconds : -1.0;
    }

    int PaintedWidth() const { return paintedWidth; }
    int PaintedHeight() const { return paintedHeight; }
    int PaintCount() const { return paintCount; }

private:
    double settleSeconds;
    int paintedWidth = 0;
    int paintedHeight = 0;
    int pendingWidth = 0;
    int pendingHeight = 0;
    double pendingSince = 0.0;
    int paintCount = 0;
};

} // namespace Content
