# Run by cpack after it packs (CPACK_POST_BUILD_SCRIPTS): cpack writes the -dbgsym package's
# md5sums with the absolute paths of its own staging directory, which name the build directory
# and are no path of the installed package. The list is written again from the package's own
# files, and the package packed again with them.
foreach(package ${CPACK_PACKAGE_FILES})
  if(NOT package MATCHES "\\.ddeb$")
    continue()
  endif()
  set(tree "${package}.tree")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND dpkg-deb --raw-extract "${package}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${tree}" "${tree}/*")
  list(FILTER files EXCLUDE REGEX "^DEBIAN/")
  list(SORT files)
  set(sums "")
  foreach(f ${files})
    if(NOT IS_SYMLINK "${tree}/${f}")
      file(MD5 "${tree}/${f}" md5)
      string(APPEND sums "${md5}  ${f}\n")
    endif()
  endforeach()
  file(READ "${tree}/DEBIAN/md5sums" written)
  if(NOT written STREQUAL sums)
    file(WRITE "${tree}/DEBIAN/md5sums" "${sums}")
    # dpkg-deb takes its time stamps from SOURCE_DATE_EPOCH, as cpack did.
    execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip --build "${tree}" "${package}.new"
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(RENAME "${package}.new" "${package}")
  endif()
  file(REMOVE_RECURSE "${tree}")
endforeach()
