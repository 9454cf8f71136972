# The browser build, configured with emcmake: the game's libraries, the web backend and the
# page. What a web host needs, and nothing else, is in site/: the page and its scripts,
# zendrilo.js, .wasm and .data, the web app manifest with its icons and the service worker.
set(ZENDRILO_FONT_SOURCE "" CACHE FILEPATH "font_glyphs.cpp as a native build's make_font wrote it")
set(ZENDRILO_WEB_ASSETS "" CACHE PATH "A native build's assets directory (ZENDRILO.PIC, browser/ZENDRILO.HLX)")
set(ZENDRILO_MAKE_ICONS "" CACHE FILEPATH "A native build's make_icons")
if(NOT EXISTS "${ZENDRILO_FONT_SOURCE}")
  message(FATAL_ERROR "The web build needs -DZENDRILO_FONT_SOURCE=<native build>/src/screen/font_glyphs.cpp")
endif()
foreach(asset ZENDRILO.PIC browser/ZENDRILO.HLX)
  if(NOT EXISTS "${ZENDRILO_WEB_ASSETS}/${asset}")
    message(FATAL_ERROR "The web build needs -DZENDRILO_WEB_ASSETS=<native build>/assets holding ${asset}")
  endif()
endforeach()
if(NOT EXISTS "${ZENDRILO_MAKE_ICONS}")
  message(FATAL_ERROR "The web build needs -DZENDRILO_MAKE_ICONS=<native build>/tools/make_icons")
endif()
set(ZENDRILO_ASSET_OUT "${ZENDRILO_WEB_ASSETS}")
set(ZENDRILO_SITE ${CMAKE_BINARY_DIR}/site)

# The game ends its run by throwing from deep inside, across waits the browser suspends.
add_compile_options(-fexceptions)

foreach(room ${ZENDRILO_ROOMS})
  add_subdirectory(src/${room})
endforeach()

foreach(page player_files.js manifest.webmanifest)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${page} ${ZENDRILO_SITE}/${page} COPYONLY)
endforeach()

# The icons of the manifest and the page, drawn from the emblem by the native build's tool.
set(WEB_ICON_SIZES 32 180 192 512)
set(WEB_ICONS)
set(WEB_ICON_COPIES)
foreach(size ${WEB_ICON_SIZES})
  list(APPEND WEB_ICONS ${ZENDRILO_SITE}/icon-${size}.png)
  list(APPEND WEB_ICON_COPIES COMMAND ${CMAKE_COMMAND} -E copy
       ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/zendrilo.png ${ZENDRILO_SITE}/icon-${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${WEB_ICONS}
  COMMAND ${ZENDRILO_MAKE_ICONS} ${CMAKE_BINARY_DIR}/icons ${WEB_ICON_SIZES}
  ${WEB_ICON_COPIES}
  DEPENDS ${ZENDRILO_MAKE_ICONS}
  COMMENT "Drawing the page's icons"
  VERBATIM)

add_custom_command(
  OUTPUT ${ZENDRILO_SITE}/index.html
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${CMAKE_CURRENT_LIST_DIR}/index.html -DOUT=${ZENDRILO_SITE}/index.html
          -DWASM=${ZENDRILO_SITE}/zendrilo.wasm -DDATA=${ZENDRILO_SITE}/zendrilo.data -P ${CMAKE_CURRENT_LIST_DIR}/page.cmake
  DEPENDS zendrilo ${CMAKE_CURRENT_LIST_DIR}/index.html ${CMAKE_CURRENT_LIST_DIR}/page.cmake
  COMMENT "Writing the page"
  VERBATIM)

# The service worker names its cache after the build's files, so that a new build's worker
# is a new file the browser installs.
set(SITE_FILES ${ZENDRILO_SITE}/index.html ${ZENDRILO_SITE}/player_files.js ${ZENDRILO_SITE}/manifest.webmanifest
    ${ZENDRILO_SITE}/zendrilo.js ${ZENDRILO_SITE}/zendrilo.wasm ${ZENDRILO_SITE}/zendrilo.data ${WEB_ICONS})
string(REPLACE ";" "|" SITE_FILE_LIST "${SITE_FILES}")
add_custom_command(
  OUTPUT ${ZENDRILO_SITE}/service-worker.js
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${CMAKE_CURRENT_LIST_DIR}/service-worker.js
          -DOUT=${ZENDRILO_SITE}/service-worker.js "-DFILES=${SITE_FILE_LIST}" -P ${CMAKE_CURRENT_LIST_DIR}/service_worker.cmake
  DEPENDS zendrilo ${SITE_FILES} ${CMAKE_CURRENT_LIST_DIR}/service-worker.js ${CMAKE_CURRENT_LIST_DIR}/service_worker.cmake
  COMMENT "Writing the service worker"
  VERBATIM)
add_custom_target(zendrilo_site ALL DEPENDS ${ZENDRILO_SITE}/service-worker.js ${WEB_ICONS})
