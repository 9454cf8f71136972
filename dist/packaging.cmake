# The Debian package (cpack -G DEB in a build directory, or make deb): the game stripped, its
# debug symbols in a zendrilo-dbgsym package beside it, the dependencies from dpkg-shlibdeps.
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
# The long description; dpkg's synopsis line is the summary above.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Place the dealt tiles, one at a time, on a square or a hexagonal board until
every tile of the deal is placed. Every tile has a fill and a shape, and each
tile must touch tiles that share its fill or its shape.

With saved games, preferences, a high score table, Show All Moves and Auto
Move; played with the mouse or the keyboard, in a window or full screen.")

include(CPack)
