/*
 * Checks for exactly one argument before handing it to ConvertSlibFile.
 */
#include "slibconv/slibconv_main.h"

#include "slibconv/SlibConvert.h"
#include "slibconv/TextFormat.h"

#include <iostream>

int slibconv_main(int argc, char** argv) {
    if (argc != 2) {
        // argc can be 0, leaving argv[0] null, hence the fallback name.
        slibconv::Print(std::cerr, "Usage: ", argc > 0 && argv[0] ? argv[0] : "slibconv", " slib\n");
        return 1;
    }
    return slibconv::ConvertSlibFile(argv[1], ".", std::cout, std::cerr);
}
