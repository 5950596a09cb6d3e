# Writes the man page sections of vantrel-sim's subcommands from their own --help, so that the
# page follows them as it follows the main options. Run as
#   cmake -DPROGRAM=... -DOUTPUT=... -P subcommand_sections.cmake
set(text "")
foreach(subcommand odds merge)
  execute_process(COMMAND ${PROGRAM} ${subcommand} --help
                  OUTPUT_VARIABLE help RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${subcommand} --help failed (${status})")
  endif()
  # roff: a backslash is written \e, and a line may not start with a dot or a quote.
  string(REPLACE "\\" "\\e" help "${help}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
  string(TOUPPER "${subcommand}" title)
  string(APPEND text "[VANTREL-SIM ${title}]\n.nf\n${help}.fi\n\n")
endforeach()
file(WRITE ${OUTPUT} "${text}")
