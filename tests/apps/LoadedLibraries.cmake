# Runs a tavrel command with the dynamic loader reporting every library it loads and fails if
# one of the libraries the command should not need was loaded, or if the command failed.
#   cmake -DTAVREL=... -DNOT_LOADED=regex -DARGS=a,b,c -P LoadedLibraries.cmake
string(REPLACE "," ";" ARGS "${ARGS}")
set(ENV{LD_DEBUG} files)
execute_process(COMMAND ${TAVREL} ${ARGS} RESULT_VARIABLE Result ERROR_VARIABLE Loader
                OUTPUT_QUIET)
if(NOT Result EQUAL 0)
  message(FATAL_ERROR "tavrel ${ARGS} exited ${Result}")
endif()
string(REGEX MATCHALL "file=[^ ]+ +\\[0\\]; +needed by" Loads "${Loader}")
if(NOT Loads)
  message(FATAL_ERROR "the loader reported no libraries (is LD_DEBUG honoured?)")
endif()
string(REGEX MATCH "file=[^ ]*(${NOT_LOADED})[^ ]*" Found "${Loader}")
if(Found)
  message(FATAL_ERROR "tavrel ${ARGS} loaded ${Found}")
endif()
