# The browser build, configured with emcmake: the game's libraries, the web backend and
# the page, all in one directory (zendrilo.js, .wasm, .data and index.html).
set(ZENDRILO_FONT_SOURCE "" CACHE FILEPATH "font_glyphs.cpp as a native build's make_font wrote it")
set(ZENDRILO_WEB_ASSETS "" CACHE PATH "A native build's assets directory (ZENDRILO.PIC, ZENDRILO.HLX)")
if(NOT EXISTS "${ZENDRILO_FONT_SOURCE}")
  message(FATAL_ERROR "The web build needs -DZENDRILO_FONT_SOURCE=<native build>/src/platform/font_glyphs.cpp")
endif()
foreach(asset ZENDRILO.PIC ZENDRILO.HLX)
  if(NOT EXISTS "${ZENDRILO_WEB_ASSETS}/${asset}")
    message(FATAL_ERROR "The web build needs -DZENDRILO_WEB_ASSETS=<native build>/assets holding ${asset}")
  endif()
endforeach()
set(ZENDRILO_ASSET_OUT "${ZENDRILO_WEB_ASSETS}")

# The game ends its run by throwing from deep inside, across waits the browser suspends.
add_compile_options(-fexceptions)

foreach(room ${ZENDRILO_ROOMS})
  add_subdirectory(src/${room})
endforeach()

configure_file(${CMAKE_CURRENT_LIST_DIR}/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
