/*
 * Passes the command line to slibconv_main and returns its exit status.
 */
#include "slibconv/slibconv_main.h"

int main(int argc, char** argv) {
    return slibconv_main(argc, argv);
}
