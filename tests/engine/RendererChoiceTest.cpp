/*
 * Checks the choice between accelerated and software drawing: without an override, or with an
 * empty one, it follows the device flag, and a named driver overrules the flag.
 */
#include <gtest/gtest.h>

#include "engine/render/RendererChoice.h"

using Engine::RendererChoice;

TEST(RendererChoice, SoftwareWithoutAGraphicsDeviceUnlessTheDriverIsForced) {
    struct Case {
        const char* Override;
        bool Device;
        RendererChoice::Kind Expected;
    };
    // Both named drivers are paired with the flag that alone would give the opposite answer.
    const Case cases[] = {
        {nullptr, true, RendererChoice::Kind::Accelerated},
        {nullptr, false, RendererChoice::Kind::Software},
        {"", false, RendererChoice::Kind::Software},
        {"opengl", false, RendererChoice::Kind::Accelerated},
        {"software", true, RendererChoice::Kind::Software},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RendererChoice::Choose(c.Override, c.Device), c.Expected)
            << (c.Override != nullptr ? c.Override : "(unset)") << ", device " << c.Device;
    }
}
