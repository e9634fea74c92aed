# The browser build (scripts/web.sh: emcmake with -DOSTREL_WEB=ON): the game's logic, its
# math and the common platform files with the web back end. No SDL, no emscripten ports.
set(OSTREL_WEB_DATA "" CACHE PATH "The game folder whose graphic/, sound/ and demos the page ships")
set(OSTREL_WEB_GRAPHIC "" CACHE PATH "The pictures the page ships, when not the game folder's graphic/ (scripts/web.sh: with its JPEGs' corrections)")
set(OSTREL_WEB_FONTS "" CACHE PATH "The folder with the page's cut-down fonts (ja.ttf, en.ttf)")
set(OSTREL_STB_HEADERS "/usr/include/stb" CACHE PATH "The stb headers (libstb-dev)")

# The player's files are written to the browser's store after each save.
target_compile_definitions(ostrel_platform_common PRIVATE OSTREL_WEB=1)

add_library(ostrel_platform_web STATIC
    src/platform/web/core.cpp src/platform/web/draw.cpp src/platform/web/text.cpp
    src/platform/web/stb.cpp src/platform/audio.cpp src/platform/soft_blit.cpp
    src/platform/text_format.cpp src/platform/draw_front.cpp)
target_compile_definitions(ostrel_platform_web PRIVATE OSTREL_WEB=1)
# The blitters' SSE2 kernels, which emscripten maps onto WebAssembly's vector instructions:
# the same pixels as the plain loops in a fraction of the time. The game's logic stays scalar.
target_compile_options(ostrel_platform_web PRIVATE -msimd128 -msse2)
target_link_libraries(ostrel_platform_web PUBLIC ostrel_platform_common)
# Debian's libstb-dev headers on their own: /usr/include as a whole would bring the host's C
# library into the WebAssembly build. The decoders are compiled here, with stb's own warnings off.
foreach(header stb_image.h stb_truetype.h stb_vorbis.h)
  configure_file("${OSTREL_STB_HEADERS}/${header}" "${CMAKE_BINARY_DIR}/stb/stb/${header}" COPYONLY)
endforeach()
target_include_directories(ostrel_platform_web SYSTEM PRIVATE "${CMAKE_BINARY_DIR}/stb")
set_source_files_properties(src/platform/web/stb.cpp PROPERTIES COMPILE_OPTIONS "-w")

set(OSTREL_WEB_PICTURES "${OSTREL_WEB_GRAPHIC}")
if(NOT OSTREL_WEB_PICTURES)
  set(OSTREL_WEB_PICTURES "${OSTREL_WEB_DATA}/graphic")
endif()
add_executable(ostrel src/shell/main.cpp web/probe.cpp $<TARGET_OBJECTS:ostrel_logic>)
target_link_libraries(ostrel PRIVATE ostrel_math ostrel_platform_web)
# index.js, index.wasm and index.data; the page itself is web/index.html.
set_target_properties(ostrel PROPERTIES OUTPUT_NAME "index" SUFFIX ".js")
target_link_options(ostrel PRIVATE
  # The game's loop stays a loop: a present suspends it until the browser's next frame.
  -sASYNCIFY
  "-sASYNCIFY_IMPORTS=['ostrel_wait_frame']"
  -sASYNCIFY_STACK_SIZE=131072
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=268435456
  -sTOTAL_STACK=4194304
  -sINVOKE_RUN=0
  -sEXIT_RUNTIME=0
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['callMain','FS','UTF8ToString']"
  "SHELL:--preload-file ${OSTREL_WEB_PICTURES}@/game/graphic"
  "SHELL:--preload-file ${OSTREL_WEB_DATA}/sound@/game/sound"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/game/data"
  "SHELL:--preload-file ${OSTREL_WEB_FONTS}@/game/font")
# The title's demos are recorded by the desktop build into its game folder's data/.
file(GLOB OSTREL_WEB_DEMOS "${OSTREL_WEB_DATA}/data/*.rpy")
foreach(demo ${OSTREL_WEB_DEMOS})
  get_filename_component(name "${demo}" NAME)
  target_link_options(ostrel PRIVATE "SHELL:--preload-file ${demo}@/game/data/${name}")
endforeach()
