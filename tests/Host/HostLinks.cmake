cmake_minimum_required(VERSION 3.25)
# Fails unless the headless host's libraries leave out the SDL backend and the window host's
# include it.  cmake -DHEADLESS=libs -DWINDOWED=libs -P HostLinks.cmake
if(NOT HEADLESS OR NOT WINDOWED)
  message(FATAL_ERROR "no link libraries given")
endif()
if("platform_sdl" IN_LIST HEADLESS)
  message(FATAL_ERROR "the headless host links the SDL backend: ${HEADLESS}")
endif()
if(NOT "platform_sdl" IN_LIST WINDOWED)
  message(FATAL_ERROR "the window host does not link the SDL backend: ${WINDOWED}")
endif()
