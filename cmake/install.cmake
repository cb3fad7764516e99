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
include(${PROJECT_SOURCE_DIR}/cmake/man_pages.cmake)

# The package's own documents, where Debian looks for them: the copyright (machine-readable
# format) and the changelog, gzipped as its policy asks (no name, no time stamp).
set(GEDCOM_PACKAGE_NAME gedcom-creation-de-site)
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^${GEDCOM_PACKAGE_NAME} \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog does not begin with version ${PROJECT_VERSION} "
                      "of ${GEDCOM_PACKAGE_NAME}: add its entry at the top")
endif()
set(changelog_gz ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${changelog_gz}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
add_custom_target(package-changelog ALL DEPENDS ${changelog_gz})
set(GEDCOM_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${GEDCOM_PACKAGE_NAME})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${GEDCOM_DOC_DIR})
install(FILES ${changelog_gz} DESTINATION ${GEDCOM_DOC_DIR})

# `cpack` in the build directory makes the Debian package of all of it, named after the suite,
# with its binaries stripped and their debug information in a package of its own
# (<name>-dbgsym), and its dependencies read from the binaries (dpkg-shlibdeps, in dpkg-dev).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${GEDCOM_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "GEDCOM => CREATION DE SITE")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "genealogy site-creation suite: from a GEDCOM file to a web site")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
The steps of the suite take a genealogy, exported as a GEDCOM file, to a\n\
static web site in French: gedcom-import writes the database of the suite\n\
(with --site, the whole road in one command), gedcom-txt exports it to\n\
GEDCOM.txt and gedcom-site builds the site from that. The package also\n\
holds the tools library of the suite, with its headers and CMake package.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER
  "GEDCOM CREATION DE SITE developers <gedcom-creation-de-site@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/cpack_strip_static_libraries.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/cpack_finish_debug_package.cmake)
include(CPack)
