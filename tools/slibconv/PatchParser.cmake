# Makes the generated parser recover from errors as a yacc parser does: while
# it recovers, a token that cannot follow is dropped and the next one is
# tried in the same state. Bison's own parser pops states again to shift a
# new error token instead, and so gives up after an error production that
# left the parser in a state without one, where yacc goes on.
# Run as: cmake -DINPUT=<generated> -DOUTPUT=<patched> -P PatchParser.cmake
file(READ ${INPUT} text)
set(discard "          yychar = SLIB_SLIB_EMPTY;\n        }\n    }\n")
set(retry "          yychar = SLIB_SLIB_EMPTY;\n          /* Try the next token in the same state. */\n          goto yybackup;\n        }\n    }\n")
string(FIND "${text}" "${discard}" first)
string(FIND "${text}" "${discard}" last REVERSE)
if(first EQUAL -1 OR NOT first EQUAL last)
  message(FATAL_ERROR "${INPUT}: the generated parser's error recovery does not have the expected shape")
endif()
string(REPLACE "${discard}" "${retry}" text "${text}")
file(WRITE ${OUTPUT} "${text}")
