/*
 * Paints the latest games as a strip of marks or as a win rate chart, reading the record from the
 * game manager at each paint. Both kinds divide the width into RECENT_GAMES equal slots, so mark i
 * and chart point i share the same horizontal centre. Gaps, line widths and corner radii follow
 * the scale but have a floor in pixels, so that they do not vanish on a small canvas.
 */
#include "content/StatisticsPicture.h"

#include <algorithm>

#include "content/skin/Painter.h"
#include "content/skin/Path.h"
#include "controller/Statistics.h"
#include "manager/GameManager.h"

namespace Content {
namespace {

constexpr Engine::Color WON{0.96f, 0.78f, 0.30f, 1.0f};
constexpr Engine::Color LOST{0.78f, 0.32f, 0.28f, 1.0f};
constexpr Engine::Color SLOT{0.74f, 0.86f, 0.74f, 0.28f};
constexpr Engine::Color GUIDE{0.74f, 0.86f, 0.74f, 0.40f};
constexpr Engine::Color AREA{0.96f, 0.78f, 0.30f, 0.22f};
constexpr Engine::Color FRAME{0.0f, 0.0f, 0.0f, 0.22f};

} // namespace

void StatisticsPicture::PaintPicture(Engine::Picture& canvas, float scale) {
    const Quorvel::Manager::GameManager* manager = Quorvel::Manager::GameManager::Instance();
    const Quorvel::Controller::Statistics* statistics = manager != nullptr ? manager->Statistics() : nullptr;
    // Without a manager or its statistics the games count as none: the strip draws only empty
    // slots, and the chart stops after its guide line.
    const std::vector<bool> none;
    const std::vector<bool>& games = statistics != nullptr ? statistics->RecentGames() : none;
    Painter painter(canvas);
    const auto width = static_cast<float>(canvas.Width());
    const auto height = static_cast<float>(canvas.Height());
    const float slots = static_cast<float>(Quorvel::Controller::Statistics::RECENT_GAMES);

    if (Shows == Kind::Strip) {
        // One mark per game, the newest at the right end of the games played.
        const float pitch = width / slots;
        const float gap = std::max(1.0f, 6.0f * scale);
        const float radius = std::max(1.0f, 8.0f * scale);
        for (std::size_t i = 0; i < Quorvel::Controller::Statistics::RECENT_GAMES; ++i) {
            PixelRect mark{static_cast<float>(i) * pitch + gap * 0.5f, 0.0f, pitch - gap, height};
            if (i < games.size()) {
                painter.FillRoundedRect(mark, radius, games[i] ? WON : LOST);
                if (!games[i]) {
                    // A lost game also gets a dark inner mark, so that it differs from a won one
                    // by more than its colour.
                    painter.FillRoundedRect(mark.Inset(mark.Width * 0.3f), radius * 0.5f, FRAME);
                }
            } else {
                painter.StrokeRoundedRect(mark.Inset(1.0f), radius, std::max(1.0f, 2.0f * scale), SLOT);
            }
        }
        return;
    }

    // The chart: the win rate after each of the latest games, over the same slots as the strip.
    const float pad = std::max(2.0f, 6.0f * scale);
    PixelRect area{0.0f, pad, width, height - 2.0f * pad};
    painter.FillRoundedRect({0.0f, 0.0f, width, height}, std::max(1.0f, 12.0f * scale), FRAME);
    const float line = std::max(1.0f, 3.0f * scale);
    painter.Fill(Path().AddStroke({{0.0f, area.Y + area.Height * 0.5f}, {width, area.Y + area.Height * 0.5f}},
                                  std::max(1.0f, 1.5f * scale)),
                 GUIDE);
    if (statistics == nullptr || games.empty()) {
        return;
    }
    const std::vector<double> rates = statistics->RecentWinRates();
    const float pitch = width / slots;
    std::vector<Point> points;
    points.reserve(rates.size());
    for (std::size_t i = 0; i < rates.size(); ++i) {
        // A rate of 1 lands on the area's top and 0 on its bottom: with area.Y 6 and a height of
        // 100, a rate of 0.75 gives 6 + 100 * 0.25 = 31.
        points.push_back({(static_cast<float>(i) + 0.5f) * pitch,
                          area.Y + area.Height * (1.0f - static_cast<float>(rates[i]))});
    }
    // A single point spans neither a line nor a surface, so after one game only its dot is drawn.
    if (points.size() > 1) {
        std::vector<Point> under = points;
        under.push_back({points.back().X, area.Bottom()});
        under.push_back({points.front().X, area.Bottom()});
        painter.Fill(Path().AddPolygon(under), AREA);
        painter.Fill(Path().AddStroke(points, 2.0f * line), WON);
    }
    for (const Point& point : points) {
        painter.FillCircle(point, 2.0f * line, WON);
    }
}

} // namespace Content
