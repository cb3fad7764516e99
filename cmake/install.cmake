# Installing: the programs, and the tools library (with the toolkit and the platform layer it
# stands on) as static libraries with their headers and a CMake package, so that another program
# of the suite can use it:
#   find_package(GedcomTools REQUIRED)
#   target_link_libraries(my-step PRIVATE Gedcom::tools)
# Headers go to include/gedcom/{platform/host,platform/dos,platform/terminal,ui,tools}; a source
# includes them as "tools/dates.h" or "platform/terminal/screen.h".
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(GEDCOM_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/gedcom)
set(GEDCOM_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/GedcomTools)

set_target_properties(gedcom_platform PROPERTIES EXPORT_NAME platform)
set_target_properties(gedcom_ui PROPERTIES EXPORT_NAME ui)
set_target_properties(gedcom_tools PROPERTIES EXPORT_NAME tools)
target_include_directories(gedcom_platform INTERFACE
  $<INSTALL_INTERFACE:${GEDCOM_INSTALL_INCLUDEDIR}>)

install(TARGETS gedcom_platform gedcom_ui gedcom_tools
  EXPORT GedcomToolsTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})

# Public headers of each layer, each in the folder it stands in (the platform's in its subject
# folders); a layer's internal headers are named *_internal.h and stay out.
file(GLOB public_headers ${PROJECT_SOURCE_DIR}/platform/*/*.h ${PROJECT_SOURCE_DIR}/ui/*.h
                         ${PROJECT_SOURCE_DIR}/tools/*.h)
list(FILTER public_headers EXCLUDE REGEX "_internal\\.h$")
foreach(header ${public_headers})
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${header})
  get_filename_component(folder ${relative} DIRECTORY)
  install(FILES ${header} DESTINATION ${GEDCOM_INSTALL_INCLUDEDIR}/${folder})
endforeach()

install(EXPORT GedcomToolsTargets
  NAMESPACE Gedcom::
  DESTINATION ${GEDCOM_INSTALL_CMAKEDIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/GedcomToolsConfig.cmake.in
  ${PROJECT_BINARY_DIR}/GedcomToolsConfig.cmake
  INSTALL_DESTINATION ${GEDCOM_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/GedcomToolsConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/GedcomToolsConfig.cmake
              ${PROJECT_BINARY_DIR}/GedcomToolsConfigVersion.cmake
  DESTINATION ${GEDCOM_INSTALL_CMAKEDIR})

install(TARGETS gedcom-import gedcom-txt gedcom-site outils RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# `cpack` in the build directory makes a Debian package of all of it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gedcom-txt)
set(CPACK_PACKAGE_VENDOR "GEDCOM => CREATION DE SITE")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "GEDCOM => CREATION DE SITE: the genealogy site-creation suite's steps and tools library")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "GEDCOM => CREATION DE SITE developers")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
include(CPack)
