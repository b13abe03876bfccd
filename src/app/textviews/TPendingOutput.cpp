/*
 * Gathers text in one string shared by all callers until Take hands it over.
 */
#include "app/textviews/TPendingOutput.h"

#include <utility>

QString& TPendingOutput::Buffer() {
    static QString buffer;
    return buffer;
}

void TPendingOutput::Append(const QString& text) {
    Buffer() += text;
}

QString TPendingOutput::Take() {
    return std::exchange(Buffer(), QString());
}
