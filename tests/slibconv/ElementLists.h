#pragma once

#include "slibconv/ElementArena.h"
#include "slibconv/SlibObject.h"

#include <initializer_list>
#include <string>

namespace slibconv_test {

// A list of the elements in the given order.
slibconv::SlibObject* List(std::initializer_list<slibconv::SlibObject*> elements);

// The elements of a list in order, as "line 0,0 5,0; pin A -2,0>0,0 LEFT; ...".
std::string Describe(const slibconv::SlibObject* list);

} // namespace slibconv_test
