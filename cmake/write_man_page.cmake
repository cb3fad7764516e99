# Writes the manual page of one program, gzipped as Debian wants it (gzip -9n: no name, no
# time stamp), from what the program itself says with --help and --version: through help2man
# where it is installed, else as a plain page of our own with the same texts.
#   cmake -DPROGRAM=<binary> -DNAME=<name> -DSUMMARY=<one line> -DHELP2MAN=<path or empty>
#         -DOUTPUT=<page.1.gz> -P write_man_page.cmake
string(REGEX REPLACE "\\.gz$" "" page "${OUTPUT}")
set(others gedcom-import gedcom-txt gedcom-site outils)
list(REMOVE_ITEM others ${NAME})
list(TRANSFORM others APPEND "(1)")
list(JOIN others ", " see_also)
if(HELP2MAN)
  # The sections that --help does not give. Given in a file: help2man would take an accented
  # letter of its command line for two. In the C locale it would turn each into "??".
  file(WRITE ${page}.h2m "[NAME]\n${NAME} \\- ${SUMMARY}\n[SEE ALSO]\n${see_also}\n")
  execute_process(COMMAND ${HELP2MAN} --no-info --locale=C.UTF-8 --section=1
                          --include=${page}.h2m --output=${page} ${PROGRAM}
                  RESULT_VARIABLE failed ERROR_VARIABLE why)
  file(REMOVE ${page}.h2m)
  if(failed)
    message(FATAL_ERROR "help2man could not write the page of ${NAME}: ${why}")
  endif()
else()
  execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE failed)
  execute_process(COMMAND ${PROGRAM} --version OUTPUT_VARIABLE version
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(failed OR NOT version MATCHES "^${NAME} ")
    message(FATAL_ERROR "${PROGRAM} gave no --help or --version to make its page from")
  endif()
  string(REGEX REPLACE "^${NAME} " "" number "${version}")
  # Roff reads a backslash as an escape and a line that starts with a dot or a quote as a
  # request: the help text is shown as it is written.
  string(REPLACE "\\" "\\e" help "${help}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
  file(WRITE ${page}
       ".TH \"${NAME}\" 1 \"\" \"${NAME} ${number}\" \"User Commands\"\n"
       ".SH NAME\n${NAME} \\- ${SUMMARY}\n"
       ".SH DESCRIPTION\n.nf\n${help}.fi\n"
       ".SH \"SEE ALSO\"\n${see_also}\n")
endif()
execute_process(COMMAND gzip -9nf ${page} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip could not compress ${page}")
endif()
