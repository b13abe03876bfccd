#pragma once

class TDocManager;
class THVRMultiDocTemplate;

// Adds the program's own document templates to the manager, in the order of
// THVRTemplateStrings::StandardIds(): the transcript ("History") with its
// split window, and the generic text documents and views for every other id
// until their own classes exist (reports and logs read-only). Answers the
// History template.
THVRMultiDocTemplate* RegisterStandardTemplates(TDocManager& manager);
