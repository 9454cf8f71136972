# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE): every time stamp in the packages is
# the date of the changelog's newest entry, unless SOURCE_DATE_EPOCH already says otherwise, so
# that the same sources make the same package whenever and wherever they are built.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND dpkg-parsechangelog -l "${CPACK_ZENDRILO_CHANGELOG}" -STimestamp
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
