# The browser build (make web), configured with emcmake: the game compiled by emscripten with the
# web host, beside the page and the six data files, in the build folder itself so that serving
# it plays the game. The glyph table and the data files come from a native build (NATIVE_BUILD),
# which has the font rasteriser and the data compiler.
set(NATIVE_BUILD "" CACHE PATH "A native build folder holding generated/glyphs.cpp and game/")
set(WEB_GLYPHS ${NATIVE_BUILD}/generated/glyphs.cpp)
if(NOT EXISTS ${WEB_GLYPHS})
  message(FATAL_ERROR "The web build needs a native build's glyph table: -DNATIVE_BUILD=<folder> (make web does this)")
endif()

# The whole machine and game, but the PNG dumps (no libpng in the browser); the hosts but the
# desktop executable's own files, in a library from which the link takes what the web host uses.
file(GLOB WEB_PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/*.cpp)
list(FILTER WEB_PLATFORM_SOURCES EXCLUDE REGEX "/src/platform/image\\.cpp$")
set(WEB_GAME_SOURCES)
foreach(floor state world dialogue encounters frontend sequences events shell)
  file(GLOB floor_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${floor}/*.cpp)
  list(APPEND WEB_GAME_SOURCES ${floor_sources})
endforeach()

file(GLOB WEB_HOST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/hosts/*.cpp)
list(FILTER WEB_HOST_SOURCES EXCLUDE REGEX "/src/hosts/(main|sdl_host|install_paths|web_host)\\.cpp$")

# The game's stops and jumps unwind as exceptions; Asyncify turns its blocking waits into sleeps.
add_compile_options(-fexceptions)
include_directories(${CMAKE_SOURCE_DIR}/src)
add_library(web_game STATIC ${WEB_PLATFORM_SOURCES} ${WEB_GAME_SOURCES} ${WEB_GLYPHS} ${WEB_HOST_SOURCES})
add_executable(vornathel ${CMAKE_SOURCE_DIR}/src/hosts/web_host.cpp)
target_link_libraries(vornathel PRIVATE web_game)
target_link_options(vornathel PRIVATE
  -fexceptions -sASYNCIFY -sALLOW_MEMORY_GROWTH -sENVIRONMENT=web -sINVOKE_RUN=0
  "-sEXPORTED_RUNTIME_METHODS=[callMain,ccall,FS]"
  --pre-js ${CMAKE_SOURCE_DIR}/web/host.js)
set_target_properties(vornathel PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
  LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/host.js)

# The page and the data files beside the game.
set(WEB_FILES)
foreach(page index.html page.js page.css)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${page}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${page} ${CMAKE_BINARY_DIR}/${page}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/${page})
  list(APPEND WEB_FILES ${CMAKE_BINARY_DIR}/${page})
endforeach()
foreach(data KRZ-TILE.DAT KRZ-MAP.DAT KRZ-CHK.DAT krz-ret.dat krz-tex1.dat krz-tex2.dat)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${data}
    COMMAND ${CMAKE_COMMAND} -E copy ${NATIVE_BUILD}/game/${data} ${CMAKE_BINARY_DIR}/${data}
    DEPENDS ${NATIVE_BUILD}/game/${data})
  list(APPEND WEB_FILES ${CMAKE_BINARY_DIR}/${data})
endforeach()
add_custom_target(web_files ALL DEPENDS ${WEB_FILES})
