#pragma once

namespace Engine {

// Whether work may run on threads of its own: the start-up's parallel painting, the scene built
// while the window opens. The browser build is single-threaded (threads there need shared memory,
// which a page only has when cross-origin isolated), so all of that runs inline in it. This is
// the one place that says so.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool WORK_ON_THREADS = false;
#else
inline constexpr bool WORK_ON_THREADS = true;
#endif

} // namespace Engine
