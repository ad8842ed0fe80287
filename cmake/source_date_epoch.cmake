# lumivor_source_date_epoch(<source folder> <variable>): the time every packaged file is
# stamped with, so two builds of one commit pack the same bytes. SOURCE_DATE_EPOCH when
# set; in a source release, the SOURCE_DATE_EPOCH file `package_source` wrote into it (it
# has no .git); in a git checkout, the last commit's time. Empty when none is known.
function(lumivor_source_date_epoch source variable)
  set(epoch "")
  if(DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  elseif(EXISTS "${source}/SOURCE_DATE_EPOCH")
    file(STRINGS "${source}/SOURCE_DATE_EPOCH" epoch LIMIT_COUNT 1)
  elseif(EXISTS "${source}/.git")
    execute_process(COMMAND git -C "${source}" log -1 --format=%ct
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
    if(failed)
      set(epoch "")
    endif()
  endif()
  if(NOT epoch MATCHES "^[0-9]+$")
    set(epoch "")
  endif()
  set(${variable} "${epoch}" PARENT_SCOPE)
endfunction()
