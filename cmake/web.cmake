# The browser build (emcmake): the game's code and the web back end, no SDL, no ports.
# scripts/web.sh drives it and puts the page together in build-web/site.
set(OSTREL_WEB_DATA "" CACHE PATH "The game folder whose graphic/, sound/ and data/ the page ships")
set(OSTREL_WEB_FONTS "" CACHE PATH "The folder with the page's cut-down fonts (ja.ttf, en.ttf)")

add_compile_options(-O2)
add_compile_definitions(OSTREL_WEB=1)
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/web/libcxx_compat.h")

set(OSTREL_WEB_PLATFORM_SOURCES
    src/platform/web/core.cpp src/platform/web/draw.cpp src/platform/web/text.cpp
    src/platform/web/stb.cpp src/platform/audio.cpp src/platform/files.cpp src/platform/sjis.cpp
    src/platform/soft_blit.cpp)
add_library(ostrel_platform STATIC ${OSTREL_WEB_PLATFORM_SOURCES})
target_include_directories(ostrel_platform PUBLIC src)
# Debian's libstb-dev headers, on their own: /usr/include as a whole would bring the host's
# C library into the WebAssembly build. The decoders are compiled here.
set(OSTREL_STB_HEADERS "/usr/include/stb" CACHE PATH "The stb headers (libstb-dev)")
foreach(header stb_image.h stb_truetype.h stb_vorbis.h)
  configure_file("${OSTREL_STB_HEADERS}/${header}" "${CMAKE_BINARY_DIR}/stb/stb/${header}" COPYONLY)
endforeach()
target_include_directories(ostrel_platform SYSTEM PRIVATE "${CMAKE_BINARY_DIR}/stb")
set_source_files_properties(src/platform/web/stb.cpp PROPERTIES COMPILE_OPTIONS "-w")

file(GLOB_RECURSE OSTREL_GAME_SOURCES CONFIGURE_DEPENDS
     src/shell/*.cpp src/menus/*.cpp src/persistence/*.cpp src/assets/*.cpp src/session/*.cpp
     src/enemies/*.cpp src/player/*.cpp src/bosses/*.cpp src/scoring/*.cpp)
add_executable(ostrel ${OSTREL_GAME_SOURCES})
set_source_files_properties(src/shell/command_line.cpp PROPERTIES COMPILE_DEFINITIONS
  "OSTREL_VERSION=\"${PROJECT_VERSION}\";OSTREL_BUILD_TYPE=\"${CMAKE_BUILD_TYPE}\"")
target_include_directories(ostrel PRIVATE src)
target_link_libraries(ostrel PRIVATE ostrel_platform)
set_target_properties(ostrel PROPERTIES SUFFIX ".js")

set(OSTREL_WEB_LINK
  -O2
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
  "-sEXPORTED_RUNTIME_METHODS=['callMain','FS']"
  "SHELL:--preload-file ${OSTREL_WEB_DATA}/graphic@/game/graphic"
  "SHELL:--preload-file ${OSTREL_WEB_DATA}/sound@/game/sound"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/game/data"
  "SHELL:--preload-file ${OSTREL_WEB_FONTS}@/game/font")
target_link_options(ostrel PRIVATE ${OSTREL_WEB_LINK})
# index.js, index.wasm and index.data; the page itself is web/index.html.
set_target_properties(ostrel PROPERTIES OUTPUT_NAME "index")
