# CPack, before the Debian package is made from its staging directory: the static libraries
# lose their debug information, as Debian strips them (the debug package takes that of the
# programs only). Deterministic archives, so that the same build gives the same package.
find_program(GEDCOM_STRIP NAMES strip REQUIRED)
file(GLOB_RECURSE archives "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.a")
foreach(archive IN LISTS archives)
  execute_process(COMMAND ${GEDCOM_STRIP} --strip-debug --remove-section=.comment
                          --remove-section=.note --enable-deterministic-archives ${archive}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "strip could not take the debug information out of ${archive}")
  endif()
endforeach()
