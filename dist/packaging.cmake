# The Debian package (cpack -G DEB in a build directory, or make deb): the game stripped in
# /usr/games, its debug symbols in a zendrilo-dbgsym package beside it, the dependencies from
# dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zendrilo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Zendrilo developers <dev@zendrilo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tile-placing puzzle game for one player")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
# The same sources make the same packages, byte for byte: the time stamps are the changelog's
# date, and the -dbgsym package's list of sums names the package's own paths.
set(CPACK_ZENDRILO_CHANGELOG ${CMAKE_CURRENT_SOURCE_DIR}/changelog)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/package_date.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/dbgsym_md5sums.cmake)

# One package of every part an install lays out, but with the game in /usr/games instead of
# the install's bin directory. The game finds its files by the way from its own directory,
# which must then lead to the same place.
file(RELATIVE_PATH ZENDRILO_ASSETS_FROM_GAMES /usr/games /usr/${CMAKE_INSTALL_DATADIR}/zendrilo)
if(ZENDRILO_ASSETS_FROM_GAMES STREQUAL ZENDRILO_ASSETS_FROM_BIN)
  set(ZENDRILO_PACKAGED_GAME deb_layout)
else()
  message(WARNING "The Debian package keeps the game in ${CMAKE_INSTALL_BINDIR}: from /usr/games "
                  "it would not find ${CMAKE_INSTALL_DATADIR}/zendrilo by ${ZENDRILO_ASSETS_FROM_BIN}")
  set(ZENDRILO_PACKAGED_GAME game_in_bindir)
endif()
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified ${ZENDRILO_PACKAGED_GAME})
# The long description; dpkg's synopsis line is the summary above.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Place the dealt tiles, one at a time, on a square or a hexagonal board until
every tile of the deal is placed. Every tile has a fill and a shape, and each
tile must touch tiles that share its fill or its shape.

With saved games, preferences, a high score table, Show All Moves and Auto
Move; played with the mouse or the keyboard, in a window or full screen.")

include(CPack)
