# How the libraries of the tree are declared, so that each one is built, aliased, installed and
# exported the same way. Every library folder calls tavrel_add_library; every third-party library
# found through pkg-config goes through tavrel_pkg_dependency, so the installed package can find
# it again for its users.

include(GNUInstallDirs)

# Headers keep the tree's paths under this folder of the prefix, so an include reads the same in
# the tree and outside it.
set(TAVREL_INSTALL_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}/tavrel")
set(TAVREL_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/Tavrel")

# tavrel_add_library(<target> <ExportName> <source>...)
#
# Declares a library of the tree: static or shared as BUILD_SHARED_LIBS says, also known as
# Tavrel::<ExportName> (in the tree and once installed), versioned, with the tree's root on its
# include path, its folder's headers installed, and its target exported with the package.
function(tavrel_add_library Target ExportName)
  add_library(${Target} ${ARGN})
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
  target_include_directories(${Target} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:${TAVREL_INSTALL_INCLUDEDIR}>)
  install(TARGETS ${Target} EXPORT TavrelTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  tavrel_install_folder_headers()
  # In declaration order, which is dependency order: a library uses only those declared before it.
  set_property(GLOBAL APPEND PROPERTY TAVREL_LIBRARIES ${Target})
endfunction()

# tavrel_private_headers(<header>...)
#
# Names headers of the current source folder (paths relative to it, sub-folders included) that
# only its own sources include (the state behind a handle, record layouts): they are not
# installed. Called before the folder's libraries.
function(tavrel_private_headers)
  set_property(DIRECTORY APPEND PROPERTY TAVREL_PRIVATE_HEADERS ${ARGN})
endfunction()

# Installs the public headers of the current source folder and its sub-folders once, however many
# libraries it declares, each at its path in the tree.
function(tavrel_install_folder_headers)
  get_directory_property(Done TAVREL_HEADERS_INSTALLED)
  if(Done)
    return()
  endif()
  set_directory_properties(PROPERTIES TAVREL_HEADERS_INSTALLED ON)
  file(GLOB_RECURSE Headers CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}"
       "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  get_directory_property(Private TAVREL_PRIVATE_HEADERS)
  if(Private)
    list(REMOVE_ITEM Headers ${Private})
  endif()
  file(RELATIVE_PATH Folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  foreach(Header IN LISTS Headers)
    get_filename_component(SubFolder "${Header}" DIRECTORY)
    install(FILES "${Header}" DESTINATION "${TAVREL_INSTALL_INCLUDEDIR}/${Folder}/${SubFolder}")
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
