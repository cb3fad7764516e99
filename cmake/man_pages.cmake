# The manual page of each program, made at build time from its own --help and --version (so
# that they never say something else), installed gzipped under share/man/man1.
find_program(GEDCOM_HELP2MAN help2man)
set(man_dir ${PROJECT_BINARY_DIR}/man)
file(MAKE_DIRECTORY ${man_dir})
set(man_summary_gedcom-import
    "lit un fichier GEDCOM et écrit la base de la suite, et avec --site son site web")
set(man_summary_gedcom-txt
    "writes GEDCOM.txt from the suite's database, then starts the next program")
set(man_summary_gedcom-site "crée le site web de la suite à partir de GEDCOM.txt")
set(man_summary_outils "opens each dialog of the suite's tools library")
set(man_pages)
foreach(program gedcom-import gedcom-txt gedcom-site outils)
  set(page ${man_dir}/${program}.1.gz)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> -DNAME=${program}
            "-DSUMMARY=${man_summary_${program}}" -DHELP2MAN=${GEDCOM_HELP2MAN} -DOUTPUT=${page}
            -P ${PROJECT_SOURCE_DIR}/cmake/write_man_page.cmake
    DEPENDS ${program} ${PROJECT_SOURCE_DIR}/cmake/write_man_page.cmake
    COMMENT "Manual page of ${program}"
    VERBATIM)
  list(APPEND man_pages ${page})
endforeach()
add_custom_target(man-pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
