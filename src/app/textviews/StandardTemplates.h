#pragma once

class TDocManager;
class THVRMultiDocTemplate;

// Adds the program's own document templates to the manager, in the order of
// THVRTemplateStrings::StandardIds(): the source files (input files, VHDL,
// Verilog, Tcl, EDIF, XNF) in the source editor, the transcript ("History")
// with its split window, reports and logs read-only, and the find window (a
// plain text view until start-up installs the find window of its own through
// DocTemplateInstallers). Answers the History template.
THVRMultiDocTemplate* RegisterStandardTemplates(TDocManager& manager);
