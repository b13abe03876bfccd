# Runs the sanitizer probe with -DKIND=<kind>: its report must abort it (a
# signal, not its own exit status 1) and name the sanitizer that saw it
# (-DREPORT=<regular expression>). Run with -DPROBE=<program>.
execute_process(COMMAND ${PROBE} ${KIND} RESULT_VARIABLE result ERROR_VARIABLE errors)
if(result MATCHES "^[0-9]+$")
  message(FATAL_ERROR "the ${KIND} report ended the probe with exit status ${result}, not a crash:\n${errors}")
endif()
if(NOT errors MATCHES "${REPORT}")
  message(FATAL_ERROR "the ${KIND} probe crashed (${result}) without a report matching \"${REPORT}\":\n${errors}")
endif()
