# The browser build: the same layers as the desktop, with the platform services and engine
# backends of the web/ folders in place of the desktop's own. Configured by scripts/build-web with
# emcmake and TAVORINE_WEB_DEPS, the folder that scripts/web-deps built SDL2, FreeType and
# SDL2_ttf into.
set(TAVORINE_WEB_DEPS "" CACHE PATH "Prefix of the web build's C libraries (scripts/web-deps)")
if(NOT EXISTS "${TAVORINE_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "TAVORINE_WEB_DEPS must name the folder scripts/web-deps printed")
endif()

# Exceptions are caught as on the desktop (a parse that throws is a warning, not an abort).
set(WEB_FLAGS -fwasm-exceptions)
add_compile_options(${WEB_FLAGS})
add_link_options(${WEB_FLAGS})

add_library(tavorine_web_sdl INTERFACE)
# The compiler's library predates some C++20 headers; web/compat supplies them.
target_include_directories(tavorine_web_sdl SYSTEM INTERFACE ${CMAKE_SOURCE_DIR}/web/compat
                           ${TAVORINE_WEB_DEPS}/include/SDL2 ${TAVORINE_WEB_DEPS}/include)
target_link_libraries(tavorine_web_sdl INTERFACE ${TAVORINE_WEB_DEPS}/lib/libSDL2_ttf.a
                      ${TAVORINE_WEB_DEPS}/lib/libfreetype.a ${TAVORINE_WEB_DEPS}/lib/libSDL2.a)

# Desktop services with no place in a browser: the SQLite store, the session bus, the desktop's
# notifications and helper processes, the sound library loaded at run time, spdlog's file log,
# PNG files; their web counterparts live in the web/ folders.
set(WEB_DESKTOP_ONLY
    src/platform/SqlitePreferenceStore.cpp src/platform/DesktopNotifications.cpp
    src/platform/SessionBus.cpp src/platform/DetachedProcess.cpp src/platform/MixerAudioOutput.cpp
    src/platform/MixerLibrary.cpp src/platform/OpenAudioOutput.cpp src/platform/SpdlogSink.cpp
    src/platform/DefaultServices.cpp src/platform/AsideFile.cpp src/engine/render/PictureFile.cpp
    src/app/main.cpp src/app/GameApp.cpp)
function(tavorine_web_library name)
  cmake_parse_arguments(L "" "" "DIRS;PUBLIC" ${ARGN})
  tavorine_sources(srcs ${L_DIRS})
  foreach(file IN LISTS WEB_DESKTOP_ONLY)
    list(REMOVE_ITEM srcs ${CMAKE_SOURCE_DIR}/${file})
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC src)
  target_link_libraries(${name} PUBLIC ${L_PUBLIC} PRIVATE tavorine_warnings)
endfunction()

tavorine_web_library(tavorine_platform DIRS src/platform PUBLIC tavorine_web_sdl)
tavorine_web_library(tavorine_rules DIRS src/model src/controller PUBLIC tavorine_platform)
tavorine_web_library(tavorine_engine DIRS src/engine PUBLIC tavorine_platform)
tavorine_web_library(tavorine_game
  DIRS src/pool src/data src/manager src/view src/animation src/ui src/sound src/debug src/content
  PUBLIC tavorine_rules tavorine_engine)

tavorine_sources(APP_SOURCES src/app)
foreach(file IN LISTS WEB_DESKTOP_ONLY)
  list(REMOVE_ITEM APP_SOURCES ${CMAKE_SOURCE_DIR}/${file})
endforeach()
add_executable(tavorine ${APP_SOURCES})
target_link_libraries(tavorine PRIVATE tavorine_game tavorine_warnings)
target_compile_definitions(tavorine PRIVATE TAVORINE_VERSION="${PROJECT_VERSION}")
# .js and .wasm only: the page is web/index.html. The fonts the text rasterizer opens are packed
# at the paths it opens them by.
target_link_options(tavorine PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sEXIT_RUNTIME=0 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free" "-sEXPORTED_RUNTIME_METHODS=ccall"
  "SHELL:--embed-file /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
  "SHELL:--embed-file /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
