/*
 * Builds element lists for the clean-up tests and turns the resulting lists into one line of text,
 * so that order, ends and pin state can be checked with a single string comparison. Both functions
 * follow the elements' own next links and own nothing; the elements have to outlive the list.
 */
#include "ElementLists.h"

#include "slibconv/SlibArc.h"
#include "slibconv/SlibCircle.h"
#include "slibconv/SlibLine.h"
#include "slibconv/SlibPin.h"
#include "slibconv/SlibTemplate.h"
#include "slibconv/SlibText.h"

#include <sstream>

using namespace slibconv;

namespace slibconv_test {

SlibObject* List(std::initializer_list<SlibObject*> elements) {
    SlibObject* list = nullptr;
    for (SlibObject* element : elements)
        list = append_object(list, element);
    return list;
}

std::string Describe(const SlibObject* list) {
    std::ostringstream text;
    for (const SlibObject* element = list; element; element = element->next) {
        if (element != list)
            text << "; ";
        // Circles and templates show only their kind, so a changed position in them would not be
        // noticed.
        switch (element->Kind()) {
        case SlibKind::Line: {
            const auto& line = static_cast<const SlibLine&>(*element);
            text << "line " << line.x1 << "," << line.y1 << " " << line.x2 << "," << line.y2;
            break;
        }
        case SlibKind::Arc: {
            const auto& arc = static_cast<const SlibArc&>(*element);
            text << "arc " << arc.x1 << "," << arc.y1 << " " << arc.x2 << "," << arc.y2;
            break;
        }
        case SlibKind::Circle:
            text << "circle";
            break;
        case SlibKind::Pin: {
            const auto& pin = static_cast<const SlibPin&>(*element);
            text << "pin " << pin.name << " " << pin.x << "," << pin.y;
            // The conversion point appears only on a converted pin, so "pin P 0,1 LEFT" also says
            // that no line was absorbed.
            if (pin.converted)
                text << ">" << pin.conv_x << "," << pin.conv_y;
            text << " " << pin.direction;
            break;
        }
        case SlibKind::Template:
            text << "template";
            break;
        case SlibKind::Text:
            text << "text " << static_cast<const SlibText&>(*element).text;
            break;
        }
    }
    return text.str();
}

} // namespace slibconv_test
