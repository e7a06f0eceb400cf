# SPDX-License-Identifier: Apache-2.0
# Writes a manual page (section 1, gzip-compressed) from a program's own
# --help, so that the page lists exactly what the program takes.
#   cmake -DPROGRAM=<path> -DNAME=<name> -DSUMMARY=<one line> -DVERSION=<v>
#         -DOUTPUT=<file.1.gz> -P ManPage.cmake
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR help STREQUAL "")
  message(FATAL_ERROR "${NAME} --help failed (${status})")
endif()
# roff: backslashes doubled, lines starting with a dot or quote kept as text.
string(REPLACE "\\" "\\e" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
string(TOUPPER "${NAME}" title)
string(TIMESTAMP date "%Y-%m-%d" UTC)
set(page ".TH ${title} 1 \"${date}\" \"Ovrinta ${VERSION}\" \"User Commands\"
.SH NAME
${NAME} \\- ${SUMMARY}
.SH DESCRIPTION
.nf
${help}.fi
.PP
\\fB${NAME} \\-\\-version\\fR prints the version; a wrong argument ends the
program with a one-line message on standard error and a non-zero exit status.
.SH SEE ALSO
.BR ovrinta_desktop (1),
.BR ovrinta-cli (1),
.BR ovrinta-catalogue (1),
.BR ovrinta-convert (1),
.BR zarvo-decode (1),
.BR zarvo-print (1)
")
get_filename_component(plain "${OUTPUT}" NAME_WLE)
get_filename_component(folder "${OUTPUT}" DIRECTORY)
file(WRITE "${folder}/${plain}" "${page}")
execute_process(COMMAND gzip -9nf "${folder}/${plain}" RESULT_VARIABLE zipped)
if(NOT zipped EQUAL 0)
  message(FATAL_ERROR "gzip failed for ${plain}")
endif()
