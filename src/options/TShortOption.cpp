/*
 * Parses a short option's text by delegating to the shared converter.
 */
#include "options/TShortOption.h"

#include "options/OptionText.h"

bool TShortOption::FromText(const QString& text, short& value) const {
    return optiontext::TextToShort(text, value);
}
