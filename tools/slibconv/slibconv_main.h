#pragma once

// The converter as a command: slibconv <file.slib> reads slibconv.conf and
// writes output.sym (and output.slib) in the current folder. Progress goes
// to standard output, diagnostics to standard error; 0 on success, 1 after
// a usage error, an unreadable input, an abandoned parse or a failed write.
int slibconv_main(int argc, char** argv);
