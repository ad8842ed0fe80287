# Run by CPack before it packs the source release (see source_release.cmake.in): every file
# and folder staged gets the last commit's time, CPACK_LUMIVOR_RELEASE_EPOCH.
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
execute_process(COMMAND touch -h -d @${CPACK_LUMIVOR_RELEASE_EPOCH} ${staged} "${CPACK_TEMPORARY_DIRECTORY}"
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "Could not give the source release the time ${CPACK_LUMIVOR_RELEASE_EPOCH}")
endif()
