# Writes the man page sections of vantrel-sim's subcommands from their own --help, so that the
# page follows them as it follows the main options; the subcommands are those the program's
# --help lists under "Subcommands:". Run as
#   cmake -DPROGRAM=... -DOUTPUT=... -P subcommand_sections.cmake
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE main_help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed (${status})")
endif()
string(FIND "${main_help}" "\nSubcommands:\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${PROGRAM} --help lists no subcommands")
endif()
string(SUBSTRING "${main_help}" ${at} -1 listed)
string(REGEX MATCHALL "\n  [a-z]+ " names "${listed}")
set(subcommands "")
foreach(name IN LISTS names)
  string(STRIP "${name}" name)
  list(APPEND subcommands ${name})
endforeach()

set(text "")
foreach(subcommand IN LISTS subcommands)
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
