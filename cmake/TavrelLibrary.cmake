# How the libraries of the tree are declared, so that each one is built, aliased, installed and
# exported the same way. Every library folder calls tavrel_add_library; every third-party library
# found through pkg-config goes through tavrel_pkg_dependency, so the installed package can find
# it again for its users.

include(GNUInstallDirs)

# Headers keep the tree's paths under this folder of the prefix, so an include reads the same in
# the tree and outside it.
set(TAVREL_INSTALL_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}/tavrel")
set(TAVREL_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/Tavrel")

# Each target's headers are staged (as links to the tree's files, keeping their tree paths) under
# this folder, one tree of public and one of private headers per target. A target's include path
# holds its own trees and the public trees of what it links, never the tree's root: an include of
# another library's header compiles only where that library is linked.
set(TAVREL_HEADER_STAGE "${PROJECT_BINARY_DIR}/headers")

# tavrel_add_library(<target> <ExportName> <source>... [HEADERS <header>...])
#
# Declares a library of the tree: static or shared as BUILD_SHARED_LIBS says, also known as
# Tavrel::<ExportName> (in the tree and once installed), versioned, with its header sets (see
# tavrel_header_sets; HEADERS is passed on), its public headers installed, and its target exported
# with the package.
function(tavrel_add_library Target ExportName)
  cmake_parse_arguments(PARSE_ARGV 2 Arg "" "" "HEADERS")
  add_library(${Target} ${Arg_UNPARSED_ARGUMENTS})
  add_library(Tavrel::${ExportName} ALIAS ${Target})
  if(Target MATCHES "^tavrel")
    set(FileName ${Target})
  else()
    set(FileName tavrel_${Target})
  endif()
  set_target_properties(${Target} PROPERTIES
    EXPORT_NAME ${ExportName}
    OUTPUT_NAME ${FileName}
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR})
  target_compile_features(${Target} PUBLIC cxx_std_20)
  target_include_directories(${Target} PUBLIC $<INSTALL_INTERFACE:${TAVREL_INSTALL_INCLUDEDIR}>)
  install(TARGETS ${Target} EXPORT TavrelTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  set_target_properties(${Target} PROPERTIES TAVREL_INSTALL_HEADERS ON)
  tavrel_header_sets(${Target} HEADERS ${Arg_HEADERS})
  # In declaration order, which is dependency order: a library uses only those declared before it.
  set_property(GLOBAL APPEND PROPERTY TAVREL_LIBRARIES ${Target})
endfunction()

# tavrel_header_sets(<target> [HEADERS <header>...])
#
# Gives a target of the current source folder its header sets: the folder's headers (sub-folders
# included) are its public set, less those named by tavrel_private_headers, which are its private
# set. Where a folder declares several targets, the first one declared takes every header that no
# later one names in its HEADERS (paths relative to the folder). The public set is the target's
# interface include path; the private set is on its own include path only.
function(tavrel_header_sets Target)
  cmake_parse_arguments(PARSE_ARGV 1 Arg "" "" "HEADERS")
  set(Stage "${TAVREL_HEADER_STAGE}/${Target}")
  file(MAKE_DIRECTORY "${Stage}/public" "${Stage}/private")
  target_include_directories(${Target}
    PUBLIC $<BUILD_INTERFACE:${Stage}/public>
    PRIVATE ${Stage}/private)
  set_target_properties(${Target} PROPERTIES TAVREL_CLAIMED_HEADERS "${Arg_HEADERS}")
  get_directory_property(Targets TAVREL_HEADER_TARGETS)
  if(NOT Targets)
    # Once the folder has declared all its targets, it is known which headers are whose.
    cmake_language(DEFER CALL tavrel_stage_folder_headers)
  endif()
  set_property(DIRECTORY APPEND PROPERTY TAVREL_HEADER_TARGETS ${Target})
endfunction()

# tavrel_private_headers(<header>...)
#
# Names headers of the current source folder (paths relative to it, sub-folders included) that
# only its own library includes (the state behind a handle, record layouts): they are neither on
# the include path of the library's users nor installed.
function(tavrel_private_headers)
  set_property(DIRECTORY APPEND PROPERTY TAVREL_PRIVATE_HEADERS ${ARGN})
endfunction()

# tavrel_white_box(<target> <library>)
#
# Lets a test see a library's private headers as well as its public ones.
function(tavrel_white_box Target Library)
  target_include_directories(${Target} PRIVATE "${TAVREL_HEADER_STAGE}/${Library}/private")
endfunction()

# Stages the headers of the current source folder into the sets of its targets, and installs the
# public headers of those that are installed, each at its path in the tree.
function(tavrel_stage_folder_headers)
  get_directory_property(Targets TAVREL_HEADER_TARGETS)
  get_directory_property(Private TAVREL_PRIVATE_HEADERS)
  list(GET Targets 0 FirstTarget)
  file(GLOB_RECURSE Headers CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}"
       "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  file(RELATIVE_PATH Folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  foreach(Target IN LISTS Targets)
    # Links left by a header that was moved or removed would keep it includable.
    file(REMOVE_RECURSE "${TAVREL_HEADER_STAGE}/${Target}/public/${Folder}"
         "${TAVREL_HEADER_STAGE}/${Target}/private/${Folder}")
    get_target_property(Claimed ${Target} TAVREL_CLAIMED_HEADERS)
    foreach(Header IN LISTS Claimed)
      if(NOT Header IN_LIST Headers)
        message(FATAL_ERROR "${Target} names the header ${Header}, which ${Folder} does not have")
      endif()
    endforeach()
  endforeach()
  foreach(Name IN LISTS Private)
    if(NOT Name IN_LIST Headers)
      message(FATAL_ERROR "tavrel_private_headers names ${Name}, which ${Folder} does not have")
    endif()
  endforeach()
  foreach(Header IN LISTS Headers)
    set(Owner ${FirstTarget})
    foreach(Target IN LISTS Targets)
      get_target_property(Claimed ${Target} TAVREL_CLAIMED_HEADERS)
      if(Header IN_LIST Claimed)
        set(Owner ${Target})
      endif()
    endforeach()
    set(Set public)
    if(Header IN_LIST Private)
      set(Set private)
    endif()
    set(Staged "${TAVREL_HEADER_STAGE}/${Owner}/${Set}/${Folder}/${Header}")
    get_filename_component(StagedFolder "${Staged}" DIRECTORY)
    file(MAKE_DIRECTORY "${StagedFolder}")
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}/${Header}" "${Staged}" SYMBOLIC)
    get_target_property(Installed ${Owner} TAVREL_INSTALL_HEADERS)
    if(Set STREQUAL "public" AND Installed)
      get_filename_component(SubFolder "${Header}" DIRECTORY)
      install(FILES "${Header}" DESTINATION "${TAVREL_INSTALL_INCLUDEDIR}/${Folder}/${SubFolder}")
    endif()
  endforeach()
endfunction()

# tavrel_pkg_dependency(<Prefix> <module>)
#
# Finds a pkg-config module as the target PkgConfig::<Prefix>, visible to the whole tree, and
# records it, so the installed package's configuration and pkg-config files ask for it too.
function(tavrel_pkg_dependency Prefix Module)
  if(NOT TARGET PkgConfig::${Prefix})
    pkg_check_modules(${Prefix} REQUIRED IMPORTED_TARGET GLOBAL ${Module})
  endif()
  set_property(GLOBAL APPEND PROPERTY TAVREL_PKG_DEPENDENCIES "${Prefix}=${Module}")
endfunction()
