# The installed package: the exported targets with their CMake configuration and version files,
# and the pkg-config files. Included once every library is declared.

include(CMakePackageConfigHelpers)

add_library(tavrel_all INTERFACE)
add_library(Tavrel::All ALIAS tavrel_all)
set_target_properties(tavrel_all PROPERTIES EXPORT_NAME All)
get_property(TAVREL_LIBRARY_TARGETS GLOBAL PROPERTY TAVREL_LIBRARIES)
target_link_libraries(tavrel_all INTERFACE ${TAVREL_LIBRARY_TARGETS})
install(TARGETS tavrel_all EXPORT TavrelTargets)

install(EXPORT TavrelTargets NAMESPACE Tavrel:: DESTINATION ${TAVREL_INSTALL_CMAKEDIR})
get_property(TAVREL_PKG_DEPENDENCIES GLOBAL PROPERTY TAVREL_PKG_DEPENDENCIES)
list(REMOVE_DUPLICATES TAVREL_PKG_DEPENDENCIES)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/TavrelConfig.cmake.in
  ${PROJECT_BINARY_DIR}/TavrelConfig.cmake INSTALL_DESTINATION ${TAVREL_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/TavrelConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/TavrelConfig.cmake ${PROJECT_BINARY_DIR}/TavrelConfigVersion.cmake
  DESTINATION ${TAVREL_INSTALL_CMAKEDIR})

# tavrel_write_pc(<file> <name> <description> LIBRARIES <target>... PUBLIC <module>...
#                 PRIVATE <module>...)
#
# Libraries come in link order (users first). A static build lists every module as required, so
# that a plain `pkg-config --libs` links; a shared one keeps the private modules private.
function(tavrel_write_pc File Name Description)
  cmake_parse_arguments(PC "" "" "LIBRARIES;PUBLIC;PRIVATE" ${ARGN})
  set(PC_LIBS "")
  foreach(Target IN LISTS PC_LIBRARIES)
    get_target_property(FileName ${Target} OUTPUT_NAME)
    string(APPEND PC_LIBS " -l${FileName}")
  endforeach()
  string(STRIP "${PC_LIBS}" PC_LIBS)
  if(BUILD_SHARED_LIBS)
    set(Required ${PC_PUBLIC})
    set(Private ${PC_PRIVATE})
  else()
    set(Required ${PC_PUBLIC} ${PC_PRIVATE})
    set(Private "")
  endif()
  list(JOIN Required " " PC_REQUIRES)
  list(JOIN Private " " PC_REQUIRES_PRIVATE)
  # Relative to the file's own folder, so the package can move to any prefix.
  file(RELATIVE_PATH PC_PREFIX_FROM_PCDIR "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
  string(REGEX REPLACE "/$" "" PC_PREFIX_FROM_PCDIR "${PC_PREFIX_FROM_PCDIR}")
  set(PC_NAME ${Name})
  set(PC_DESCRIPTION ${Description})
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/tavrel.pc.in ${PROJECT_BINARY_DIR}/${File} @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${File} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()

# Every library, users before what they use: the reverse of the declaration order.
set(TavrelLinkOrder ${TAVREL_LIBRARY_TARGETS})
list(REVERSE TavrelLinkOrder)
set(TavrelModules "")
foreach(Dependency IN LISTS TAVREL_PKG_DEPENDENCIES)
  string(REGEX REPLACE "^[^=]*=" "" Module "${Dependency}")
  list(APPEND TavrelModules ${Module})
endforeach()
# pixman's region type appears in the drawing layer's headers; the rest stay behind the libraries.
set(TavrelPublicModules pixman-1)
set(TavrelPrivateModules ${TavrelModules})
list(REMOVE_ITEM TavrelPrivateModules ${TavrelPublicModules})

tavrel_write_pc(tavrel.pc "Tavrel" "Layered, partly transparent windowed controls and their platform"
  LIBRARIES ${TavrelLinkOrder} PUBLIC ${TavrelPublicModules} PRIVATE ${TavrelPrivateModules})
tavrel_write_pc(tavrel-channels.pc "Tavrel Channels" "The Tavrel imaging library: channels, alignment, compositing"
  LIBRARIES channels platform_core PRIVATE libhwy)

# The licence travels with every installed copy, as it asks.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tavrel)
