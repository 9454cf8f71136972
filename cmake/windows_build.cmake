# The Windows build (make windows), cross-compiled with cmake/mingw-w64-x86_64.cmake: the game
# in its window, and the zip a Windows player unpacks. The tools that make the font source and
# the picture and help files run in a native build beforehand, as for the browser.
set(ZENDRILO_FONT_SOURCE "" CACHE FILEPATH "font_glyphs.cpp as a native build's make_font wrote it")
set(ZENDRILO_NATIVE_ASSETS "" CACHE PATH "A native build's assets directory (ZENDRILO.PIC, ZENDRILO.HLX)")
set(ZENDRILO_WINDOWS_SDL "" CACHE PATH "The prefix of SDL2 built for Windows (scripts/windows_sdl prints it)")
if(NOT EXISTS "${ZENDRILO_FONT_SOURCE}")
  message(FATAL_ERROR "The Windows build needs -DZENDRILO_FONT_SOURCE=<native build>/src/screen/font_glyphs.cpp")
endif()
foreach(asset ZENDRILO.PIC ZENDRILO.HLX)
  if(NOT EXISTS "${ZENDRILO_NATIVE_ASSETS}/${asset}")
    message(FATAL_ERROR "The Windows build needs -DZENDRILO_NATIVE_ASSETS=<native build>/assets holding ${asset}")
  endif()
endforeach()
if(NOT EXISTS "${ZENDRILO_WINDOWS_SDL}/lib/pkgconfig/sdl2.pc")
  message(FATAL_ERROR "The Windows build needs -DZENDRILO_WINDOWS_SDL=<prefix of SDL2 for Windows> (scripts/windows_sdl)")
endif()
set(ZENDRILO_ASSET_OUT "${ZENDRILO_NATIVE_ASSETS}")
set(ZENDRILO_ASSETS_FROM_BIN ".")

# Only the SDL2 built for Windows, never the host's.
list(APPEND CMAKE_FIND_ROOT_PATH "${ZENDRILO_WINDOWS_SDL}")
set(ENV{PKG_CONFIG_LIBDIR} "${ZENDRILO_WINDOWS_SDL}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)

# SDL2's pkg-config links with -mwindows: the game is a program of the Windows subsystem, with
# no console window of its own (frame/command_line_windows.cpp writes to a command prompt's).
# The C++, GCC and thread runtimes go into the game itself, so that the zip needs no DLL of the
# compiler's; SDL2 and Windows' own DLLs are still linked through their import libraries.
add_link_options(-static)
# Windows 7 and later; windows.h without its min and max macros.
add_compile_definitions(_WIN32_WINNT=0x0601 WIN32_LEAN_AND_MEAN NOMINMAX)

foreach(room ${ZENDRILO_ROOMS})
  add_subdirectory(src/${room})
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/windows_zip.cmake)
